#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "config/mapper/TypeRef.h"
#include "config/packs/ConfigFileName.h"
#include "config/packs/ConfigsSettings.h"
#include "foundation/logging/EngineConsole.h"

namespace QF::Configs {

// Maps a configuration type and variant to its file name, built-in resource
// path, schema path and pack. The processing worker uses the lookups and the
// name parsing beside the main thread; the file-name cache is locked.
template <typename T>
class ConfigsUtils {
public:
    using PackToString = std::function<std::string(T)>;
    using StringToPack = std::function<T(const std::string&)>;

    ConfigsUtils(std::shared_ptr<const ConfigsSettings<T>> settings, PackToString packToString, StringToPack stringToPack,
                 PackToString packToLink, std::string platformPrefix)
        : _settings(std::move(settings)),
          _packToString(std::move(packToString)),
          _packToLink(std::move(packToLink)),
          _stringToPack(std::move(stringToPack)),
          _platformPrefix(std::move(platformPrefix)) {}

    // Kept for the callers; the configuration system does not use it.
    const std::string& PlatformPrefix() const { return _platformPrefix; }

    std::string GetConfigsPackString(T pack) const { return _packToString(pack); }
    std::string GetConfigsPackLink(T pack) const { return _packToLink(pack); }
    T GetPackFromString(const std::string& text) const { return _stringToPack(text); }

    template <typename C>
    const ConfigSetup<T>* TryCreateSetupByType() const {
        return TryCreateSetupByType(QF::Core::ConfigSerializer::TypeRef::Of<C>());
    }
    const ConfigSetup<T>* TryCreateSetupByType(const QF::Core::ConfigSerializer::TypeRef& type) const {
        return _settings->TryCreateSetup(type.ShortName());
    }
    // The registration of the file name's configuration name; nullptr for an unparsable name.
    const ConfigSetup<T>* TryCreateSetupByFileName(std::string_view fileName) const {
        return _settings->TryCreateSetup(GetConfigName(fileName));
    }

    // Built once per type and variant, then taken from the cache.
    template <typename C>
    std::string GetUniqueConfigFileName(std::string_view variant) const {
        return GetUniqueConfigFileName(QF::Core::ConfigSerializer::TypeRef::Of<C>(), variant);
    }
    std::string GetUniqueConfigFileName(const QF::Core::ConfigSerializer::TypeRef& type, std::string_view variant) const {
        std::lock_guard lock(_cacheLock);
        auto& byVariant = _uniqueConfigFileNameCache[type];
        auto found = byVariant.find(variant);
        if (found != byVariant.end()) return found->second;
        std::string name = ConfigFileName::Build(type.ShortName(), variant);
        byVariant.insert_or_assign(std::string(variant), name);
        return name;
    }

    // Logs "Can't parse config file name '{0}'" to the engine's error log for an invalid name.
    bool TryParseConfigFileName(std::string_view fileName, std::string& configName, std::string& configVariant) const {
        if (ConfigFileName::TryParse(fileName, configName, configVariant)) return true;
        QF::Utils::Logger::EngineConsole::LogError("Can't parse config file name '" + std::string(fileName) + "'");
        return false;
    }
    bool TryParseConfigFileName(std::string_view shortFileName) const {
        std::string name, variant;
        return TryParseConfigFileName(shortFileName, name, variant);
    }
    // Empty when the name cannot be parsed.
    std::string GetConfigName(std::string_view fileName) const {
        std::string name, variant;
        TryParseConfigFileName(fileName, name, variant);
        return name;
    }
    std::string GetConfigVariant(std::string_view fileName) const {
        std::string name, variant;
        TryParseConfigFileName(fileName, name, variant);
        return variant;
    }

    // Empty when the type is not registered.
    template <typename C>
    std::string GetEmbeddedConfigPathByType(std::string_view variant) const {
        return GetEmbeddedConfigPathByType(QF::Core::ConfigSerializer::TypeRef::Of<C>(), variant);
    }
    std::string GetEmbeddedConfigPathByType(const QF::Core::ConfigSerializer::TypeRef& type,
                                            std::string_view variant) const {
        const ConfigSetup<T>* setup = TryCreateSetupByType(type);
        return setup ? GetEmbeddedConfigPathFromSetup(setup->Pack(), setup->Name(), variant) : std::string();
    }
    std::string GetEmbeddedConfigPathByFileName(std::string_view fileName) const {
        const ConfigSetup<T>* setup = TryCreateSetupByFileName(fileName);
        return setup ? GetEmbeddedConfigPathFromSetup(setup->Pack(), setup->Name(), GetConfigVariant(fileName))
                     : std::string();
    }
    std::string GetEmbeddedConfigPathFromSetup(T pack, std::string_view configName, std::string_view variant) const {
        return ConfigFileName::EmbeddedPath(GetConfigsPackString(pack), configName, variant);
    }
    std::string GetSchemaPath(std::string_view configFileName) const {
        return ConfigFileName::SchemaPath(GetConfigName(configFileName));
    }

private:
    std::shared_ptr<const ConfigsSettings<T>> _settings;
    PackToString _packToString;
    PackToString _packToLink;
    StringToPack _stringToPack;
    std::string _platformPrefix;
    mutable std::mutex _cacheLock;
    mutable std::unordered_map<QF::Core::ConfigSerializer::TypeRef, std::map<std::string, std::string, std::less<>>>
        _uniqueConfigFileNameCache;
};

}  // namespace QF::Configs
