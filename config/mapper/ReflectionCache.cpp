/*
 * Builds, in one constructor run, the codec tables and the per-class descriptors, and then answers
 * lookups from them. The order matters: codecs go in first, because describing a member asks the
 * parser table whether its type is supported and which kind it becomes. Class descriptors follow,
 * then constructors, and last a check of the described bases that creates sample objects. Problems
 * with single members, codecs or bases are logged and do not stop the build. Names of types also
 * go into the process-wide RuntimeContext, which the lookup by full name relies on.
 */
#include "config/mapper/ReflectionCache.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "config/mapper/BundleTag.h"
#include "config/mapper/RuntimeContext.h"
#include "config/mapper/ValueCodecs.h"
#include "config/mapper/detail/MapperLog.h"
#include "foundation/logging/LogTag.h"

namespace QF::Core::ConfigSerializer {
namespace {

template <typename... V>
std::vector<ValueTypeUse> UsesOf() {
    return {ValueTypeUseOf<V>()...};
}

// Chooses the kind from the container first and the item second. A codec outranks self-loading: a
// lone member whose type has its own Load and Save is LegacyComplex, but becomes SimpleValue once
// a parser for that type is registered. For example, std::vector<int32_t> is a List of plain
// values, passes both tests in that case and ends as SimpleValueList.
PropertyType KindOf(const MemberShapeInfo& shape, bool itemHasCodec) {
    const bool record = shape.Item == ItemNature::Record;
    const bool selfLoading = shape.Item == ItemNature::SelfLoading && !itemHasCodec;
    switch (shape.Shape) {
        case MemberShape::List:
            if (record && !shape.ItemForcedLegacy) return PropertyType::ComplexObjectList;
            if (selfLoading) return PropertyType::LegacyComplexList;
            return PropertyType::SimpleValueList;
        case MemberShape::Dict: return record ? PropertyType::ComplexObjectDict : PropertyType::SimpleValueDict;
        case MemberShape::Set: return record ? PropertyType::ComplexObjectHashSet : PropertyType::SimpleValueHashSet;
        case MemberShape::Single: break;
    }
    if (selfLoading) return PropertyType::LegacyComplex;
    return record ? PropertyType::ComplexObject : PropertyType::SimpleValue;
}

// Returns a reference into `info`, so the caller appends straight to the descriptor. The default
// case gathers every container kind, LegacyComplexList included; LegacyProperties holds only
// single self-loading members.
std::vector<ParseablePropertyInfo>& ListOfKind(ParseableConfigInfo& info, PropertyType kind) {
    switch (kind) {
        case PropertyType::SimpleValue: return info.SimpleProperties;
        case PropertyType::ComplexObject: return info.ComplexProperties;
        case PropertyType::LegacyComplex: return info.LegacyProperties;
        default: return info.DataStructureProperties;
    }
}

}  // namespace

ReflectionCache::ReflectionCache(std::shared_ptr<QF::Core::Utils::ILogger> logger, bool collectGenericParsers,
                                 const ConfigTypes& types, const Parsers& parsers, const Serializers& serializers)
    : _logger(std::move(logger)) {
    const auto started = std::chrono::steady_clock::now();
    // The codec classes: the built-in ones, then those that come with the members' value types.
    RegisterBuiltInCodecs();
    // Taken once, since the own codecs of all the value types must be in place before the second
    // pass decides which types still need a generic one.
    const std::vector<ValueTypeUse> uses = types.ValueTypes();
    for (const ValueTypeUse& use : uses) {
        if (use.OwnParser) RegisterParser(use.OwnParser());
        if (use.OwnSerializer) RegisterSerializer(use.OwnSerializer());
        if (use.SelfLoading) _selfLoading.insert(use.Type);
        // The name stays known after this cache is gone, as the registry belongs to the process
        // and not to the cache.
        RuntimeContext::Register(use.Type);
    }
    if (collectGenericParsers) {
        for (const ValueTypeUse& use : uses) {
            // The parser table decides for both codecs: a type that already has a parser gets no
            // generic serializer either. This also skips an enumeration that turns up a second
            // time.
            if (!use.GenericParser || _parsers.contains(use.Type)) continue;
            RegisterSerializer(use.GenericSerializer());
            RegisterParser(use.GenericParser());
        }
    }
    // Comes after the generic codecs, so with collectGenericParsers a given codec does not replace
    // the generic one of an enumeration. It must come before the loop below, because a member's
    // kind is fixed when its class is described; a codec registered later changes no descriptor.
    RegisterCustomParsers(parsers, serializers);

    for (const ClassDeclaration* declaration : types.Classes()) {
        _implementations.emplace(declaration->Type.Index(), CollectConfigInfo(*declaration));
        RuntimeContext::Register(declaration->Type);
    }
    // A class without Create keeps its descriptor but gets no constructor, so CreateTypeInstance
    // throws for it.
    for (const ClassDeclaration* declaration : types.Classes())
        if (declaration->Create) _constructors.emplace(declaration->Type, declaration->Create);
    CheckBases(types);

    if (_logger) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        _logger->TraceFormat(QF::Utils::Logger::LogTag::Utils,
                             "ReflectionCache: Initialization finished in {0} seconds\nType parsers: {1}\n"
                             "Type serializers: {2}\nImplementations: {3}\nConstructors: {4}",
                             {seconds, _parsers.size(), _serializers.size(), _implementations.size(),
                              _constructors.size()});
    }
}

void ReflectionCache::RegisterBuiltInCodecs() {
    // Both factories are called without the null test the constructor makes, so a type added to
    // this list must have codec classes of its own. Running first, these codecs win over later
    // ones for the same types.
    for (const ValueTypeUse& use :
         UsesOf<bool, int32_t, int64_t, uint32_t, uint64_t, float, std::string, TypeRef, DateTime,
                 QF::Utils::TimeDelta, Dozered::Bundles::BundleTag>()) {
        RegisterParser(use.OwnParser());
        RegisterSerializer(use.OwnSerializer());
        RuntimeContext::Register(use.Type);
    }
}

void ReflectionCache::RegisterParser(std::shared_ptr<SimpleTypeParser> parser) {
    TypeRef type = parser->GetParserType();
    // try_emplace leaves an existing entry alone, so a second parser for a type is dropped without
    // a message. Parsers and serializers are separate tables: a type may be in one and not in the
    // other.
    _parsers.try_emplace(type, std::move(parser));
}

void ReflectionCache::RegisterSerializer(std::shared_ptr<SimpleTypeSerializer> serializer) {
    TypeRef type = serializer->GetSerializerType();
    _serializers.try_emplace(type, std::move(serializer));
}

void ReflectionCache::RegisterCustomParsers(const Parsers& parsers, const Serializers& serializers) {
    for (const auto& parser : parsers) {
        // A null entry is logged and passed over; the rest of the list is still registered.
        if (parser) RegisterParser(parser);
        else Error("ReflectingParser.RegisterSimpleTypeParser: parser is null.");
    }
    for (const auto& serializer : serializers) {
        if (serializer) RegisterSerializer(serializer);
        else Error("ReflectingParser.RegisterSimpleTypeSerializer: serializer is null.");
    }
}

// Sorts the class's members into the lists of the descriptor, orders three of them by the version
// that introduced the member, and then notes where each child element belongs. LegacyProperties is
// not sorted and keeps the order of declaration.
ParseableConfigInfo ReflectionCache::CollectConfigInfo(const ClassDeclaration& declaration) {
    ParseableConfigInfo info;
    info.Type = declaration.Type;
    info.Version = declaration.CurrentVersion;
    info.NodeName = declaration.ConfigName;
    for (const PropertyDeclaration& property : declaration.Properties) ProcessPropertyInfo(declaration, property, info);
    auto byVersion = [](const ParseablePropertyInfo& a, const ParseablePropertyInfo& b) {
        return a.MinConfigVersion < b.MinConfigVersion;
    };
    // The sort has to be stable, so that members of the same version keep their declared order:
    // minimum versions 1, 0, 0 become 0, 0, 1 with the two zeros in their old order.
    std::stable_sort(info.SimpleProperties.begin(), info.SimpleProperties.end(), byVersion);
    std::stable_sort(info.ComplexProperties.begin(), info.ComplexProperties.end(), byVersion);
    std::stable_sort(info.DataStructureProperties.begin(), info.DataStructureProperties.end(), byVersion);
    // Simple members are left out because they are attributes and have no child element. The key
    // is the parent element's name when the member has one, otherwise its own; members under one
    // parent share an entry, and the last one visited sets its position.
    for (const auto* list : {&info.DataStructureProperties, &info.ComplexProperties, &info.LegacyProperties})
        for (const ParseablePropertyInfo& property : *list)
            info._nodePositions[property.ParentItemName.empty() ? property.PropertyConfigName
                                                                : property.ParentItemName] = property.NodePosition;
    return info;
}

// A class that derives from another described class but does not describe it
// as its base would silently lose the inherited members.
void ReflectionCache::CheckBases(const ConfigTypes& types) const {
    // Walks up the described bases with an explicit stack, starting at the class itself, so
    // indirect bases count too: if C describes B and B describes A, then C inherits A.
    auto inherits = [](const ClassDeclaration& derived, const ClassDeclaration& base) {
        std::vector<const ClassDeclaration*> pending{&derived};
        while (!pending.empty()) {
            const ClassDeclaration* next = pending.back();
            pending.pop_back();
            if (next->Type == base.Type) return true;
            for (auto parent : next->Bases) pending.push_back(&parent());
        }
        return false;
    };
    for (const ClassDeclaration* derived : types.Classes()) {
        if (!derived->Create) continue;
        // IsInstance needs a real object, so each class that has Create is constructed once here
        // and its default constructor must be able to run during setup. Classes without Create are
        // not checked as derived classes, only as bases.
        const std::unique_ptr<IParseableConfig> sample = derived->Create();
        for (const ClassDeclaration* base : types.Classes())
            if (base != derived && base->IsInstance(*sample) && !inherits(*derived, *base))
                Error("ReflectingParser: Class '{0}' derives from '{1}' but does not describe it with Base<>().",
                      {derived->Type.FullName(), base->Type.FullName()});
    }
}

// Only plain values need a codec; records and self-loading items are accepted as they are.
// HasCodec looks at parsers alone, so a serializer without a parser does not make a type
// supported.
bool ReflectionCache::IsAccepted(TypeRef type, ItemNature nature) const {
    return nature != ItemNature::Value || HasCodec(type);
}

void ReflectionCache::ProcessPropertyInfo(const ClassDeclaration& declaration, const PropertyDeclaration& property,
                                          ParseableConfigInfo& info) {
    const MemberShapeInfo& shape = property.Access->Shape();
    // A dictionary needs a codec for its keys as well, whatever its values are.
    const bool accepted = IsAccepted(shape.ItemType, shape.Item) &&
                          (shape.Shape != MemberShape::Dict || HasCodec(shape.KeyType));
    if (!accepted) {
        Error("ReflectingParser: Type of property '{0}' in class '{1}' is not supported.",
              {shape.DeclaredType.FullName(), property.DeclaringType.FullName()});
        // Only this member is left out; the class is still described with its other members.
        return;
    }
    // If several members are marked, the last accepted one stays. The member is also listed like
    // any other below.
    if (property.SequenceIndex) info.IndexProperty = property.Access;

    ParseablePropertyInfo p;
    p.PropertyConfigName = property.PropertyName;
    p.PropertyType = KindOf(shape, HasCodec(shape.ItemType));
    p.PropertyInfo = property.Access;
    p.ParentItemName = property.ParentName;
    p.ValueFormat = property.Format;
    p.MinConfigVersion = property.IntroducedIn;
    p.MaxConfigVersion = property.DeprecatedAfter;
    p.ImplementationVersion = declaration.CurrentVersion;
    p.NodePosition = property.Position;
    p.Mode = property.Mode;
    p.DefaultValuesFormat = property.DefaultFormats;
    p.DeclaredType = shape.DeclaredType;
    p.ItemType = shape.ItemType;
    p.KeyType = shape.KeyType;
    p.KeyFormat = property.KeyFormat;
    // The request to be stored in the parent's node counts only for a single self-loading member;
    // for other kinds it is ignored.
    p.HostedInParentNode = p.PropertyType == PropertyType::LegacyComplex && property.StoredInParent;
    p.IsReferenceValue = shape.ItemIsReferenceType;
    p.DeclaringType = property.DeclaringType;
    p.CustomValues = property.CustomValues;
    p.CustomRanges = property.CustomRanges;
    p.AccessRule = property.AccessRule;
    // ListOfKind reads the kind before push_back moves the descriptor away.
    ListOfKind(info, p.PropertyType).push_back(std::move(p));
}

const SimpleTypeParser* ReflectionCache::GetSimpleTypeParser(TypeRef type) const {
    auto found = _parsers.find(type);
    return found == _parsers.end() ? nullptr : found->second.get();
}

const SimpleTypeSerializer* ReflectionCache::GetSimpleTypeSerializer(TypeRef type) const {
    auto found = _serializers.find(type);
    return found == _serializers.end() ? nullptr : found->second.get();
}

// The pointer leads into the map, which only the constructor fills, so it stays valid as long as
// the cache lives. Null means the class is not described here.
const ParseableConfigInfo* ReflectionCache::GetImplementationInfo(std::type_index type) const {
    auto found = _implementations.find(type);
    return found == _implementations.end() ? nullptr : &found->second;
}

// RuntimeContext is shared by all caches and also knows value types, so a name it can resolve may
// still give null here.
const ParseableConfigInfo* ReflectionCache::GetImplementationInfo(std::string_view fullTypeName) const {
    TypeRef type = RuntimeContext::GetType(fullTypeName);
    return type ? GetImplementationInfo(type) : nullptr;
}

ReflectionCache::Constructor ReflectionCache::GetConstructorForType(TypeRef type) const {
    auto found = _constructors.find(type);
    return found == _constructors.end() ? nullptr : found->second;
}

// Throws both for a type that was never described and for a described class without Create, so a
// caller that wants to test first uses GetConstructorForType.
std::unique_ptr<IParseableConfig> ReflectionCache::CreateTypeInstance(TypeRef type) const {
    if (Constructor constructor = GetConstructorForType(type)) return constructor();
    throw std::invalid_argument("No parameterless constructor defined for type '" + type.FullName() + "'.");
}

// Tells whether the type can load itself, even when it also has a codec and its members are
// therefore treated as simple values.
bool ReflectionCache::IsLegacyObjectType(TypeRef type) const { return _selfLoading.contains(type); }

// The built-in codecs alone fill the first two tables, so the answer really depends on the
// classes: a cache built from no classes, or from none with Create, is not valid.
bool ReflectionCache::IsValid() const {
    return !_parsers.empty() && !_serializers.empty() && !_implementations.empty() && !_constructors.empty();
}

void ReflectionCache::Error(std::string_view message, const QF::Core::Utils::ILogger::Args& args) const {
    Detail::LogError(_logger.get(), message, args);
}

}  // namespace QF::Core::ConfigSerializer
