#pragma once

#include <memory>
#include <optional>
#include <string>

#include "adnetwork/AdNetworkSettings.h"
#include "adnetwork/IAdNetwork.h"
#include "adnetwork/analytics/AnalyticsHandler.h"
#include "adnetwork/cache/CacheManager.h"
#include "adnetwork/config/AppConfigProvider.h"
#include "adnetwork/enable/RemoteConfigLoader.h"
#include "adnetwork/remote/ServiceContracts.h"
#include "adnetwork/state/AdNetworkState.h"
#include "adnetwork/user/UserDetector.h"
#include "ads/window/AdCommonSettings.h"
#include "ads/window/AdWindowManager.h"
#include "ads/window/AdWindowSettings.h"
#include "ads/window/IAdWindow.h"
#include "ads/window/LocalizationManager.h"
#include "ads/window/ResolutionProvider.h"

namespace Quillfern::VelloranAdNetwork {

class AdNetworkBasics;
class AdNetworkRemote;

namespace Internal {

// Which finishes of one show were already reported to the network's
// analytics, so a failure is counted once whichever layer sees it first.
struct ShowReport {
    bool failureReported = false;
};

// The ad window's partner for one shown network ad: the timings, the click
// (tracked, then opened when it is a web or store address) and the close,
// which releases the window, tells the show's finish and, for a watched ad,
// reports it.
class AdNetworkAdUnitHandler final : public AdCommon::IAdUnitHandler,
                                     public std::enable_shared_from_this<AdNetworkAdUnitHandler> {
public:
    struct Show {
        std::string placementName;
        bool isRewardedAd = false;
        Dto::AdAnalyticsData adAnalyticsData;
        AdFinishCallback onAdFinish;
        std::string clickTrackUrl;
        std::string redirectUrl;
        std::string customCreativeId;
        bool fromCache = false;
        std::string placementId;
        Dto::TimerPtr requestTimer;
    };

    AdNetworkAdUnitHandler(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                           std::shared_ptr<const AdNetworkSettings> networkSettings,
                           std::shared_ptr<AdCommon::AdWindowManager> windowManager,
                           std::shared_ptr<Analytics::AnalyticsHandler> analyticsHandler,
                           std::shared_ptr<Remote::IRequestManager> requestManager, Show show);

    std::optional<float> GetCloseAdButtonShowTimer(const AdCommon::AdUnit& adUnit) override;
    float GetLoadingDelay(const AdCommon::AdUnit& adUnit) override;
    // A network ad is never closed by the back key.
    bool IsClosableByBackButton(const AdCommon::AdUnit&) override { return false; }
    void OpenAdUrl(const AdCommon::AdUnit& adUnit) override;
    void OnClose(const AdCommon::AdUnit& adUnit, AdCommon::CloseReason reason) override;
    void Release() override;

    bool IsClicked() const { return _isClicked; }

private:
    void TryReleaseResources();

    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    std::shared_ptr<const AdNetworkSettings> _networkSettings;
    std::shared_ptr<AdCommon::AdWindowManager> _windowManager;
    std::shared_ptr<Analytics::AnalyticsHandler> _analyticsHandler;
    std::shared_ptr<Remote::IRequestManager> _requestManager;
    Show _show;
    bool _isClicked = false;
    bool _isReleased = false;
};

}  // namespace Internal

// The one way the game uses the in-house ad network: whether it may serve
// ads at all (an app configuration for the platform, the remote switch and
// the session limit, decided once per run), and one show per call, from the
// preload cache when it holds an ad of the kind, else through the ad
// service, in the shared ad window. Every show ends in exactly one call of
// its finish callback (a second, with Error_UnexpectedException, only when
// the first throws), and every failure is reported once to the network's
// analytics. Main thread only.
class AdNetworkManager final : public IAdNetwork, public std::enable_shared_from_this<AdNetworkManager> {
public:
    struct Collaborators {
        std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings;
        std::shared_ptr<const AdNetworkSettings> networkSettings;
        std::shared_ptr<const AdCommon::AdWindowSettings> windowSettings;
        // None while the host knows no ad server: shows are then refused by the status.
        std::shared_ptr<Internal::Remote::IServiceManager> serviceManager;
        std::shared_ptr<Internal::Remote::IRequestManager> requestManager;
        std::shared_ptr<Internal::Remote::IServiceMonitor> serviceMonitor;
        std::shared_ptr<AdCommon::AdWindowManager> windowManager;
        std::shared_ptr<AdCommon::ResolutionProvider> resolutionProvider;
        std::shared_ptr<AdCommon::LocalizationManager> localizationManager;
        std::shared_ptr<Internal::Analytics::AnalyticsHandler> analyticsHandler;
        std::shared_ptr<Internal::Analytics::UserIdAnalyticsTrigger> analyticsTrigger;
        std::shared_ptr<Internal::Config::AppConfigProvider> configProvider;
        std::shared_ptr<Internal::Cache::CacheManager> cacheManager;
        std::shared_ptr<Internal::State::RuntimeStateManager> runtimeStateManager;
        std::shared_ptr<Internal::User::UserDetector> userDetector;
        // Used while the manager is made: the remote switch's load. None: the
        // status stays ConfigNotYetReady.
        std::shared_ptr<Internal::Enable::RemoteConfigLoader> remoteConfigLoader;
        // The parts the factory built, kept as long as the manager.
        std::shared_ptr<AdNetworkBasics> basics;
        std::shared_ptr<AdNetworkRemote> remote;
    };

    // Starts the enablement: asks for the remote switch when the platform has an app configuration.
    static std::shared_ptr<AdNetworkManager> Create(Collaborators collaborators);

    // IAdNetwork
    bool IsReadyToUse() const override;
    std::string ServiceKey() const override;
    void ShowInterstitialAd(const std::string& placementName, AdFinishCallback onAdFinish) override;
    void ShowRewardedAd(const std::string& placementName, AdFinishCallback onAdFinish) override;
    bool IsServiceAvailable(bool force) override;
    bool IsInterstitialAdAvailable() override;
    bool IsRewardedAdAvailable() override;
    void RegisterIAP(double price) override;
    void RegisterDLC(const std::string& id) override;
    void OverrideLanguage(engine::SystemLanguage language) override;

    AdNetworkStatus Status() const;
    const Collaborators& Parts() const { return _c; }

private:
    explicit AdNetworkManager(Collaborators collaborators) : _c(std::move(collaborators)) {}
    void Start();
    void OnRemoteConfigReady(bool success, const std::optional<Internal::Enable::RemoteConfig>& remoteConfig);

    struct Kind;
    void Show(const Kind& kind, const std::string& placementName, AdFinishCallback onAdFinish);
    void ShowUnsafe(const Kind& kind, const std::string& placementName, const AdFinishCallback& requestLevel,
                    const Internal::Dto::TimerPtr& timer, const std::shared_ptr<Internal::ShowReport>& report);
    void ShowInternalUnsafe(const Kind& kind, const std::string& placementName, AdCommon::IAdWindow& window,
                            const AdFinishCallback& windowLevel, const Internal::Dto::TimerPtr& timer,
                            const std::shared_ptr<Internal::ShowReport>& report);
    void ResponseHandler(const std::shared_ptr<const Internal::Dto::CompleteAdResponse>& response, bool isCacheUsed,
                         const Internal::Dto::TimerPtr& timer, const AdFinishCallback& windowLevel,
                         const std::shared_ptr<Internal::ShowReport>& report);
    void ShowAdUnit(const Internal::Dto::CompleteAdResponse& response, const AdFinishCallback& responseLevel,
                    const Internal::Dto::TimerPtr& timer);
    void TrackImpression(const std::string& impressionUrl);
    AdFinishCallback HandleAdFinishError(bool isCacheUsed, Internal::Dto::TimerPtr timer, AdFinishCallback next,
                                         std::shared_ptr<Internal::ShowReport> report) const;
    AdFinishCallback CloseWindowAndRunCallback(AdFinishCallback next) const;
    AdFinishCallback CallerLevel(AdFinishCallback onAdFinish) const;
    bool IsEnabled() const { return Status() == AdNetworkStatus::Enabled; }

    Collaborators _c;
    std::shared_ptr<Internal::AdNetworkAdUnitHandler> _currentHandler;
};

}  // namespace Quillfern::VelloranAdNetwork
