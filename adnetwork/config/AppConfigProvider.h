#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "adnetwork/AdNetworkSettings.h"
#include "ads/window/AdCommonSettings.h"

namespace Quillfern::VelloranAdNetwork::Internal::Config {

// The ad network's view of one app on one platform.
struct AdAppConfig {
    std::optional<std::string> Name;
    std::optional<std::string> Bundle;
    std::optional<std::string> ExchangeId;
    std::optional<std::string> DefaultInterstitialPlacementKey;
    std::optional<std::string> DefaultRewardedPlacementKey;
    std::optional<std::string> AppStore;
};

struct RuntimeConfig {
    std::map<std::string, AdAppConfig> Apps;
    // The keys of Apps in document order.
    std::vector<std::string> Keys;

    // Throws std::runtime_error on text that is no JSON, nests too deep, is
    // too large or holds a field of the wrong kind; nullopt for a document
    // without "Apps".
    static std::optional<RuntimeConfig> Parse(const std::string& text);
};

// Picks, once per process, the built-in app configuration of the platform key
// the settings name. Without a valid entry the network is unusable.
class AppConfigProvider {
public:
    static constexpr const char* RuntimeConfigPath = "VelloranAdNetwork/adNetworkRuntimeConfig";
    using TextSource = std::function<std::optional<std::string>()>;

    // The document comes from the built-in resources unless a source is given.
    AppConfigProvider(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                      std::shared_ptr<const AdNetworkSettings> networkSettings, TextSource source = {});

    const std::optional<AdAppConfig>& CurrentConfig();
    bool IsConfigAvailable() { return CurrentConfig().has_value(); }
    const std::string& CurrentPlatform() const { return _networkSettings->Platform(); }
    std::optional<AdAppConfig> TryLoadConfig();

private:
    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    std::shared_ptr<const AdNetworkSettings> _networkSettings;
    TextSource _source;
    std::optional<AdAppConfig> _currentConfig;
    bool _isInitialized = false;
};

}  // namespace Quillfern::VelloranAdNetwork::Internal::Config
