#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "config/mapper/TypeRef.h"
#include "config/mapper/ValueCodecs.h"
#include "config/packs/IConfig.h"
#include "foundation/files/IDeviceStorage.h"
#include "foundation/xml/XmlDocument.h"

namespace QF::Web {
class WebRequestManager;
}

namespace Dozered::Core::Controller {

// The loader's rewriting hook: (root, short config name, variant) → whether it ran.
using ConfigPreprocessorHook = std::function<bool(const QF::Xml::XmlNode& root, const std::string& configName,
                                                  const std::optional<std::string>& variant)>;

// What the player-adapted configuration needs of the configuration facade:
// the newest object of a configuration and variant, and the rewriting hook
// that runs on every document before it is parsed.
class IAbTestConfigAccess {
public:
    virtual ~IAbTestConfigAccess() = default;
    // None when neither a saved copy nor a built-in one exists.
    virtual std::shared_ptr<QF::Configs::IConfig> GetLatest(const std::string& configName,
                                                            const std::optional<std::string>& variant) = 0;
    // An empty hook removes the installed one.
    virtual void SetConfigPreprocessor(ConfigPreprocessorHook hook) = 0;
};

// The application's services these controllers read; the application context
// fills them when it is built, tests with their own.
struct AbTestServices {
    IAbTestConfigAccess* Configs = nullptr;
    QF::Web::WebRequestManager* Web = nullptr;
    // The geo-IP service's JSON endpoint.
    std::string GeoIpUrl;
    QF::Storage::IDeviceStorage* DeviceStorage = nullptr;
    // The engine's device model name.
    std::function<std::string()> DeviceModel;
    // The game clock (server time when known).
    std::function<QF::Core::ConfigSerializer::DateTime()> GameTime;
    // The player's finished levels and the restaurant of the current episode.
    std::function<int32_t()> FinishedLevelsCount;
    std::function<std::string()> CurrentEpisode;

    static AbTestServices& Current() {
        static AbTestServices services;
        return services;
    }

    QF::Core::ConfigSerializer::DateTime Now() const {
        return GameTime ? GameTime() : std::chrono::time_point_cast<QF::Core::ConfigSerializer::DateTime::duration>(
                                           std::chrono::system_clock::now());
    }
    int32_t FinishedLevels() const { return FinishedLevelsCount ? FinishedLevelsCount() : 0; }
    std::string Episode() const { return CurrentEpisode ? CurrentEpisode() : std::string(); }

    // The newest T of a variant, or none.
    template <class T>
    std::shared_ptr<T> GetLatest(const std::optional<std::string>& variant = std::nullopt) const {
        if (!Configs) return nullptr;
        return std::dynamic_pointer_cast<T>(
            Configs->GetLatest(QF::Core::ConfigSerializer::TypeRef::Of<T>().ShortName(), variant));
    }
};

}  // namespace Dozered::Core::Controller
