/*
 * Runs an ad show from request to finish callback and keeps the network's status. Start loads the
 * remote configuration, whose answer sets that status. A show passes through Show, ShowUnsafe and
 * ShowInternalUnsafe, gets its ad from the cache or the server and reaches the window in
 * ShowAdUnit. The finish callback is wrapped at each stage, so a result travels outward through
 * failure reporting, window release and the caller's once-guard, with one ShowReport per show to
 * prevent double reports. AdNetworkAdUnitHandler receives the window's events and feeds the
 * closing result into that chain.
 */
#include "adnetwork/AdNetworkManager.h"

#include <utility>

#include "adnetwork/AdNetworkBasics.h"
#include "adnetwork/AdNetworkRemote.h"
#include "ads/window/AdUrls.h"
#include "foundation/util/ExceptionText.h"
#include "platform/device/UrlOpenerPlatform.h"

namespace Quillfern::VelloranAdNetwork {

using AdCommon::CloseReason;
using AdCommon::LogType;
using namespace Internal;

namespace {

// Completed and Cancelled lead to a watched event in OnClose; the other reasons go out as a failed
// event from HandleAdFinishError.
bool IsWatched(CloseReason reason) { return reason == CloseReason::Completed || reason == CloseReason::Cancelled; }

std::string ReasonName(CloseReason reason) { return std::string(AdCommon::CloseReasonName(reason)); }

}  // namespace

// ---- the ad-unit handler ----

namespace Internal {

AdNetworkAdUnitHandler::AdNetworkAdUnitHandler(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                               std::shared_ptr<const AdNetworkSettings> networkSettings,
                                               std::shared_ptr<AdCommon::AdWindowManager> windowManager,
                                               std::shared_ptr<Analytics::AnalyticsHandler> analyticsHandler,
                                               std::shared_ptr<Remote::IRequestManager> requestManager, Show show)
    : _commonSettings(std::move(commonSettings)),
      _networkSettings(std::move(networkSettings)),
      _windowManager(std::move(windowManager)),
      _analyticsHandler(std::move(analyticsHandler)),
      _requestManager(std::move(requestManager)),
      _show(std::move(show)) {}

std::optional<float> AdNetworkAdUnitHandler::GetCloseAdButtonShowTimer(const AdCommon::AdUnit&) {
    // A rewarded ad's close button comes with the end of its video.
    if (_show.isRewardedAd) return std::nullopt;
    return _networkSettings->InterstitialCloseButtonShowDelay();
}

// The full request time as the show's timer holds it, or 0 when the show has no timer.
float AdNetworkAdUnitHandler::GetLoadingDelay(const AdCommon::AdUnit&) {
    return _show.requestTimer ? _show.requestTimer->Get(Remote::RequestNames::FullRequestTime) : 0.0f;
}

// Counts the click, tracks it, then opens the address. A refused address or a throwing custom
// opener still leaves the click counted.
void AdNetworkAdUnitHandler::OpenAdUrl(const AdCommon::AdUnit&) {
    const auto& log = *_commonSettings;
    log.LogFormat(LogType::Log, "AdNetworkAdUnitHandler.OpenAdUrl: started (redirectUrl = '{0}', clickTrackUrl = '{1}')",
                  {_show.redirectUrl, _show.clickTrackUrl});
    // Set before the steps that can fail, so OnClose passes the click on to the caller and to the
    // watched event.
    _isClicked = true;
    // When both addresses are the same, opening the page already reaches the tracking address, and
    // a separate request would hit it twice.
    if (_show.clickTrackUrl != _show.redirectUrl && !_show.clickTrackUrl.empty() && _requestManager)
        _requestManager->SendClickTrackingRequest(_show.clickTrackUrl);
    // The address comes from the ad server: only a web or store address is opened.
    if (!AdCommon::IsOpenableAdUrl(_show.redirectUrl)) {
        log.LogFormat(LogType::Warning, "AdNetworkAdUnitHandler.OpenAdUrl: refused to open '{0}'",
                      {_show.redirectUrl.substr(0, 256)});
    } else if (const auto& custom = _networkSettings->CustomOpenUrlMethod()) {
        // This is host code: its exception is logged and stops here, so it cannot unwind into the
        // window that reported the click.
        try {
            custom(_show.redirectUrl);
        } catch (...) {
            const auto exception = std::current_exception();
            log.LogFormat(LogType::Error, "AdNetworkAdUnitHandler.OpenAdUrl: CustomOpenUrlMethod exception = '{0}'",
                          {QF::Utils::ExceptionText::Message(exception)});
            log.LogException(exception);
        }
    } else {
        platform::device::UrlOpenerPlatform::Instance().OpenUrl(_show.redirectUrl);
    }
    log.Log(LogType::Log, "AdNetworkAdUnitHandler.OpenAdUrl: finished");
}

void AdNetworkAdUnitHandler::OnClose(const AdCommon::AdUnit& adUnit, CloseReason reason) {
    // The window and the owner may let go of this handler and of the ad while it closes.
    const auto self = shared_from_this();
    _commonSettings->Log(LogType::Log, "AdNetworkAdUnitHandler.OnClose");
    // Read before the window is released, because the release may free the ad unit behind this
    // reference.
    const std::string creativeType = adUnit.CreativeType();
    TryReleaseResources();
    const auto& analytics = _show.adAnalyticsData;
    // Filled by position, so the order must follow the fields of AdData. The five empty texts are
    // Url, ErrorName, ErrorDetails, Request and Response; a failure raised by the window is
    // therefore reported without an error record.
    const AdData data{analytics.AdType, _show.placementName, analytics.CompanyId, analytics.AdSetId, creativeType,
                      "", "", "", "", "", _isClicked};
    // Taken out before the call, so a second OnClose, even one made from within the callback,
    // finds nothing to run and is dropped.
    auto finish = std::exchange(_show.onAdFinish, {});
    if (!finish) {
        _commonSettings->LogFormat(LogType::Warning, "AdNetworkAdUnitHandler.OnClose: already closed, reason '{0}' dropped",
                                   {ReasonName(reason)});
        return;
    }
    // The caller may start another show from here, which replaces the manager's current handler;
    // `self` keeps this one alive for the analytics below.
    finish(reason, data);
    // A failure was reported once by the show's finish; a watched ad is reported here, after the caller heard of it.
    if (IsWatched(reason) && _analyticsHandler)
        _analyticsHandler->SendAdWatchedEvent(analytics.AdType, analytics.CompanyId, analytics.AdSetId,
                                              _show.customCreativeId, _isClicked, _show.fromCache, _show.placementId,
                                              _show.requestTimer ? _show.requestTimer->Collect()
                                                                 : std::map<std::string, float>());
}

void AdNetworkAdUnitHandler::Release() { _commonSettings->Log(LogType::Log, "AdNetworkAdUnitHandler.Release"); }

void AdNetworkAdUnitHandler::TryReleaseResources() {
    // The flag is set before the release, so a close event raised by the release itself does not
    // lead to another one.
    if (std::exchange(_isReleased, true)) return;
    if (_windowManager) _windowManager->TryReleaseAdWindow();
}

}  // namespace Internal

// ---- the manager ----

struct AdNetworkManager::Kind {
    // Goes into AdData and the failure events; for rewarded ads it is "RewardedVideo", which
    // differs from the cache category's name.
    const char* adTypeName;
    Cache::CacheItemCategory category;
    // Picks the request method in ShowInternalUnsafe. Whether the close button is held back
    // depends on the response's IsRewardedAd instead.
    bool rewarded;
    const char* unsafeName;
    const char* internalName;
};

namespace {

constexpr const char* InterstitialUnsafe = "Quillfern.AdNetworkManager.ShowInterstitialAdUnsafe";
constexpr const char* InterstitialInternal = "Quillfern.AdNetworkManager.ShowInterstitialAdInternalUnsafe";
constexpr const char* RewardedUnsafe = "Quillfern.AdNetworkManager.ShowRewardedAdUnsafe";
constexpr const char* RewardedInternal = "Quillfern.AdNetworkManager.ShowRewardedAdInternalUnsafe";

}  // namespace

// Done in two steps because Start hands out weak_from_this, which is empty until a shared_ptr owns
// the object. Called from the constructor, it would lose the loader's answer.
std::shared_ptr<AdNetworkManager> AdNetworkManager::Create(Collaborators collaborators) {
    std::shared_ptr<AdNetworkManager> manager(new AdNetworkManager(std::move(collaborators)));
    manager->Start();
    return manager;
}

void AdNetworkManager::Start() {
    if (!_c.runtimeStateManager) _c.runtimeStateManager = std::make_shared<State::RuntimeStateManager>();
    // Set before the load begins: an answer that arrives during LoadRemoteConfig would otherwise
    // be overwritten.
    _c.runtimeStateManager->State.Status = AdNetworkStatus::ConfigNotYetReady;
    // Without an app configuration the status stays as it is for the whole run.
    if (!IsReadyToUse()) return;
    // The loader serves a single load, so the manager gives up its reference here and does not
    // keep it alive once Start returns.
    auto loader = std::exchange(_c.remoteConfigLoader, nullptr);
    // The status stays ConfigNotYetReady in this case, since OnRemoteConfigReady is reached only
    // through the loader.
    if (!loader) {
        _c.commonSettings->Log(LogType::Log,
                               "Quillfern.AdNetworkManager: no ad server known, the network serves no ads this run");
        return;
    }
    // A weak pointer, so a pending load does not hold a discarded manager; its late answer is
    // ignored.
    loader->LoadRemoteConfig([weak = weak_from_this()](bool success, std::optional<Enable::RemoteConfig> config) {
        if (auto self = weak.lock()) self->OnRemoteConfigReady(success, config);
    });
}

// Turns the load's result into the network status, then refreshes the user data and sends the
// initialization event. The status comes first, so it does not wait for the user lookup.
void AdNetworkManager::OnRemoteConfigReady(bool success, const std::optional<Enable::RemoteConfig>& remoteConfig) {
    // Without analytics there is no session count, and the status is worked out for session 0.
    const int session = _c.analyticsHandler ? _c.analyticsHandler->CurrentSessionIndex() : 0;
    _c.runtimeStateManager->State.Status = Enable::DetectNetworkStatus(*_c.commonSettings, success, remoteConfig, session);
    if (!_c.userDetector) return;
    // The manager owns the detector, so a strong capture would let the two keep each other alive
    // for as long as the callback is stored.
    _c.userDetector->Refresh([weak = weak_from_this()] {
        auto self = weak.lock();
        if (!self) return;
        const std::string userId = self->_c.userDetector->AdvertisingId();
        self->_c.commonSettings->LogFormat(
            LogType::Log, "Quillfern.AdNetworkManager.OnRemoteConfigReady: detect userId = {0}, send initialization event",
            {userId});
        if (self->_c.analyticsHandler) self->_c.analyticsHandler->TrySendInitializationEvent(userId);
    });
}

AdNetworkStatus AdNetworkManager::Status() const { return _c.runtimeStateManager->State.Status; }

bool AdNetworkManager::IsReadyToUse() const { return _c.configProvider && _c.configProvider->IsConfigAvailable(); }

// The condition covers both tests, so missing network settings give the second key; the first
// needs settings with UseEpomService off.
std::string AdNetworkManager::ServiceKey() const {
    return _c.networkSettings && !_c.networkSettings->UseEpomService() ? "brellix" : "epom";
}

// A network built without an endpoint has no service monitor and answers false, even when forced.
bool AdNetworkManager::IsServiceAvailable(bool force) {
    return IsEnabled() && _c.serviceMonitor && _c.serviceMonitor->IsServiceAvailable(force);
}

// Tells whether an ad waits in the cache. A false answer does not rule out a show, since
// ShowInterstitialAd goes on to the server when the cache has nothing.
bool AdNetworkManager::IsInterstitialAdAvailable() {
    return IsReadyToUse() && IsEnabled() && _c.cacheManager &&
           _c.cacheManager->HasCachedItem(Cache::CacheItemCategory::Interstitial);
}

bool AdNetworkManager::IsRewardedAdAvailable() {
    return IsReadyToUse() && IsEnabled() && _c.cacheManager &&
           _c.cacheManager->HasCachedItem(Cache::CacheItemCategory::Rewarded);
}

void AdNetworkManager::RegisterIAP(double price) {
    if (_c.analyticsHandler) _c.analyticsHandler->SendRegisterIAPEvent(price);
}

void AdNetworkManager::RegisterDLC(const std::string& id) {
    if (_c.analyticsHandler) _c.analyticsHandler->SendRegisterDLCEvent(id);
}

void AdNetworkManager::OverrideLanguage(engine::SystemLanguage language) {
    if (_c.localizationManager) _c.localizationManager->OverrideLanguage(language);
}

void AdNetworkManager::ShowInterstitialAd(const std::string& placementName, AdFinishCallback onAdFinish) {
    static const Kind kind{"Interstitial", Cache::CacheItemCategory::Interstitial, false, InterstitialUnsafe,
                           InterstitialInternal};
    Show(kind, placementName, std::move(onAdFinish));
}

void AdNetworkManager::ShowRewardedAd(const std::string& placementName, AdFinishCallback onAdFinish) {
    static const Kind kind{"RewardedVideo", Cache::CacheItemCategory::Rewarded, true, RewardedUnsafe, RewardedInternal};
    Show(kind, placementName, std::move(onAdFinish));
}

// The caller's own layer: its callback runs once; when it throws, it is
// told once more with Error_UnexpectedException, and nothing escapes.
AdFinishCallback AdNetworkManager::CallerLevel(AdFinishCallback onAdFinish) const {
    // The flag sits behind a shared_ptr because copying a std::function copies its captures: the
    // wrapper is copied into several layers, and all copies must see the same state.
    return [common = _c.commonSettings, onAdFinish = std::move(onAdFinish), called = std::make_shared<bool>(false)](
               CloseReason reason, const AdData& data) {
        if (std::exchange(*called, true)) {
            common->LogFormat(LogType::Warning,
                              "Quillfern.AdNetworkManager.HandleAdFinishError: the show has finished already, reason "
                              "'{0}' dropped",
                              {ReasonName(reason)});
            return;
        }
        if (!onAdFinish) return;
        try {
            onAdFinish(reason, data);
            return;
        } catch (...) {
            common->Log(LogType::Error, "Quillfern.AdNetworkManager.HandleAdFinishError: the finish callback threw");
            common->LogException(std::current_exception());
        }
        try {
            onAdFinish(CloseReason::Error_UnexpectedException, data);
        } catch (...) {
            common->Log(LogType::Error, "Quillfern.AdNetworkManager.HandleAdFinishError: the finish callback threw again");
            common->LogException(std::current_exception());
        }
    };
}

// Builds the reporting layer. Show puts one around the caller's callback, and ResponseHandler adds
// an inner one that knows whether the cache was used; both share the show's report, so the first
// to see a failure sends the event.
AdFinishCallback AdNetworkManager::HandleAdFinishError(bool isCacheUsed, Dto::TimerPtr timer, AdFinishCallback next,
                                                       std::shared_ptr<ShowReport> report) const {
    // Captures the parts it needs instead of the manager, so a result that comes after the manager
    // is gone still reaches the caller.
    return [common = _c.commonSettings, analytics = _c.analyticsHandler, isCacheUsed, timer = std::move(timer),
            next = std::move(next), report = std::move(report)](CloseReason reason, const AdData& data) {
        common->LogFormat(LogType::Log,
                          "Quillfern.AdNetworkManager.HandleAdFinishError: reason = '{0}', isCacheUsed = '{1}'",
                          {ReasonName(reason), isCacheUsed});
        // The innermost layer that sees a failure reports it; the outer ones pass it on.
        if (!IsWatched(reason) && analytics && !(report && std::exchange(report->failureReported, true))) {
            // Stays null when both texts are empty, so the event can tell a failure without
            // details from one that has them.
            std::shared_ptr<const Dto::ErrorDto> error;
            if (!data.ErrorName.empty() || !data.ErrorDetails.empty())
                error = std::make_shared<const Dto::ErrorDto>(Dto::ErrorDto{data.ErrorName, data.ErrorDetails});
            analytics->SendAdFailedEvent(data.AdType, ReasonName(reason),
                                         Dto::CompletedRequestInfo{data.Url, data.Request, data.Response, timer},
                                         Dto::RequestFlags{false, isCacheUsed}, error);
        }
        if (next) next(reason, data);
    };
}

AdFinishCallback AdNetworkManager::CloseWindowAndRunCallback(AdFinishCallback next) const {
    return [common = _c.commonSettings, windowManager = _c.windowManager, next = std::move(next)](CloseReason reason,
                                                                                                 const AdData& data) {
        common->LogFormat(LogType::Log, "Quillfern.AdNetworkManager.HandleAdFinishError: reason = '{0}'",
                          {ReasonName(reason)});
        // Covers failures that come before a handler exists, such as a missing service. The window
        // is released before the next layer runs, so a callback that starts another show does not
        // find it still held by this one.
        if (windowManager && windowManager->HeldWindow()) windowManager->TryReleaseAdWindow();
        if (next) next(reason, data);
    };
}

// Builds the timer, the report and the outer callback chain for one show, and turns an exception
// from ShowUnsafe into a finish with Error_UnexpectedException instead of letting it reach the
// caller.
void AdNetworkManager::Show(const Kind& kind, const std::string& placementName, AdFinishCallback onAdFinish) {
    auto timer = std::make_shared<Remote::RequestTimer>(_c.commonSettings);
    auto report = std::make_shared<ShowReport>();
    const AdFinishCallback requestLevel = HandleAdFinishError(false, timer, CallerLevel(std::move(onAdFinish)), report);
    try {
        ShowUnsafe(kind, placementName, requestLevel, timer, report);
    } catch (...) {
        _c.commonSettings->LogException(std::current_exception());
        try {
            // If the show had already finished when the exception came, CallerLevel drops this
            // second result, so the caller does not hear of two endings.
            requestLevel(CloseReason::Error_UnexpectedException, AdData::ErrorForPlacement(kind.adTypeName, placementName));
        } catch (...) {
            _c.commonSettings->LogException(std::current_exception());
        }
    }
}

// Makes the checks that need no ad: configuration, enablement, then the window. The first that
// fails decides the reason, so a network without an app configuration answers NotSupported even
// when it is disabled as well.
void AdNetworkManager::ShowUnsafe(const Kind& kind, const std::string& placementName, const AdFinishCallback& requestLevel,
                                  const Dto::TimerPtr& timer, const std::shared_ptr<ShowReport>& report) {
    const auto& log = *_c.commonSettings;
    log.Log(LogType::Log, std::string(kind.unsafeName) + ": started");
    const AdData early = AdData::ErrorForPlacement(kind.adTypeName, placementName);
    if (!IsReadyToUse()) {
        requestLevel(CloseReason::NotSupported, early);
        return;
    }
    if (!IsEnabled()) {
        requestLevel(CloseReason::DisabledByConfig, early);
        return;
    }
    AdCommon::IAdWindow* window = _c.windowManager ? _c.windowManager->LoadAdWindow() : nullptr;
    if (!window) {
        requestLevel(CloseReason::Error_InvalidTemplate, early);
        return;
    }
    log.LogFormat(LogType::Log, std::string(kind.unsafeName) + ": placementName = '{0}'", {placementName});
    // From here on a failure has to go through windowLevel, because the loaded window must be
    // released before the caller hears of it.
    const AdFinishCallback windowLevel = CloseWindowAndRunCallback(requestLevel);
    // Caught here as well as in Show, whose own handler uses requestLevel and would leave the
    // window held.
    try {
        ShowInternalUnsafe(kind, placementName, *window, windowLevel, timer, report);
    } catch (...) {
        log.LogException(std::current_exception());
        windowLevel(CloseReason::Error_UnexpectedException, early);
    }
    log.Log(LogType::Log, std::string(kind.unsafeName) + ": finished");
}

void AdNetworkManager::ShowInternalUnsafe(const Kind& kind, const std::string& placementName, AdCommon::IAdWindow& window,
                                          const AdFinishCallback& windowLevel, const Dto::TimerPtr& timer,
                                          const std::shared_ptr<ShowReport>& report) {
    // The loader is set up before an ad is asked for, because a cached ad may be delivered during
    // the call below and ShowAdUnit then puts it into the window.
    window.InitLoader(_c.commonSettings, _c.localizationManager.get());
    // Lets the manager go while a request is out; a response that arrives afterwards is not shown.
    std::weak_ptr<AdNetworkManager> weak = weak_from_this();
    // True means the cache has taken over the show and hands the ad to the callback, so the method
    // ends there. Otherwise the same show goes on to the service with the same timer and report.
    const bool isCacheUsed =
        _c.cacheManager &&
        _c.cacheManager->TryConsumeCachedItem(
            kind.category, placementName, [weak, timer, windowLevel, report](std::shared_ptr<const Dto::CompleteAdResponse> response) {
                if (auto self = weak.lock()) self->ResponseHandler(response, true, timer, windowLevel, report);
            });
    _c.commonSettings->LogFormat(LogType::Log, std::string(kind.internalName) + ": isCacheUsed = {0}", {isCacheUsed});
    if (isCacheUsed) return;
    // The case of a network without an endpoint: the cache had nothing and there is no server to
    // ask.
    if (!_c.serviceManager) {
        windowLevel(CloseReason::NotAvailable, AdData::ErrorForPlacement(kind.adTypeName, placementName));
        return;
    }
    auto onComplete = [weak, timer, windowLevel, report](std::shared_ptr<const Dto::CompleteAdResponse> response) {
        if (auto self = weak.lock()) self->ResponseHandler(response, false, timer, windowLevel, report);
    };
    // The same timer goes into the request and later into the handler, where GetLoadingDelay and
    // the watched event read it.
    Dto::AdRequest request{placementName, timer};
    if (kind.rewarded)
        _c.serviceManager->ProcessRewardedAdRequest(std::move(request), windowLevel, std::move(onComplete));
    else
        _c.serviceManager->ProcessInterstitialAdRequest(std::move(request), windowLevel, std::move(onComplete));
}

void AdNetworkManager::ResponseHandler(const std::shared_ptr<const Dto::CompleteAdResponse>& response, bool isCacheUsed,
                                       const Dto::TimerPtr& timer, const AdFinishCallback& windowLevel,
                                       const std::shared_ptr<ShowReport>& report) {
    // Without a response not even the ad type is known here, so the finish carries an empty
    // AdData.
    if (!response) {
        windowLevel(CloseReason::Error_InvalidResponse, AdData());
        return;
    }
    // Adds the inner reporting layer with the true cache flag. When a cached ad fails, this layer
    // reports isCacheUsed = true and marks the report, and the outer layer, built with false, then
    // stays quiet.
    ShowAdUnit(*response, HandleAdFinishError(isCacheUsed, timer, windowLevel, report), timer);
}

// The outcome is logged and has no effect on the show; without a request manager nothing is
// tracked.
void AdNetworkManager::TrackImpression(const std::string& impressionUrl) {
    if (!_c.requestManager) return;
    _c.requestManager->LoadImpressionImage(impressionUrl, [common = _c.commonSettings, impressionUrl](bool success) {
        common->LogFormat(LogType::Log,
                          "Quillfern.AdNetworkManager.TrackImpression: impression tracked via '{0}', success = {1}",
                          {impressionUrl, success});
    });
}

void AdNetworkManager::ShowAdUnit(const Dto::CompleteAdResponse& response, const AdFinishCallback& responseLevel,
                                  const Dto::TimerPtr& timer) {
    // The window is not carried through the asynchronous callbacks but asked for again here, so a
    // missing one has to be handled a second time.
    AdCommon::IAdWindow* window = _c.windowManager ? _c.windowManager->LoadAdWindow() : nullptr;
    if (!window) {
        responseLevel(CloseReason::Error_InvalidTemplate,
                      AdData::ErrorForPlacement(response.AdType, response.PlacementName));
        return;
    }
    // Sent after the window check, so an ad that fails for want of a window is not counted as
    // seen.
    TrackImpression(response.ImpressionUrl);
    Dto::AdAnalyticsData analytics{response.AdType, response.AdCompanyId.value_or(""), response.AdUnitId.value_or("")};
    const std::string clickTrackUrl = response.ClickUrl;
    // An absent or empty redirect falls back to the click address. With click address A and
    // redirect B, A is tracked and B is opened; without a redirect both values are A, and
    // OpenAdUrl sends no separate tracking request.
    const std::string redirectUrl =
        response.RedirectUrl && !response.RedirectUrl->empty() ? *response.RedirectUrl : response.ClickUrl;
    _c.commonSettings->LogFormat(
        LogType::Log, "Quillfern.AdNetworkManager.ShowAdUnit: actual URLs for click tracking = {0} and redirect = {1}",
        {clickTrackUrl, redirectUrl});
    auto handler = std::make_shared<AdNetworkAdUnitHandler>(
        _c.commonSettings, _c.networkSettings, _c.windowManager, _c.analyticsHandler, _c.requestManager,
        AdNetworkAdUnitHandler::Show{response.PlacementName, response.IsRewardedAd, std::move(analytics), responseLevel,
                                     clickTrackUrl, redirectUrl, response.CustomCreativeId, response.IsCached,
                                     response.PlacementId, timer});
    // The window holds the handler by address: the manager keeps it until the next show.
    auto previous = std::exchange(_currentHandler, handler);
    // `previous` still owns the former handler during this call, so its address stays valid until
    // the window has taken the new one; it is let go when the method ends.
    window->Init(_c.commonSettings, _c.windowSettings, _c.resolutionProvider,
                 std::make_shared<const AdCommon::AdUnit>(response.AdUnit), handler.get(), _c.localizationManager.get(),
                 [timer](float prepareTime) {
                     // Recorded into the show's timer, so the prepare time is among the values
                     // OnClose collects for the watched event.
                     if (timer) timer->Record(Remote::RequestNames::VideoPrepareTime, prepareTime);
                 });
}

}  // namespace Quillfern::VelloranAdNetwork
