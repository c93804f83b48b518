#pragma once

#include <memory>
#include <string>

#include "adnetwork/AdNetworkSettings.h"
#include "adnetwork/analytics/AnalyticsHandler.h"
#include "adnetwork/config/AppConfigProvider.h"
#include "adnetwork/state/AdNetworkState.h"
#include "adnetwork/user/AdvertisingIdResolver.h"
#include "adnetwork/user/IpResolver.h"
#include "adnetwork/user/UserDetector.h"
#include "adnetwork/utils/AdNetworkHelper.h"
#include "adnetwork/utils/HashUtility.h"
#include "adnetwork/utils/LogUtility.h"
#include "ads/window/AdCommonSettings.h"

namespace Quillfern::VelloranAdNetwork {

class AdNetworkRemote;

// Where the outside lookups live; the host reads them from its settings. An
// empty address switches its lookup off.
struct AdNetworkServiceUrls {
    // The public-IP echo: a GET of its root answers the caller's address.
    std::string IpEchoUrl;
    // The IP-to-country lookup: a GET of this address (its path "/self")
    // answers a ";"-separated record whose third field is the country.
    std::string CountryUrl;
};

// The parts of the in-house ad network that stand before its ad service: the
// driver object, the app configuration, the two states, the advertising id,
// the device, the public IP and the country, the shared utilities and the
// analytics. Built
// in that order; the session index advances here when the app configuration
// is available. Needs a running engine.
class AdNetworkBasics {
public:
    struct Options {
        AdNetworkServiceUrls urls;
        std::string productName;
        std::string productVersion;
        // The built-in resources and the engine's preferences unless given.
        Internal::Config::AppConfigProvider::TextSource configSource;
        Internal::State::PersistantStateManager::PreferencesSource preferences;
        Internal::User::NetworkEnvironmentQueries environment;
    };

    static std::shared_ptr<AdNetworkBasics> Create(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                                   std::shared_ptr<const AdNetworkSettings> networkSettings,
                                                   Options options);
    // Takes the driver object down with the network.
    ~AdNetworkBasics();

    std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings;
    std::shared_ptr<const AdNetworkSettings> networkSettings;
    engine::Handle<Internal::Utils::AdNetworkHelper> helper;
    std::shared_ptr<Internal::Config::AppConfigProvider> configProvider;
    std::shared_ptr<Internal::State::PersistantStateManager> persistantStateManager;
    std::shared_ptr<Internal::State::RuntimeStateManager> runtimeStateManager;
    std::shared_ptr<Internal::User::AdvertisingIdResolver> advertisingIdResolver;
    std::shared_ptr<Internal::User::UserDetector> userDetector;
    std::shared_ptr<Internal::User::DeviceDetector> deviceDetector;
    std::shared_ptr<Internal::User::UserAgentProvider> userAgentProvider;
    std::shared_ptr<IIpResolver> ipResolver;
    std::shared_ptr<IGeoResolver> geoResolver;
    std::shared_ptr<Internal::Utils::HashUtility> hashUtility;
    std::shared_ptr<Internal::Utils::LogUtility> logUtility;
    // The network's own analytics, into a sink that keeps nothing, and the
    // retry of its initialization event.
    std::shared_ptr<Internal::Analytics::AmplitudeFilter> amplitudeFilter;
    std::shared_ptr<Internal::Analytics::IAnalyticsWrapper> analyticsWrapper;
    std::shared_ptr<Internal::Analytics::AnalyticsHandler> analyticsHandler;
    std::shared_ptr<Internal::Analytics::UserIdAnalyticsTrigger> analyticsTrigger;
    // The way to the native ads (AdNetworkRemote.h), when the host knows the ad server.
    std::shared_ptr<AdNetworkRemote> remote;

private:
    int _ipHandlerId = 0;
};

}  // namespace Quillfern::VelloranAdNetwork
