#pragma once

#include <concepts>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "config/mapper/ConfigTypes.h"
#include "config/mapper/TypeRef.h"
#include "config/packs/ConfigSetup.h"
#include "config/packs/IConfig.h"
#include "foundation/util/TimeDelta.h"

namespace QF::Configs {

// The settings of the configuration packs and the registration table of the
// root configuration types. Registration happens at start-up; afterwards the
// settings are only read, from any thread.
template <typename T>
class ConfigsSettings {
public:
    using Duration = QF::Utils::TimeDelta;

    ConfigsSettings(bool enableConfigs, bool enableEncryptConfigs, bool enableRuntimeValidate,
                    bool enableDetailedSummary, std::string configsFilename, std::vector<T> packs,
                    bool enableETagChangedCheck, Duration requestPeriod)
        : _enableConfigs(enableConfigs),
          _enableEncryptConfigs(enableEncryptConfigs),
          _enableRuntimeValidate(enableRuntimeValidate),
          _enableDetailedSummary(enableDetailedSummary),
          _enableETagChangedCheck(enableETagChangedCheck),
          _configsFilename(std::move(configsFilename)),
          _packs(std::move(packs)),
          _requestPeriod(requestPeriod) {}

    // Registers C under its simple class name with the pack that carries it;
    // throws std::invalid_argument when the name is registered already.
    template <typename C>
        requires std::derived_from<C, IConfig> && std::default_initializable<C>
    void RegisterConfig(T pack) {
        const std::string& name = QF::Core::ConfigSerializer::TypeRef::Of<C>().ShortName();
        auto factory = [] { return std::shared_ptr<IConfig>(std::make_shared<C>()); };
        if (!_registeredConfigs.try_emplace(name, ConfigSetup<T>(factory, pack, name)).second)
            throw std::invalid_argument("An item with the same key has already been added. Key: " + name);
        if constexpr (QF::Core::ConfigSerializer::DescribedConfigClass<C>) _types.template Add<C>();
    }

    const std::map<std::string, ConfigSetup<T>>& GetConfigs() const { return _registeredConfigs; }
    // The registration under that simple class name; nullptr when none.
    const ConfigSetup<T>* TryCreateSetup(const std::string& typeName) const {
        auto found = _registeredConfigs.find(typeName);
        return found == _registeredConfigs.end() ? nullptr : &found->second;
    }
    // The registered classes with all they reach, for the configuration type cache.
    const QF::Core::ConfigSerializer::ConfigTypes& Types() const { return _types; }

    bool EnableConfigs() const { return _enableConfigs; }
    bool EnableEncryptConfigs() const { return _enableEncryptConfigs; }
    bool EnableRuntimeValidate() const { return _enableRuntimeValidate; }
    bool EnableDetailedSummary() const { return _enableDetailedSummary; }
    bool EnableETagChangedCheck() const { return _enableETagChangedCheck; }
    const std::string& ConfigsFilename() const { return _configsFilename; }
    const std::vector<T>& Packs() const { return _packs; }
    Duration RequestPeriod() const { return _requestPeriod; }
    bool EnableRequestPeriodCheck() const { return !_requestPeriod.IsZero(); }

private:
    bool _enableConfigs;
    bool _enableEncryptConfigs;
    bool _enableRuntimeValidate;
    bool _enableDetailedSummary;
    bool _enableETagChangedCheck;
    std::string _configsFilename;
    std::vector<T> _packs;
    Duration _requestPeriod;
    std::map<std::string, ConfigSetup<T>> _registeredConfigs;
    QF::Core::ConfigSerializer::ConfigTypes _types;
};

}  // namespace QF::Configs
