/*
 * Turns records into object-state trees that carry member values as text, with type names, value
 * domains and ranges. SerializeToNewState starts a Walk, whose Record method looks up the class
 * descriptor, filters members through IsWritten and builds their nodes, coming back to itself for
 * nested records and record items. A missing nested record is described through a temporary
 * default, and a list of the classes being defaulted stops endless nesting. GetState makes blank
 * nodes from a type alone, and the last two methods collect types and domain names through
 * ObjectStateTypes::Reach.
 */
#include "config/mapper/ObjectStateSerializer.h"

#include <algorithm>
#include <typeindex>
#include <typeinfo>

#include "config/mapper/ObjectStateTypes.h"

namespace QF::Core::ConfigSerializer {

using Data::ObjectState;

namespace {

// Stands for a bound that is not set. NaN compares unequal even to itself, so a reader has to test
// for it with std::isnan, not with ==.
constexpr float NaN = ObjectState::NotANumber;

struct Range {
    float Min = NaN, Max = NaN, Default = NaN;
    bool AllowCustomValues = false;
};

// Takes the first annotation for the mode, which tells whether it applies to the member itself, to
// its items or values, or to its keys. Without one the domain is an empty string.
std::string DomainOf(const ParseablePropertyInfo& property, CustomValueMode mode) {
    for (const CustomValueAnnotation& value : property.CustomValues)
        if (value.Mode == mode) return value.Type;
    return {};
}

// Without an annotation for the mode the bounds are all NaN and custom values are not allowed.
Range RangeOf(const ParseablePropertyInfo& property, CustomValueMode mode) {
    for (const CustomRangeAnnotation& range : property.CustomRanges)
        if (range.Mode == mode) return {range.Min, range.Max, range.Default, range.AllowCustomValues};
    return {};
}

// Decides between an array node and a dictionary node in Collection. A kind missing here is walked
// as a dictionary, so a new list-like kind has to be added.
bool IsList(PropertyType kind) {
    return kind == PropertyType::SimpleValueList || kind == PropertyType::SimpleValueHashSet ||
           kind == PropertyType::ComplexObjectList || kind == PropertyType::ComplexObjectHashSet ||
           kind == PropertyType::LegacyComplexList;
}

bool HasRecordItems(PropertyType kind) {
    return kind == PropertyType::ComplexObjectList || kind == PropertyType::ComplexObjectHashSet ||
           kind == PropertyType::ComplexObjectDict;
}

}  // namespace

// One call's traversal, with the default records being made on the current path.
class ObjectStateSerializer::Walk {
public:
    Walk(const ObjectStateSerializer& owner, const PropertyFilter& filter) : _owner(owner), _filter(filter) {}

    // Builds the node of one record, its members grouped as simple, nested, then collections. A
    // null record silently gives no node, while a class without a descriptor also logs an error.
    // The domain and range passed in belong to the member that holds the record.
    ObjectState::Ptr Record(const IParseableConfig* config, const std::string& name,
                            const std::string& ownerCustomFormat, float minValue, float maxValue,
                            bool allowCustomValues) {
        if (!config) return nullptr;
        const ParseableConfigInfo* info =
            _owner.Cache() ? _owner.Cache()->GetImplementationInfo(std::type_index(typeid(*config))) : nullptr;
        if (!info) {
            _owner.Error("ReflectingSerializer.SerializeToNode: Cannot find schema for type '{0}'",
                         {TypeRef::FullNameOf(typeid(*config))});
            return nullptr;
        }
        const TypeRef type = info->Type;
        std::vector<ObjectState::Ptr> props;
        // A simple member whose type has no serializer still takes a slot, as a nullptr; a nested
        // member that gives no node is left out.
        for (const ParseablePropertyInfo& property : info->SimpleProperties)
            if (_owner.IsWritten(property, _filter)) props.push_back(SimpleProperty(*config, property));
        for (const ParseablePropertyInfo& property : info->ComplexProperties)
            if (_owner.IsWritten(property, _filter))
                if (auto node = NestedProperty(*config, property, info->Type)) props.push_back(std::move(node));
        for (const ParseablePropertyInfo& property : info->DataStructureProperties)
            if (_owner.IsWritten(property, _filter)) props.push_back(Collection(*config, property));
        // Self-loading values have their own XML form and are no records, so they give no node.
        return ObjectState::CreateComplex(name, type.FullName(), ownerCustomFormat, minValue, maxValue,
                                          allowCustomValues, std::move(props));
    }

private:
    // Cache() is used unchecked here and in the methods below because Record, where the walk
    // starts, returns early without a cache.
    std::optional<std::string> Text(TypeRef type, const std::any& value, const std::string& format) const {
        const SimpleTypeSerializer* writer = _owner.Cache()->GetSimpleTypeSerializer(type);
        return writer ? writer->SerializeValue(value, format) : std::nullopt;
    }

    ObjectState::Ptr SimpleProperty(const IParseableConfig& config, const ParseablePropertyInfo& property) const {
        if (!_owner.Cache()->GetSimpleTypeSerializer(property.DeclaredType)) return nullptr;
        const Range range = RangeOf(property, CustomValueMode::Default);
        return ObjectState::CreateSimple(
            property.PropertyConfigName, property.DeclaredType.FullName(),
            Text(property.DeclaredType, property.PropertyInfo->GetValue(config), property.ValueFormat),
            property.ValueFormat, DomainOf(property, CustomValueMode::Default), range.Min, range.Max, range.Default,
            range.AllowCustomValues);
    }

    ObjectState::Ptr NestedProperty(const IParseableConfig& config, const ParseablePropertyInfo& property,
                                    TypeRef ownerType) {
        const Range range = RangeOf(property, CustomValueMode::Default);
        const std::string domain = DomainOf(property, CustomValueMode::Default);
        if (const IParseableConfig* record = property.PropertyInfo->GetRecord(config))
            return Record(record, property.PropertyConfigName, domain, range.Min, range.Max, false);
        // A missing record is shown as a new one, except of the owner's own class; and a
        // default record that would contain itself again is left out, which ends the chain.
        const TypeRef recordType = ObjectStateTypes::RecordTypeOf(property.PropertyInfo->Shape());
        // Suppose A holds a B and B holds an A, both null when constructed. Serializing an A makes
        // a default B, then a default A inside it, and there B is already in _defaults, so the
        // chain ends as A, B, A.
        if (recordType == ownerType || std::find(_defaults.begin(), _defaults.end(), recordType) != _defaults.end())
            return nullptr;
        std::unique_ptr<IParseableConfig> fresh = _owner.Cache()->CreateTypeInstance(recordType);
        // _defaults is a path, not a set of everything seen: the pop below lets two sibling
        // members of the same class each get a default node. The finished node holds only its own
        // strings, numbers and child nodes, so it can outlive fresh.
        _defaults.push_back(recordType);
        ObjectState::Ptr node = Record(fresh.get(), property.PropertyConfigName, domain, range.Min, range.Max, false);
        _defaults.pop_back();
        return node;
    }

    // Serves simple list items, dictionary keys and simple dictionary values; mode selects which
    // annotations of the property apply. A type without a serializer gives a nullptr.
    ObjectState::Ptr ValueItem(std::string id, TypeRef type, const std::any& value, const std::string& format,
                               const ParseablePropertyInfo& property, CustomValueMode mode) const {
        if (!_owner.Cache()->GetSimpleTypeSerializer(type)) return nullptr;
        const Range range = RangeOf(property, mode);
        return ObjectState::CreateSimple(std::move(id), type.FullName(), Text(type, value, format), format,
                                         DomainOf(property, mode), range.Min, range.Max, range.Default,
                                         range.AllowCustomValues);
    }

    ObjectState::Ptr RecordItem(std::string id, const IParseableConfig* item, const ParseablePropertyInfo& property) {
        const Range range = RangeOf(property, CustomValueMode::Value);
        return Record(item, id, DomainOf(property, CustomValueMode::Value), range.Min, range.Max, false);
    }

    ObjectState::Ptr Collection(const IParseableConfig& config, const ParseablePropertyInfo& property) {
        const PropertyAccess& access = *property.PropertyInfo;
        const MemberShapeInfo& shape = access.Shape();
        const std::string itemType = ObjectStateTypes::ItemTypeOf(shape).FullName();
        std::vector<ObjectState::Ptr> items;
        // The id is the item's index, read before the push. An item without a node still takes its
        // slot, so for records a, null, b the ids are 0 and 2 and stay equal to the positions.
        auto nextId = [&items] { return std::to_string(items.size()); };
        // A LegacyComplexList matches neither inner branch and gives an array node with its types
        // but no items.
        if (IsList(property.PropertyType)) {
            if (HasRecordItems(property.PropertyType))
                access.ForEachRecord(config, [&](const IParseableConfig* item) {
                    items.push_back(RecordItem(nextId(), item, property));
                });
            else if (property.PropertyType != PropertyType::LegacyComplexList)
                access.ForEachValue(config, [&](const std::any& item) {
                    items.push_back(ValueItem(nextId(), property.ItemType, item, property.ValueFormat, property,
                                              CustomValueMode::Value));
                });
            return ObjectState::CreateArray(property.PropertyConfigName, property.DeclaredType.FullName(), itemType,
                                            DomainOf(property, CustomValueMode::Default),
                                            DomainOf(property, CustomValueMode::Value), std::move(items));
        }
        auto keyNode = [&](const std::any& key) {
            return ValueItem("key", property.KeyType, key, property.KeyFormat, property, CustomValueMode::Key);
        };
        // An entry is made even when its key or value node is null. The children carry the fixed
        // ids "key" and "value", while the entry itself is numbered.
        if (property.PropertyType == PropertyType::ComplexObjectDict)
            access.ForEachRecordEntry(config, [&](const std::any& key, const IParseableConfig* value) {
                items.push_back(
                    ObjectState::CreateDictionaryEntry(nextId(), keyNode(key), RecordItem("value", value, property)));
            });
        else
            access.ForEachEntry(config, [&](const std::any& key, const std::any& value) {
                items.push_back(ObjectState::CreateDictionaryEntry(
                    nextId(), keyNode(key),
                    ValueItem("value", property.ItemType, value, property.ValueFormat, property,
                              CustomValueMode::Value)));
            });
        return ObjectState::CreateDictionary(
            property.PropertyConfigName, property.DeclaredType.FullName(), property.KeyType.FullName(), itemType,
            DomainOf(property, CustomValueMode::Default), DomainOf(property, CustomValueMode::Key),
            DomainOf(property, CustomValueMode::Value), std::move(items));
    }

    const ObjectStateSerializer& _owner;
    const PropertyFilter& _filter;
    // Classes of the default records under construction, outermost first; records that really
    // exist are not listed.
    std::vector<TypeRef> _defaults;
};

ObjectStateSerializer ObjectStateSerializer::CreateSerializer(std::shared_ptr<const VersionInfo> context) const {
    return ObjectStateSerializer(Cache(), GetLogger(), std::move(context));
}

// Chooses the version for the base class's check, then applies the filter; an empty filter accepts
// everything. A table entry for the declaring class beats the property's own maximum: with a
// MaxConfigVersion of 3 and an entry of 5 the check gets 5, without an entry 3.
bool ObjectStateSerializer::IsWritten(const ParseablePropertyInfo& property, const PropertyFilter& filter) const {
    int version = property.MaxConfigVersion;
    if (VersionTable()) {
        auto found = VersionTable()->GetElementVersions().find(property.DeclaringType);
        if (found != VersionTable()->GetElementVersions().end()) version = found->second;
    }
    return IsNeedToSerialize(property, version) && (!filter || filter(property.AccessRule));
}

ObjectState::Ptr ObjectStateSerializer::SerializeToNewState(const IParseableConfig* config,
                                                            const PropertyFilter& propertyFilter,
                                                            const std::string& name,
                                                            const std::string& ownerCustomFormat, float minValue,
                                                            float maxValue, bool allowCustomValues) const {
    // A new Walk per call starts with an empty default path and keeps traversal state out of the
    // serializer.
    return Walk(*this, propertyFilter).Record(config, name, ownerCustomFormat, minValue, maxValue, allowCustomValues);
}

// Tries simple type, collection, then record. The first two give a node with type names but no
// value or items; a record type is instantiated and serialized, so its node shows the values it
// has when constructed.
ObjectState::Ptr ObjectStateSerializer::GetState(TypeRef type, const PropertyFilter& propertyFilter) const {
    if (!Cache()) return nullptr;
    if (Cache()->GetSimpleTypeSerializer(type))
        return ObjectState::CreateSimple("", type.FullName(), std::nullopt, "", "", NaN, NaN, NaN, false);
    // Finds only a collection type that some described member declares; others fall through to the
    // record check.
    if (const MemberShapeInfo* shape = ObjectStateTypes::FindCollection(*Cache(), type)) {
        const std::string item = ObjectStateTypes::ItemTypeOf(*shape).FullName();
        if (shape->Shape == MemberShape::Dict)
            return ObjectState::CreateDictionary("", type.FullName(), shape->KeyType.FullName(), item, "", "", "", {});
        return ObjectState::CreateArray("", type.FullName(), item, "", "", {});
    }
    if (!Cache()->GetImplementationInfo(type) || !Cache()->GetConstructorForType(type)) return nullptr;
    std::unique_ptr<IParseableConfig> fresh = Cache()->CreateTypeInstance(type);
    return SerializeToNewState(fresh.get(), propertyFilter, "", "", NaN, NaN, false);
}

std::vector<TypeRef> ObjectStateSerializer::GetMemberTypes(TypeRef type, const PropertyFilter& propertyFilter) const {
    std::vector<TypeRef> types;
    if (!Cache()) return types;
    ObjectStateTypes::Reach(
        *Cache(), type, propertyFilter, ObjectStateTypes::ReachRule::Types,
        [&](TypeRef reached) { types.push_back(reached); }, nullptr);
    return types;
}

std::vector<std::string> ObjectStateSerializer::GetCustomValues(TypeRef type,
                                                                const PropertyFilter& propertyFilter) const {
    std::vector<std::string> names;
    if (!Cache()) return names;
    // Names keep the order in which they are first met. Different members may share a domain, so
    // each name is looked up before it is added; annotations of every mode count.
    ObjectStateTypes::Reach(*Cache(), type, propertyFilter, ObjectStateTypes::ReachRule::CustomValues, nullptr,
                            [&](const ParseablePropertyInfo& property) {
                                for (const CustomValueAnnotation& value : property.CustomValues)
                                    if (std::find(names.begin(), names.end(), value.Type) == names.end())
                                        names.push_back(value.Type);
                            });
    return names;
}

}  // namespace QF::Core::ConfigSerializer
