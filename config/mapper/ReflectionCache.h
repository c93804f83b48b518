#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "config/mapper/ConfigTypes.h"
#include "config/mapper/ParseableConfigInfo.h"
#include "config/mapper/SimpleTypeParser.h"
#include "config/mapper/TypeRef.h"
#include "foundation/logging/ILogger.h"
#include "foundation/util/TypeProvider.h"

namespace QF::Core::ConfigSerializer {

// The registry of value codecs and the descriptors of the configuration
// classes. Built once; afterwards only read, so any thread may use it.
class ReflectionCache {
public:
    using Parsers = std::vector<std::shared_ptr<SimpleTypeParser>>;
    using Serializers = std::vector<std::shared_ptr<SimpleTypeSerializer>>;
    using Constructor = std::unique_ptr<IParseableConfig> (*)();

    // Describes `types` (with all they reach) and registers, first come first
    // served: the built-in codecs and the codec classes of the members' value
    // types, then (with collectGenericParsers) the generic codecs of the enums
    // met, then the given lists.
    ReflectionCache(std::shared_ptr<QF::Core::Utils::ILogger> logger, bool collectGenericParsers,
                    const ConfigTypes& types = {}, const Parsers& parsers = {}, const Serializers& serializers = {});
    ReflectionCache(const ReflectionCache&) = delete;
    ReflectionCache& operator=(const ReflectionCache&) = delete;

    const SimpleTypeParser* GetSimpleTypeParser(TypeRef type) const;
    const SimpleTypeSerializer* GetSimpleTypeSerializer(TypeRef type) const;
    bool IsSupportedSimpleType(TypeRef type) const { return GetSimpleTypeParser(type) != nullptr; }

    // The descriptors by exact class.
    const std::unordered_map<std::type_index, ParseableConfigInfo>& GetImplementations() const {
        return _implementations;
    }
    const ParseableConfigInfo* GetImplementationInfo(TypeRef type) const { return GetImplementationInfo(type.Index()); }
    const ParseableConfigInfo* GetImplementationInfo(std::type_index type) const;
    const ParseableConfigInfo* GetImplementationInfo(std::string_view fullTypeName) const;
    Constructor GetConstructorForType(TypeRef type) const;
    // A new record of a described class; throws std::invalid_argument when it can't be made.
    std::unique_ptr<IParseableConfig> CreateTypeInstance(TypeRef type) const;
    bool IsLegacyObjectType(TypeRef type) const;

    // Registers further codecs; a type that already has one keeps it. Only
    // while the cache is being set up: it is read without locks afterwards.
    void RegisterCustomParsers(const Parsers& parsers, const Serializers& serializers);

    bool IsValid() const;

    // Development tool: writes (replacing) the source of class EnumParsers in
    // `ownNamespace`, whose GetParsers and GetSerializers build the generic
    // codecs of every enumeration among `allTypes` whose namespace begins with
    // one of `allowedNamespaces`, in that order. The file expects the
    // enumerations' headers to be included before it.
    static void GenerateGenericParsersList(std::string_view ownNamespace, const std::filesystem::path& filepath,
                                           const std::vector<QF::Utils::Reflection::TypeInfo>& allTypes,
                                           const std::vector<std::string>& allowedNamespaces);
    const std::shared_ptr<QF::Core::Utils::ILogger>& Logger() const { return _logger; }

private:
    void RegisterParser(std::shared_ptr<SimpleTypeParser> parser);
    void RegisterSerializer(std::shared_ptr<SimpleTypeSerializer> serializer);
    void RegisterBuiltInCodecs();
    ParseableConfigInfo CollectConfigInfo(const ClassDeclaration& declaration);
    void ProcessPropertyInfo(const ClassDeclaration& declaration, const PropertyDeclaration& property,
                             ParseableConfigInfo& info);
    void CheckBases(const ConfigTypes& types) const;
    bool IsAccepted(TypeRef type, ItemNature nature) const;
    bool HasCodec(TypeRef type) const { return _parsers.contains(type); }
    void Error(std::string_view message, const QF::Core::Utils::ILogger::Args& args = {}) const;

    std::unordered_map<TypeRef, std::shared_ptr<SimpleTypeParser>> _parsers;
    std::unordered_map<TypeRef, std::shared_ptr<SimpleTypeSerializer>> _serializers;
    std::unordered_map<std::type_index, ParseableConfigInfo> _implementations;
    std::unordered_map<TypeRef, Constructor> _constructors;
    std::unordered_set<TypeRef> _selfLoading;
    std::shared_ptr<QF::Core::Utils::ILogger> _logger;
};

}  // namespace QF::Core::ConfigSerializer
