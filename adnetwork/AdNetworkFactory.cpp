/*
 * Assembles an ad network from settings and options. The one-call Create packs its arguments into
 * three settings records and passes them to the other Create, which fills in missing common or
 * window settings, builds the basics, adds the server-facing parts when an endpoint is given and
 * hands everything to AdNetworkManager::Create as one record. The basics have to come first,
 * because the remote parts and the configuration loader are made from them.
 */
#include "adnetwork/AdNetworkFactory.h"

#include <utility>

#include "adnetwork/AdNetworkManager.h"
#include "adnetwork/enable/RemoteConfigLoader.h"

namespace Quillfern::VelloranAdNetwork {

using namespace Internal;

std::shared_ptr<AdCommon::AdWindowManager> AdNetworkFactory::UseAdWindowManager(
    const std::shared_ptr<const AdCommon::AdCommonSettings>& commonSettings,
    const std::shared_ptr<const AdNetworkSettings>& networkSettings,
    const std::shared_ptr<const AdCommon::AdWindowSettings>& windowSettings) {
    // The custom manager is shared, not copied, and windowSettings is not passed on to it here.
    if (const auto& custom = networkSettings->CustomAdWindowManager()) return custom;
    return AdCommon::AdWindowManagerFactory::Create(commonSettings, windowSettings);
}

std::shared_ptr<IAdNetwork> AdNetworkFactory::Create(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                                     std::shared_ptr<const AdNetworkSettings> networkSettings,
                                                     std::shared_ptr<const AdCommon::AdWindowSettings> windowSettings,
                                                     Options options) {
    // Missing common and window settings get defaults, but networkSettings has no such fallback:
    // it is dereferenced further down, so the caller must pass one.
    if (!commonSettings) commonSettings = std::make_shared<const AdCommon::AdCommonSettings>();
    if (!windowSettings) windowSettings = std::make_shared<const AdCommon::AdWindowSettings>();
    // The driver, app configuration, advertising id, user, geo resolver,
    // analytics, states, IP resolver, device and user agent, in that order.
    auto basics = AdNetworkBasics::Create(commonSettings, networkSettings, std::move(options.basics));
    AdNetworkManager::Collaborators c;
    c.commonSettings = commonSettings;
    c.networkSettings = networkSettings;
    c.windowSettings = windowSettings;
    c.resolutionProvider = std::make_shared<AdCommon::ResolutionProvider>();
    c.localizationManager = std::make_shared<AdCommon::LocalizationManager>(commonSettings);
    // The static files, their cache, the native-ad server's parts and the preload cache.
    const std::string endpoint = options.remote.endpoint;
    // With an empty endpoint the request, service, cache and loader fields stay null. The manager
    // takes each null as a missing feature: it finds no cached ads and loads no remote
    // configuration.
    if (!endpoint.empty()) {
        // The network setting replaces whatever preload value the host put into the options.
        options.remote.preload = networkSettings->IsPreloadEnabled();
        basics->remote = AdNetworkRemote::Create(*basics, std::move(options.remote));
        const auto& remote = *basics->remote;
        c.requestManager = remote.requestManager;
        c.serviceManager = remote.serviceManager;
        c.serviceMonitor = remote.serviceMonitor;
        c.cacheManager = remote.cacheManager;
        // With endpoint A and an empty cdnOrigin the configurator gets A; with cdnOrigin B it gets
        // B.
        auto cdn = std::make_shared<const Enable::CdnConfigurator>(
            networkSettings, options.cdnOrigin.empty() ? endpoint : options.cdnOrigin);
        c.remoteConfigLoader = std::make_shared<Enable::RemoteConfigLoader>(commonSettings, networkSettings,
                                                                            basics->configProvider, std::move(cdn));
    }
    c.windowManager = UseAdWindowManager(commonSettings, networkSettings, windowSettings);
    c.analyticsHandler = basics->analyticsHandler;
    c.analyticsTrigger = basics->analyticsTrigger;
    c.configProvider = basics->configProvider;
    c.runtimeStateManager = basics->runtimeStateManager;
    c.userDetector = basics->userDetector;
    c.remote = basics->remote;
    // Moved last, since the lines above still read from basics. Keeping it in the record also
    // keeps the driver object, which the destructor of the basics would take down.
    c.basics = std::move(basics);
    return AdNetworkManager::Create(std::move(c));
}

// The arguments reach the constructors by position, and some neighbours share a type, such as the
// test and debug callbacks or the two request timeouts, so a swapped pair would still compile.
std::shared_ptr<IAdNetwork> AdNetworkFactory::Create(Arguments a, Options options) {
    auto common = std::make_shared<const AdCommon::AdCommonSettings>(
        std::move(a.backgroundMuteCallback), std::move(a.logCallback), std::move(a.logFormatCallback),
        std::move(a.logExceptionCallback), std::move(a.isElevatedLogLevelEnabled));
    auto network = std::make_shared<const AdNetworkSettings>(
        std::move(a.platform), std::move(a.isTestModeCallback), std::move(a.isDebugModeCallback),
        a.interstitialCloseButtonShowDelay, std::move(a.customIpResolver), std::move(a.customGeoResolver),
        std::move(a.customAdWindowManager), std::move(a.isAdvertisingTrackingEnabledCallback), a.webRequestTimeOut,
        a.backgroundWebRequestTimeOut, std::move(a.userIdCallback), std::move(a.overrideAppStore),
        std::move(a.customOpenUrlMethod), std::move(a.onIpResolved), a.alwaysResolveIp, a.sendAmplitudeEvents);
    auto window = std::make_shared<const AdCommon::AdWindowSettings>(std::move(a.adWindowTemplatePath), a.preloadWindows,
                                                                     a.cacheWindows, a.videoPrepareTimeOut);
    return Create(std::move(common), std::move(network), std::move(window), std::move(options));
}

}  // namespace Quillfern::VelloranAdNetwork
