#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "adnetwork/AdNetworkSettings.h"
#include "adnetwork/config/AppConfigProvider.h"
#include "adnetwork/state/AdNetworkState.h"
#include "ads/window/AdCommonSettings.h"

namespace engine {
class HttpRequest;
}

namespace Quillfern::VelloranAdNetwork::Internal::Enable {

// The maker's switch for the network, downloaded at start: whether ads may be
// served at all, and from which app run on.
struct RemoteConfig {
    bool is_enabled = false;
    // The first session index that gets ads; negative: no limit.
    int start_session = 0;

    // Throws std::runtime_error on text that is no JSON, is too large, nests
    // too deep or holds a field of the wrong kind; nullopt for an empty or
    // null document.
    static std::optional<RemoteConfig> Parse(const std::string& text);
};

// Where the build flavour's ad CDN folder lives: the deployment's origin, then
// "quillfern-ads-qa" for QA platform keys, "quillfern-ads-prod" otherwise.
class CdnConfigurator {
public:
    CdnConfigurator(std::shared_ptr<const AdNetworkSettings> networkSettings, std::string origin)
        : _networkSettings(std::move(networkSettings)), _origin(std::move(origin)) {}

    std::string BaseUrl() const;
    // The base, "/configs/", the app's name with every space an underscore, ".json".
    std::string RemoteConfigUrl(const std::string& appName) const;

private:
    std::shared_ptr<const AdNetworkSettings> _networkSettings;
    std::string _origin;
};

// Downloads and reads the remote enable configuration, once per call. Every
// failure (no app configuration, time-out, connection, HTTP status, bad
// document) ends in (false, none); the callback runs exactly once.
class RemoteConfigLoader : public std::enable_shared_from_this<RemoteConfigLoader> {
public:
    using ConfigReady = std::function<void(bool success, std::optional<RemoteConfig> config)>;

    RemoteConfigLoader(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                       std::shared_ptr<const AdNetworkSettings> networkSettings,
                       std::shared_ptr<Config::AppConfigProvider> configProvider,
                       std::shared_ptr<const CdnConfigurator> cdn);

    void LoadRemoteConfig(ConfigReady onConfigReady);
    void LoadRemoteConfigRoutine(const std::string& url, ConfigReady onConfigReady);
    void OnRequestFinished(engine::HttpRequest& request, const ConfigReady& onConfigReady);

private:
    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    std::shared_ptr<const AdNetworkSettings> _networkSettings;
    std::shared_ptr<Config::AppConfigProvider> _configProvider;
    std::shared_ptr<const CdnConfigurator> _cdn;
};

// The network's status from the load's outcome and the current session index,
// each outcome logged.
AdNetworkStatus DetectNetworkStatus(const AdCommon::AdCommonSettings& log, bool success,
                                    const std::optional<RemoteConfig>& config, int currentSessionIndex);

}  // namespace Quillfern::VelloranAdNetwork::Internal::Enable
