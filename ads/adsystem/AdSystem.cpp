/*
 * Decides whether an interstitial or a rewarded video may be shown, shows it through the ad
 * network or the in-house ad window, and tells the closed handlers. A show passes the feature and
 * readiness checks, stores its circumstances in an InterstitialShow or RewardedShow, and goes to
 * the network when that is enabled, otherwise to the window. When the network does not deliver,
 * the window is tried, and after that an interstitial from the fallback configuration. Callbacks
 * hold weak references, so the object must be owned by a shared_ptr for them to find it again.
 */
#include "ads/adsystem/AdSystem.h"

#include <algorithm>
#include <cstdio>

#include "ads/system/utils/AdSystemUtils.h"
#include "ads/window/AdUrls.h"

namespace Dozered::Ads {

using Quillfern::AdCommon::CloseReason;
using Quillfern::AdCommon::LogType;
using Quillfern::VelloranAdNetwork::AdData;
using AdSys::AdNetworkState;


// parts must not be null, because the logic and analytics members are built from its contents.
// They read the member _parts and not the parameter, which has been moved from, so _parts must
// stay declared ahead of them in the class. The network, the window manager and the opener may be
// null or empty; their users test for that.
AdSystem::AdSystem(std::shared_ptr<AdSys::AdSystemParts> parts,
                   std::shared_ptr<Quillfern::VelloranAdNetwork::IAdNetwork> adNetwork,
                   std::shared_ptr<IAdSystemWindowManager> windowManager, UrlOpener openUrl)
    : _parts(std::move(parts)),
      _adNetwork(std::move(adNetwork)),
      _windowManager(std::move(windowManager)),
      _openUrl(std::move(openUrl)),
      _interstitialLogic(_parts->commonSettings, _parts->systemSettings, _parts->globalStateManager,
                         _parts->runtimeStateHolder, _parts->resourceManager),
      _rewardedLogic(_parts->commonSettings, _parts->systemSettings, _parts->globalStateManager,
                     _parts->runtimeStateHolder, _parts->resourceManager),
      _analytics(_parts->commonSettings, _parts->systemSettings) {}

AdSystem::~AdSystem() {
    // Destroy releases the parts as well, so after it this is a second Release on the same object.
    if (_parts) _parts->Release();
}

bool AdSystem::IsOpenableUrl(const std::string& url) { return Quillfern::AdCommon::IsOpenableAdUrl(url); }

void AdSystem::Log(LogType type, std::string_view message) const { _parts->commonSettings->Log(type, message); }

void AdSystem::LogFormat(LogType type, std::string_view format, const Quillfern::AdCommon::FormatArgs& args) const {
    _parts->commonSettings->LogFormat(type, format, args);
}

// Derived facts

bool AdSystem::IsInternetReachable() const { return _parts->commonSettings->IsInternetReachable(); }

// A missing callback counts as switched on, the opposite of IsAdNetworkEnabled, where it counts as
// off.
bool AdSystem::IsFeatureEnabled() const {
    const auto& callback = _parts->systemSettings->GetIsFeatureEnabledCallback();
    return !callback || callback();
}

bool AdSystem::IsPlayerWhale() const {
    const auto& spent = _parts->systemSettings->GetTotalMoneySpentCallback();
    if (!spent) return false;
    const float whaleRevenue = CurrentConfig().WhaleRevenue;
    // A negative limit turns the whale rule off. The comparison is strict: with a limit of 100, a
    // player who spent exactly 100 is no whale, while one who spent 100.5 is. With a limit of 0
    // any spending is enough.
    return whaleRevenue >= 0 && spent() > whaleRevenue;
}

std::string AdSystem::PlayerPayingType() const {
    const auto& settings = *_parts->systemSettings;
    // Both callbacks are needed for an answer; with only one of them the player stays "unknown".
    // The whale test comes before the payer flag, so a big spender is reported as "whale" even if
    // the flag callback would say false.
    if (!settings.GetIsPlayerPayerCallback() || !settings.GetTotalMoneySpentCallback()) return "unknown";
    if (IsPlayerWhale()) return "whale";
    return settings.GetIsPlayerPayerCallback()() ? "paying" : "not_paying";
}

// True also guarantees that _adNetwork is set. IsReady and the two ShowAdNetwork methods rely on
// this and use the pointer without a test of their own, so they must be entered only after this
// check.
bool AdSystem::IsAdNetworkEnabled() const {
    const auto& callback = _parts->systemSettings->GetIsAdNetworkEnabledCallback();
    return callback && callback() && _adNetwork && _adNetwork->IsReadyToUse();
}

void AdSystem::TryFlushAdHistory() const {
    // The game time callback is called without a test and must be set. A new week clears the
    // weekly and the daily history, any other flush only the daily one. Callers run this before
    // they record a watch or compare a limit, so that counts of a past day do not mix with the
    // current one.
    _parts->globalStateManager->TryFlushAdHistory(_parts->systemSettings->GetGameTimeCallback()(), [this](bool newWeek) {
        if (newWeek) {
            _interstitialLogic.FlushWeeklyHistory();
            _rewardedLogic.FlushWeeklyHistory();
        }
        _interstitialLogic.FlushDailyHistory();
        _rewardedLogic.FlushDailyHistory();
    });
}

// Start and release

void AdSystem::Init() {
    // The program starts the parts when it builds them; a second start would run two runners.
    if (!_parts->IsStarted()) _parts->Start();
}

void AdSystem::Destroy() {
    // The windows go first, while the parts are still running, because the handlers given to them
    // work with the parts' settings and call back into this object.
    if (_windowManager) _windowManager->DestroyAllAdWindows();
    _parts->Release();
}

void AdSystem::LoadGlobalState(const std::string& json) { _parts->globalStateManager->LoadGlobalState(json); }

void AdSystem::LoadInterstitial() {
    // Either suffices: offline with the feature on, or online with it off, a due configuration is still asked for.
    if (!IsFeatureEnabled() && !IsInternetReachable()) return;
    // The configuration can arrive late. The weak reference neither keeps the parts alive until
    // then nor touches them once they are gone; such an answer is dropped.
    std::weak_ptr<AdSys::AdSystemParts> weak = _parts;
    _parts->resourceManager->TryLoadRemoteConfig([weak](const AdSys::Config::AdConfig& config) {
        if (auto parts = weak.lock()) parts->ApplyConfig(config, false);
    });
}

// Counts

int32_t AdSystem::TotalAdWatchedCount() const { return _parts->globalStateManager->State().TotalAdWatchedCount(); }

int32_t AdSystem::TotalAdInterstitialWatchedCount() const {
    return AdSys::History::SaturatingAdd(_interstitialLogic.InternalWatchCount(),
                                         _interstitialLogic.ThirdPartyWatchCount());
}

int32_t AdSystem::TotalAdRewardedWatchedCount() const {
    return AdSys::History::SaturatingAdd(_rewardedLogic.InternalWatchCount(), _rewardedLogic.ThirdPartyWatchCount());
}

// Leaves out the switch callback that IsAdNetworkEnabled asks, so this can be true while the
// network is turned off for showing ads.
bool AdSystem::IsAdNetworkReadyToUse() const { return _adNetwork && _adNetwork->IsReadyToUse(); }

bool AdSystem::IsAdNetworkServiceAvailable() const {
    return IsAdNetworkEnabled() && _adNetwork && _adNetwork->IsServiceAvailable(false);
}

// Closed events

int AdSystem::AddInterstitialAdClosedHandler(std::function<void()> handler) {
    // One counter numbers the handlers of both events, so an id is never handed out for both. It
    // must go back to the removal method of its own event; in the other one it matches nothing and
    // nothing is erased.
    _interstitialClosedHandlers.emplace(++_handlerIds, std::move(handler));
    return _handlerIds;
}

void AdSystem::RemoveInterstitialAdClosedHandler(int id) { _interstitialClosedHandlers.erase(id); }

int AdSystem::AddRewardedVideoClosedHandler(std::function<void(bool)> handler) {
    _rewardedClosedHandlers.emplace(++_handlerIds, std::move(handler));
    return _handlerIds;
}

void AdSystem::RemoveRewardedVideoClosedHandler(int id) { _rewardedClosedHandlers.erase(id); }

void AdSystem::FireInterstitialAdClosedEvent() {
    Log(LogType::Log, "Quillfern.AdSystem.FireInterstitialAdClosedEvent: called");
    // A copy: a subscriber may unsubscribe while it is told.
    const auto handlers = _interstitialClosedHandlers;
    // Because of the copy, a handler removed during this round is still called in it, and one
    // added now waits for the next event. An exception is logged and stays here, so the remaining
    // handlers are still told.
    for (const auto& [id, handler] : handlers) {
        try {
            if (handler) handler();
        } catch (...) {
            LogFormat(LogType::Error, "Quillfern.AdSystem.FireInterstitialAdClosedEvent: event handler exception = {0}",
                      {AdSys::Utils::DescribeException(std::current_exception())});
        }
    }
}

void AdSystem::FireRewardedClosedEvent(bool withReward) {
    Log(LogType::Log, "Quillfern.AdSystem.FireRewardedClosedEvent");
    // Copied for the same reason as in FireInterstitialAdClosedEvent: changing the map during the
    // loop could invalidate its iterator.
    const auto handlers = _rewardedClosedHandlers;
    for (const auto& [id, handler] : handlers) {
        try {
            if (handler) handler(withReward);
        } catch (...) {
            LogFormat(LogType::Error, "Quillfern.AdSystem.FireRewardedClosedEvent: event handler exception = {0}",
                      {AdSys::Utils::DescribeException(std::current_exception())});
        }
    }
}

// Readiness and turn

template <typename Logic>
bool AdSystem::IsReady(Logic& logic) const {
    if (!IsFeatureEnabled()) return false;
    // The flush must come before the limit test, or yesterday's watches could still block today's
    // first ad.
    TryFlushAdHistory();
    // Whales skip the watch limit. For other players a reached limit ends the check here, so the
    // ad network cannot make the ad ready either.
    if (!IsPlayerWhale() && logic.IsInternalAdWatchLimitReached()) return false;
    const bool found = logic.TryGetMatchingAds(false).has_value();
    if (!IsAdNetworkEnabled()) return found;
    const bool serviceAvailable = _adNetwork->IsServiceAvailable(false);
    // With the network enabled one source is enough: no matching configured ad but an available
    // service still gives true. TryShowLegacyRewardedVideo has to deal with that case when the
    // network then fails to deliver.
    return found || serviceAvailable;
}

bool AdSystem::IsInterstitialReady() const { return IsReady(_interstitialLogic); }

bool AdSystem::IsRewardedVideoReady() const { return IsReady(_rewardedLogic); }

// Tells whether this system, and not the mediated ads, should take the next show. Offline the
// answer is yes before whales or history are looked at; online, whales get yes at once and for the
// others the watch history decides.
template <typename Logic>
bool AdSystem::ShouldShowNext(Logic& logic, std::string_view offlineNote) const {
    if (!IsFeatureEnabled()) return false;
    if (!IsInternetReachable()) {
        Log(LogType::Log, offlineNote);
        return true;
    }
    return IsPlayerWhale() || logic.ShouldShowAdBasedOnHistory();
}

bool AdSystem::ShouldShowNextInterstitial() const {
    return ShouldShowNext(_interstitialLogic,
                          "Quillfern.AdSystem.ShouldShowNextInterstitial: next interstitial should use ad system "
                          "because no internet available");
}

bool AdSystem::ShouldShowNextRewardedVideo() const {
    return ShouldShowNext(_rewardedLogic,
                          "Quillfern.AdSystem.ShouldShowNextRewardedVideo: next rewarded video should use ad system "
                          "because no internet available");
}

// Names the first reason that applies, in the same order as ShouldShowNext tests them, so the
// reported state agrees with the turn. Offline with the feature off, for example, gives
// FEATURE_FLAG_DISABLED. A new rule in one of the two methods needs its place in the other. The
// last line is reached only when no rule gave this system the turn, and there the availability of
// mediated ads decides.
AdNetworkState AdSystem::GetAdNetworkState(bool historyTurn, bool isThirdPartyAdsAvailable) const {
    if (!IsFeatureEnabled()) return AdNetworkState::FEATURE_FLAG_DISABLED;
    if (!IsInternetReachable()) return AdNetworkState::NO_INTERNET_REACHABLE;
    if (IsPlayerWhale()) return AdNetworkState::PLAYER_IS_WHALE;
    if (historyTurn) return AdNetworkState::AD_NETWORK_TURN;
    return isThirdPartyAdsAvailable ? AdNetworkState::UNKNOWN : AdNetworkState::IRONSOURCE_UNAVAILABLE;
}

AdNetworkState AdSystem::GetInterstitialAdNetworkState(bool isThirdPartyAdsAvailable) const {
    // When one of these gates already determines the state, the history rule is not asked;
    // GetAdNetworkState would return before it used the answer.
    const bool gated = !IsFeatureEnabled() || !IsInternetReachable() || IsPlayerWhale();
    return GetAdNetworkState(!gated && _interstitialLogic.ShouldShowAdBasedOnHistory(), isThirdPartyAdsAvailable);
}

AdNetworkState AdSystem::GetRewardedVideoAdNetworkState(bool isThirdPartyAdsAvailable) const {
    const bool gated = !IsFeatureEnabled() || !IsInternetReachable() || IsPlayerWhale();
    return GetAdNetworkState(!gated && _rewardedLogic.ShouldShowAdBasedOnHistory(), isThirdPartyAdsAvailable);
}

// Interstitials

bool AdSystem::TryShowInterstitial(const std::string& placementName, bool trackInHistory,
                                   bool isThirdPartyAdsAvailable, const AdError* error) {
    // A show asked for from outside starts with the regular configuration and not as a replacement
    // for a rewarded video. The longer overload is also the way back in for the retries in
    // CloseInterstitialWindow and CloseRewardedWindow, which set those flags.
    return TryShowInterstitial(placementName, trackInHistory, isThirdPartyAdsAvailable, false, false, error);
}

bool AdSystem::TryShowInterstitial(const std::string& placementName, bool trackInHistory,
                                   bool isThirdPartyAdsAvailable, bool useFallbackConfig, bool asRewardedVideoFallback,
                                   const AdError* error) {
    if (!IsFeatureEnabled()) return false;
    if (!IsInterstitialReady()) {
        LogFormat(LogType::Error, "Quillfern.AdSystem.ShowInterstitial: interstitial for placement '{0}' is not ready",
                  {placementName});
        return false;
    }
    LogFormat(LogType::Log, "Quillfern.AdSystem.ShowInterstitial: placement = '{0}'", {placementName});
    // Turn and state are fixed here, before the show is recorded, because the close callback runs
    // later, when the history already holds this watch and the connection may have changed. The
    // error is copied for the same reason: the caller's pointer need not live that long.
    InterstitialShow show{placementName,
                          trackInHistory,
                          isThirdPartyAdsAvailable,
                          useFallbackConfig,
                          asRewardedVideoFallback,
                          ShouldShowNextInterstitial(),
                          GetInterstitialAdNetworkState(isThirdPartyAdsAvailable),
                          error ? std::optional<AdError>(*error) : std::nullopt};
    if (!IsAdNetworkEnabled()) return TryShowLegacyInterstitial(show);
    ShowAdNetworkInterstitial(show);
    // True means that the network was asked, not that an ad appeared. The outcome comes later
    // through a closed event.
    return true;
}

void AdSystem::ShowAdNetworkInterstitial(const InterstitialShow& show) {
    // Read once at the start, so that the recorded watch and the later analytics event agree even
    // if the connection changes while the ad runs.
    const bool isOfflineWatch = !IsInternetReachable();
    if (show.trackInHistory) {
        TryFlushAdHistory();
        // The id is empty because no configured ad unit takes part in a network show; only the
        // placement identifies it.
        _interstitialLogic.TrackAdWatched("", show.placementName, false, isOfflineWatch);
    }
    std::weak_ptr<AdSystem> weak = weak_from_this();
    _adNetwork->ShowInterstitialAd(show.placementName, [weak, show, isOfflineWatch](CloseReason reason,
                                                                                      const AdData& data) {
        auto self = weak.lock();
        if (!self) return;
        // These two reasons mean that the ad ran, so the show is reported and ended. Any other
        // reason leads on to the in-house window below.
        if (reason == CloseReason::Completed || reason == CloseReason::Cancelled) {
            self->SetupUserProperties();
            auto& logic = self->_interstitialLogic;
            // The counts are read at closing time and so include this show when it was recorded
            // above. They are looked up by the placement the network reports, while the closing
            // below uses the requested one.
            self->_analytics.SendAmplitudeAdNetworkInterstitialWatchEvent(
                data, logic.GetCurrentDayAdWatchCountByPlacement(data.PlacementName),
                logic.InternalCurrentDayWatchCount(), logic.InternalCurrentWeekWatchCount(), isOfflineWatch,
                show.isAdNetworkTurn, show.state, self->_adNetwork->ServiceKey(), show.error ? &*show.error : nullptr);
            // No in-house window was opened on this path, so none is released. A reward needs both
            // a completed ad and a show that replaces a rewarded video: cancelled, such a show
            // still fires the rewarded event, but without the reward.
            self->CloseInterstitialWindow(show.placementName, show.trackInHistory, show.isThirdPartyAdsAvailable, false,
                                          false, show.asRewardedVideoFallback,
                                          reason == CloseReason::Completed && show.asRewardedVideoFallback, false);
            return;
        }
        if (self->TryShowLegacyInterstitial(show)) return;
        // Closing with a loading error starts the retry from the fallback configuration. The chain
        // ends because the retry carries useFallbackConfig = true: if it fails here too,
        // CloseInterstitialWindow treats it as final and fires the event.
        self->CloseInterstitialWindow(show.placementName, show.trackInHistory, show.isThirdPartyAdsAvailable, true,
                                      show.useFallbackConfig, show.asRewardedVideoFallback, false, false);
    });
}

// Shows a configured ad unit in the in-house window. False means that nothing was shown and no
// event was fired, so the caller has to end the show or try something else.
bool AdSystem::TryShowLegacyInterstitial(const InterstitialShow& show) {
    IAdSystemWindow* window = _windowManager ? _windowManager->LoadAdWindow() : nullptr;
    if (!window) return false;
    auto unitState = _interstitialLogic.CreateAdUnitForPlacement(show.placementName, show.useFallbackConfig);
    if (!unitState) return false;
    const auto adUnit = CreateAdUnitFromState(*unitState);
    const bool isOfflineWatch = !IsInternetReachable();
    AdSys::Units::AdUnitInterstitialHandler::Show handlerShow{show.placementName,
                                                              show.trackInHistory,
                                                              show.isThirdPartyAdsAvailable,
                                                              show.useFallbackConfig,
                                                              show.asRewardedVideoFallback,
                                                              isOfflineWatch,
                                                              show.isAdNetworkTurn,
                                                              show.state,
                                                              show.error};
    // The handler shares the unit state, which keeps it alive while the window is open, but refers
    // to this object only weakly, so an open window does not prolong its life.
    window->Initialize(adUnit, std::make_shared<AdSys::Units::AdUnitInterstitialHandler>(
                                   _parts->commonSettings, weak_from_this(), unitState, handlerShow));
    // Recorded last, so that the early returns above do not count as watches. The unit's own id is
    // used here, unlike the empty one of a network show, which lets the counts by id grow.
    if (show.trackInHistory) {
        TryFlushAdHistory();
        _interstitialLogic.TrackAdWatched(unitState->Id(), show.placementName, false, isOfflineWatch);
    }
    return true;
}

Quillfern::AdCommon::AdUnit AdSystem::CreateAdUnitFromState(const AdSys::Units::IAdUnitState& state) {
    Quillfern::AdCommon::AdUnit unit;
    // Only interstitial states carry a picture, so for a rewarded state the cast gives null and
    // StaticAd stays unset.
    if (const auto* interstitial = dynamic_cast<const AdSys::Units::InterstitialAdUnitState*>(&state))
        if (interstitial->Sprite()) unit.StaticAd = Quillfern::AdCommon::StaticAdUnit{interstitial->Sprite()};
    if (!state.VideoUrl().empty() || state.VideoClip()) {
        // A built-in clip is named by its file.
        std::shared_ptr<const engine::video::VideoClip> clip;
        // The clip's name is the file name without folder and ending: "ads/intro.mp4" becomes the
        // clip "intro" with the full path kept beside it. Without a named clip the pointer stays
        // null and the video is given by its address alone.
        if (const auto& builtIn = state.VideoClip(); builtIn && !builtIn->name.empty())
            clip = std::make_shared<const engine::video::VideoClip>(engine::video::VideoClip{
                std::filesystem::path(builtIn->name).stem().string(), std::filesystem::path(builtIn->name)});
        unit.VideoAd = Quillfern::AdCommon::VideoAdUnit{state.VideoUrl(), std::move(clip)};
    }
    unit.Metadata = Quillfern::AdCommon::AppMetadata{state.AppTitle(), state.AppDescription(), state.AppIcon()};
    unit.EndCard = Quillfern::AdCommon::StaticAdUnit{};
    return unit;
}

void AdSystem::CloseInterstitialWindow(const std::string& placementName, bool trackInHistory,
                                       bool isThirdPartyAdsAvailable, bool loadingError, bool isFallbackConfigUsed,
                                       bool asRewardedVideoFallback, bool withVideoFallbackReward,
                                       bool releaseWindow) {
    LogFormat(LogType::Log,
              "Quillfern.AdSystem.CloseInterstitialWindow: placementName = '{0}', trackInHistory = {1}, loadingError = "
              "{2}, isFallbackConfigUsed = {3}, asRewardedVideoFallback = {4}, withVideoFallbackReward = {5}",
              {placementName, trackInHistory, loadingError, isFallbackConfigUsed, asRewardedVideoFallback,
               withVideoFallbackReward});
    // Only a loading error of the regular configuration, outside a rewarded fallback, leaves
    // something to try. In that case no event is fired yet, since the retry will fire it; firing
    // here as well would tell the handlers twice about one show.
    const bool isFinal = isFallbackConfigUsed || asRewardedVideoFallback || !loadingError;
    if (isFinal) {
        // A show that replaced a rewarded video must end with the rewarded event, because that is
        // the one its requester waits for.
        if (asRewardedVideoFallback)
            FireRewardedClosedEvent(withVideoFallbackReward);
        else
            FireInterstitialAdClosedEvent();
    }
    // The window is released before the retry below, which may load it again for the fallback ad.
    if (releaseWindow && _windowManager) _windowManager->ReleaseAdWindow();
    if (isFinal) return;
    Log(LogType::Warning, "Quillfern.AdSystem.CloseInterstitialWindow: try to show interstitial from fallback config");
    // If the retry cannot start, no later callback will close the show, so the event is fired at
    // once. The error is not passed on to the retry.
    if (!TryShowInterstitial(placementName, trackInHistory, isThirdPartyAdsAvailable, true, false, nullptr))
        FireInterstitialAdClosedEvent();
}

// Rewarded videos

bool AdSystem::TryShowRewardedVideo(const std::string& placementName, bool trackInHistory,
                                    bool isThirdPartyAdsAvailable, EventProperties eventProperties,
                                    const AdError* error) {
    if (!IsFeatureEnabled()) return false;
    if (!IsRewardedVideoReady()) {
        LogFormat(LogType::Error,
                  "Quillfern.AdSystem.TryShowRewardedVideo: rewarded video for placement '{0}' is not ready",
                  {placementName});
        return false;
    }
    LogFormat(LogType::Log, "Quillfern.AdSystem.TryShowRewardedVideo: placement = '{0}'", {placementName});
    RewardedShow show{placementName,
                      trackInHistory,
                      isThirdPartyAdsAvailable,
                      std::move(eventProperties),
                      ShouldShowNextRewardedVideo(),
                      GetRewardedVideoAdNetworkState(isThirdPartyAdsAvailable),
                      error ? std::optional<AdError>(*error) : std::nullopt};
    // No switch to an interstitial is asked for here: with the network off, IsRewardedVideoReady
    // was true only because a matching rewarded ad was found.
    if (!IsAdNetworkEnabled()) return TryShowLegacyRewardedVideo(show, false);
    ShowAdNetworkRewarded(show);
    return true;
}

void AdSystem::ShowAdNetworkRewarded(const RewardedShow& show) {
    if (show.trackInHistory) {
        TryFlushAdHistory();
        // Rewarded watches are recorded with the offline flag false whatever the connection, here
        // and in TryShowLegacyRewardedVideo.
        _rewardedLogic.TrackAdWatched("", show.placementName, false, false);
    }
    std::weak_ptr<AdSystem> weak = weak_from_this();
    _adNetwork->ShowRewardedAd(show.placementName, [weak, show](CloseReason reason, const AdData& data) {
        auto self = weak.lock();
        if (!self) return;
        if (reason == CloseReason::Completed || reason == CloseReason::Cancelled) {
            // The caller's properties are built when the ad closes, not when it was requested, so
            // they describe the game at that moment. The wrapper turns a missing or throwing
            // callback into empty properties, and the event is sent all the same.
            const AdSys::EventProperties custom = self->SafeEventPropertiesCallback(show.eventProperties)();
            self->SetupUserProperties();
            auto& logic = self->_rewardedLogic;
            self->_analytics.SendAmplitudeAdNetworkRewardedWatchEvent(
                data, logic.GetCurrentDayAdWatchCountByPlacement(data.PlacementName),
                logic.InternalCurrentDayWatchCount(), logic.InternalCurrentWeekWatchCount(), &custom,
                show.isAdNetworkTurn, show.state, self->_adNetwork->ServiceKey(), show.error ? &*show.error : nullptr);
            // Only a completed ad earns the reward; a cancelled one closes as a normal show
            // without it.
            self->CloseRewardedWindow(show.placementName, show.trackInHistory, show.isThirdPartyAdsAvailable,
                                      reason == CloseReason::Completed, false, false);
            return;
        }
        // The show may have passed the readiness check on the network's service alone, with no
        // rewarded ad configured to match, so here the switch to an interstitial is allowed.
        if (self->TryShowLegacyRewardedVideo(show, true)) return;
        self->CloseRewardedWindow(show.placementName, show.trackInHistory, show.isThirdPartyAdsAvailable, false, true,
                                  false);
    });
}

bool AdSystem::TryShowLegacyRewardedVideo(const RewardedShow& show, bool tryToUseInterstitialFallback) {
    IAdSystemWindow* window = _windowManager ? _windowManager->LoadAdWindow() : nullptr;
    if (!window) return false;
    if (tryToUseInterstitialFallback && !_rewardedLogic.TryGetMatchingAds(false)) {
        Log(LogType::Warning,
            "Quillfern.AdSystem.TryShowLegacyRewardedVideo: try to show interstitial from fallback config instead of "
            "missing rewarded video");
        // The two true values select the fallback configuration and mark the show as a rewarded
        // replacement, so its closing fires the rewarded event. The interstitial is recorded in
        // the interstitial history and not in the rewarded one.
        return TryShowLegacyInterstitial(InterstitialShow{show.placementName, show.trackInHistory,
                                                          show.isThirdPartyAdsAvailable, true, true,
                                                          show.isAdNetworkTurn, show.state, show.error});
    }
    auto unitState = _rewardedLogic.CreateAdUnitForPlacement(show.placementName, false);
    if (!unitState) return false;
    AdSys::Units::AdUnitRewardedHandler::Show handlerShow{show.placementName, show.trackInHistory,
                                                          show.isThirdPartyAdsAvailable, show.isAdNetworkTurn,
                                                          show.state, show.error};
    // The handler gets the wrapped callback and not its result, so the custom properties can still
    // be built late.
    window->Initialize(CreateAdUnitFromState(*unitState),
                       std::make_shared<AdSys::Units::AdUnitRewardedHandler>(
                           _parts->commonSettings, weak_from_this(), unitState,
                           SafeEventPropertiesCallback(show.eventProperties), handlerShow));
    if (show.trackInHistory) {
        TryFlushAdHistory();
        _rewardedLogic.TrackAdWatched(unitState->Id(), show.placementName, false, false);
    }
    return true;
}

AdSys::Units::AdUnitRewardedHandler::CustomDataFactory AdSystem::SafeEventPropertiesCallback(
    EventProperties function) const {
    auto common = _parts->commonSettings;
    // The lambda holds the common settings and the caller's function but not this object, so it
    // still works and logs if the ad system is gone when the window closes. EventProperties is the
    // callback's type, AdSys::EventProperties the data it returns.
    return [common, function = std::move(function)]() -> AdSys::EventProperties {
        common->Log(LogType::Log, "Quillfern.AdSystem.SafeEventPropertiesCallback: called");
        if (!function) return {};
        try {
            return function();
        } catch (...) {
            common->LogFormat(LogType::Error,
                              "Quillfern.AdSystem.SafeEventPropertiesCallback: event handler exception = {0}",
                              {AdSys::Utils::DescribeException(std::current_exception())});
            return {};
        }
    };
}

// Ends a rewarded show. Without a loading error the event is fired at once. With one it is held
// back until the fallback interstitial closes or cannot start, so the handlers hear of the show
// once. withReward matters only when there was no loading error.
void AdSystem::CloseRewardedWindow(const std::string& placementName, bool trackInHistory,
                                   bool isThirdPartyAdsAvailable, bool withReward, bool loadingError,
                                   bool releaseWindow) {
    LogFormat(LogType::Log,
              "Quillfern.AdSystem.CloseRewardedWindow: placementName = '{0}', trackInHistory = {1}, withReward = {2}, "
              "loadingError = {3}",
              {placementName, trackInHistory, withReward, loadingError});
    if (!loadingError) FireRewardedClosedEvent(withReward);
    // Comes ahead of the retry, which may need the window again.
    if (releaseWindow && _windowManager) _windowManager->ReleaseAdWindow();
    if (!loadingError) return;
    Log(LogType::Warning, "Quillfern.AdSystem.CloseRewardedWindow: try to show interstitial from fallback config");
    // The retry is flagged as a rewarded replacement, so completing the interstitial can still
    // earn the reward. If it does not start, the show ends here without one.
    if (!TryShowInterstitial(placementName, trackInHistory, isThirdPartyAdsAvailable, true, true, nullptr))
        FireRewardedClosedEvent(false);
}

// Force shows (debug)

void AdSystem::ForceShowInterstitial(const std::string& id) {
    const auto& configs = CurrentConfig().Interstitials;
    auto found = std::find_if(configs.begin(), configs.end(), [&](const auto& c) { return c.Id == id; });
    // An unknown id shows nothing. The feature switch, readiness, turn and watch limit are not
    // tested in this method, and nothing is recorded in the history.
    if (found == configs.end()) return;
    // Works on a copy, so the pointer passed on does not lead into the current configuration's
    // list. It is valid only until this method returns.
    const auto config = *found;
    auto unitState = _interstitialLogic.CreateAdUnitFromConfig(&config, "", false);
    IAdSystemWindow* window = _windowManager ? _windowManager->LoadAdWindow() : nullptr;
    if (!unitState || !window) return;
    window->Initialize(CreateAdUnitFromState(*unitState),
                       std::make_shared<AdSys::Units::AdUnitInterstitialHandler>(
                           _parts->commonSettings, weak_from_this(), unitState,
                           AdSys::Units::AdUnitInterstitialHandler::Show{}));
}

void AdSystem::ForceShowRewardedVideo(const std::string& id) {
    const auto& configs = CurrentConfig().RewardedVideos;
    auto found = std::find_if(configs.begin(), configs.end(), [&](const auto& c) { return c.Id == id; });
    if (found == configs.end()) return;
    const auto config = *found;
    // Follows the same steps as ForceShowInterstitial with the rewarded logic. The window is given
    // a callback that supplies no custom properties.
    auto unitState = _rewardedLogic.CreateAdUnitFromConfig(&config, "", false);
    IAdSystemWindow* window = _windowManager ? _windowManager->LoadAdWindow() : nullptr;
    if (!unitState || !window) return;
    window->Initialize(CreateAdUnitFromState(*unitState),
                       std::make_shared<AdSys::Units::AdUnitRewardedHandler>(
                           _parts->commonSettings, weak_from_this(), unitState,
                           [] { return AdSys::EventProperties{}; }, AdSys::Units::AdUnitRewardedHandler::Show{}));
}

// The ordinary untracked show: the same readiness checks, the ad network first when it is switched on.
void AdSystem::ForceShowAdNetworkInterstitialAd() { TryShowInterstitial("", false, false, nullptr); }

void AdSystem::ForceShowAdNetworkRewardedAd() {
    TryShowRewardedVideo("", false, false, [] { return AdSys::EventProperties{}; }, nullptr);
}

// Mediated ads

void AdSystem::TrackThirdPartyInterstitialWatched(const std::string& placementName) {
    TryFlushAdHistory();
    // The true marks a watch of a mediated ad, which the logic counts apart from the system's own
    // shows.
    _interstitialLogic.TrackAdWatched("", placementName, true, false);
}

void AdSystem::TrackThirdPartyRewardedWatched(const std::string& placementName) {
    TryFlushAdHistory();
    _rewardedLogic.TrackAdWatched("", placementName, true, false);
}

void AdSystem::MigrateUserProperties(int32_t adInterstitialWatched, int32_t adRewardedWatched, int32_t totalWatched) {
    _parts->globalStateManager->MigrateUserProperties(adInterstitialWatched, adRewardedWatched, totalWatched);
    // Must follow the migration, so that the user properties carry the migrated counts.
    SetupUserProperties();
}

void AdSystem::SendThirdPartyInterstitialWatchEvents(const std::string& placementName,
                                                     const ImpressionData& impressionData, const AdError* error) {
    // Sends events only and does not count the watch. TrackThirdPartyInterstitialWatched has to be
    // called first if the counts read below are to include this show.
    SetupUserProperties();
    _analytics.SendAmplitudeThirdPartyInterstitialWatchEvent(
        &impressionData, placementName, _interstitialLogic.GetCurrentDayAdWatchCountByPlacement(placementName), error);
    _analytics.SendAppsflyerWatchEvent("ad_interstitial_{0}", _interstitialLogic.ThirdPartyWatchCount());
}

void AdSystem::SendThirdPartyRewardedWatchEvents(const std::string& placementName,
                                                 const ImpressionData& impressionData, const AdError* error) {
    SetupUserProperties();
    _analytics.SendAmplitudeThirdPartyRewardedWatchEvent(
        &impressionData, placementName, _rewardedLogic.GetCurrentDayAdWatchCountByPlacement(placementName), error);
    // Takes the count of mediated rewarded videos alone, without the system's own, in contrast to
    // TotalAdRewardedWatchedCount.
    _analytics.SendAppsflyerWatchEvent("ad_rewarded_video_{0}", _rewardedLogic.ThirdPartyWatchCount());
}

// The ad network hears of purchases and the language only while it is switched on.
void AdSystem::RegisterIAP(double price) {
    if (IsAdNetworkEnabled() && _adNetwork) _adNetwork->RegisterIAP(price);
}

void AdSystem::RegisterDLC(const std::string& id) {
    if (IsAdNetworkEnabled() && _adNetwork) _adNetwork->RegisterDLC(id);
}

void AdSystem::OverrideLanguage(engine::SystemLanguage language) {
    if (IsAdNetworkEnabled() && _adNetwork) _adNetwork->OverrideLanguage(language);
}

// The handlers' side

float AdSystem::GetCloseInterstitialButtonShowDelay(bool isFallbackConfigUsed) const {
    // isFallbackConfigUsed must match the configuration the shown ad came from, or the button
    // would follow the delay of the other one.
    return ConfigFor(isFallbackConfigUsed).InterstitialRules.CloseButtonShowDelay;
}

float AdSystem::GetCloseRewardedVideoFallbackDelay(bool isFallbackConfigUsed) const {
    return ConfigFor(isFallbackConfigUsed).RewardedRules.FallbackShowDelay;
}

void AdSystem::ConsumeAdUnit(const AdSys::Units::IAdUnitState& adUnit) {
    Log(LogType::Log, "Quillfern.AdSystem.ConsumeAdUnit: called");
    // The link comes with downloaded data: only a web or store address is
    // handed to the platform's opener, never a file, a script or a shell.
    if (!IsOpenableUrl(adUnit.Url())) {
        LogFormat(LogType::Warning, "Quillfern.AdSystem.ConsumeAdUnit: link '{0}' is not opened", {adUnit.Url()});
        return;
    }
    // Without an opener a permitted link is passed over without a log entry.
    if (_openUrl) _openUrl(adUnit.Url());
}

void AdSystem::ChangeBackgroundSoundMute(bool isMuted) {
    LogFormat(LogType::Log, "Quillfern.AdSystem.ChangeBackgroundSoundMute: isMuted = {0}", {isMuted});
    if (const auto& mute = _parts->commonSettings->GetBackgroundMuteCallback()) mute(isMuted);
}

void AdSystem::SetupUserProperties() const {
    // Runs before each watch event sent from this class, so that the properties and the paying
    // type are current when the event goes out.
    _analytics.SetupUserProperties(_parts->globalStateManager->State(), PlayerPayingType());
}

void AdSystem::SendInterstitialAdClosedAnalyticsEvents(const AdSys::Units::IAdUnitState& unitState,
                                                       int32_t clickCount, bool loadingError, bool isOfflineWatch,
                                                       bool isAdNetworkTurn, AdNetworkState adNetworkState,
                                                       const AdError* error) {
    SetupUserProperties();
    // Clicks are reported as a flag, so one click and five look the same. The placement comes from
    // the unit state, and the day and week counts are read at closing time.
    _analytics.SendAmplitudeInternalInterstitialWatchEvent(
        unitState, clickCount > 0, _interstitialLogic.GetCurrentDayAdWatchCountByPlacement(unitState.Placement()),
        _interstitialLogic.InternalCurrentDayWatchCount(), _interstitialLogic.InternalCurrentWeekWatchCount(),
        loadingError, isOfflineWatch, isAdNetworkTurn, adNetworkState, error);
}

void AdSystem::SendRewardedClosedAnalyticsEvents(const AdSys::Units::IAdUnitState& unitState, int32_t clickCount,
                                                 const AdSys::EventProperties& customData, bool loadingError,
                                                 bool isAdNetworkTurn, AdNetworkState adNetworkState,
                                                 const AdError* error) {
    SetupUserProperties();
    // customData is taken by reference and passed on as a pointer, so the caller has to keep it
    // alive during this call.
    _analytics.SendAmplitudeInternalRewardedWatchEvent(
        unitState, clickCount > 0, _rewardedLogic.GetCurrentDayAdWatchCountByPlacement(unitState.Placement()),
        _rewardedLogic.InternalCurrentDayWatchCount(), _rewardedLogic.InternalCurrentWeekWatchCount(), &customData,
        loadingError, isAdNetworkTurn, adNetworkState, error);
}

// Debug snapshot

DebugContainer::AdUnitResourceState AdSystem::CollectResource(const std::string& fileName) const {
    DebugContainer::AdUnitResourceState resource;
    resource.FileName = fileName;
    resource.IsEmbedded = _parts->resourceManager->IsResourceEmbedded(fileName);
    const auto& states = _parts->runtimeStateHolder->State.RemoteResourceState;
    auto found = states.find(fileName);
    // A built-in file needs no download, and a file without a known state has nothing to tell. In
    // both cases IsDownloaded stays unset, which DescribeDebugInfo keeps apart from false.
    if (resource.IsEmbedded || found == states.end() || !found->second) return resource;
    const auto& state = *found->second;
    resource.IsDownloaded = state.Ready;
    if (state.Ready) return resource;
    // A running request wins over the error of an earlier attempt. With neither, the text shows
    // the download timer, for example "Download timer: 12.5".
    if (state.Request) {
        resource.RequestState = "In progress";
    } else if (!state.LatestError.empty()) {
        resource.RequestState = state.LatestError;
    } else {
        // Even the largest float, with 39 digits before the point, takes 57 characters together
        // with the label and fits.
        char text[64];
        std::snprintf(text, sizeof text, "Download timer: %.1f", static_cast<double>(state.DownloadTimer));
        resource.RequestState = text;
    }
    return resource;
}

// Adds an entry for each configured unit, whether it matches now or not, and marks the one that
// would be picked next. Serves both kinds of ad, as the two logics offer the same calls.
template <typename Logic, typename Configs>
void AdSystem::CollectAdUnits(Logic& logic, const Configs& configs, const char* type,
                              const std::unordered_map<std::string, bool>& validity, DebugContainer& info) {
    // Fresh lists: the snapshot leaves the rule logic's reused ones as they are.
    std::vector<typename Configs::value_type> matching;
    std::vector<int32_t> weights;
    logic.GetAllMatchingAds(matching, false);
    // The index is asked for only when something matches, since an empty list has no valid one.
    // next points into matching, which must not change while the loop below runs.
    const auto* next = matching.empty() ? nullptr : &matching[logic.GetLessWatchedAdIndex(matching, weights)];
    for (const auto& config : configs) {
        DebugContainer::AdUnitState unit;
        unit.Id = config.Id;
        unit.Type = type;
        if (auto found = validity.find(config.Id); found != validity.end()) unit.IsValid = found->second;
        // Compared by id, because matching holds its own copies and their addresses differ from
        // those in configs.
        unit.ShouldBeNext = next && next->Id == config.Id;
        unit.WatchCount = logic.GetCurrentDayAdWatchCountById(config.Id);
        std::vector<std::string> files;
        // Decided at compile time: a configuration type without an Image member skips this line,
        // and the template still compiles for it.
        if constexpr (requires { config.Image; }) files.push_back(config.Image);
        files.push_back(config.Video);
        for (const auto& file : files)
            if (!file.empty()) unit.Resources.push_back(CollectResource(file));
        info.AdUnits.push_back(std::move(unit));
    }
}

DebugContainer AdSystem::CollectDebugInfo() {
    DebugContainer info;
    const auto& holder = *_parts->runtimeStateHolder;
    info.IsFeatureEnabled = IsFeatureEnabled();
    info.ConfigType = holder.State.IsRemoteConfigLoaded ? "remote" : "local";
    info.ConfigVersion = holder.Config.Version;
    info.FallbackConfigVersion = holder.FallbackConfig.Version;
    // Validity is kept in a separate map for each kind, so the configuration list and the map
    // passed together must belong to the same kind.
    CollectAdUnits(_interstitialLogic, holder.Config.Interstitials, "interstitial", holder.State.InterstitialState,
                   info);
    CollectAdUnits(_rewardedLogic, holder.Config.RewardedVideos, "rewarded_video", holder.State.RewardedState, info);
    info.Limits.push_back({"Interstitial", _interstitialLogic.InternalCurrentDayWatchCount(),
                           _interstitialLogic.InternalCurrentWeekWatchCount()});
    info.Limits.push_back(
        {"Reward", _rewardedLogic.InternalCurrentDayWatchCount(), _rewardedLogic.InternalCurrentWeekWatchCount()});
    info.PlayerPayingType = PlayerPayingType();
    info.IsPlayerWhale = IsPlayerWhale();
    // Without the callback the field keeps its default, so the snapshot does not show whether the
    // amount is known.
    if (const auto& spent = _parts->systemSettings->GetTotalMoneySpentCallback()) info.PlayerTotalMoneySpent = spent();
    return info;
}

std::string DescribeDebugInfo(const DebugContainer& info) {
    // One line for the log, such as: feature on, remote configuration '12' (built-in '10'), player
    // paying, ad units: interstitial 'a' next watched 2 [a.png downloaded], limits: Interstitial 2
    // today 5 this week.
    std::string text = "feature " + std::string(info.IsFeatureEnabled ? "on" : "off") + ", " + info.ConfigType +
                       " configuration '" + info.ConfigVersion + "' (built-in '" + info.FallbackConfigVersion +
                       "'), player " + info.PlayerPayingType + ", ad units:";
    if (info.AdUnits.empty()) text += " none";
    for (const auto& unit : info.AdUnits) {
        text += " " + unit.Type + " '" + unit.Id + "'" + (unit.ShouldBeNext ? " next" : "") + " watched " +
                std::to_string(unit.WatchCount);
        // IsDownloaded has three outcomes: unset adds nothing, true adds "downloaded" and false
        // adds "missing", followed by the request state, as in [b.mp4 missing In progress].
        for (const auto& resource : unit.Resources)
            text += " [" + resource.FileName + (resource.IsEmbedded ? " built-in" : "") +
                    (resource.IsDownloaded ? (*resource.IsDownloaded ? " downloaded" : " missing") : "") +
                    (resource.RequestState.empty() ? "" : " " + resource.RequestState) + "]";
    }
    text += ", limits:";
    for (const auto& limit : info.Limits)
        text += " " + limit.Type + " " + std::to_string(limit.CurrentDayWatched) + " today " +
                std::to_string(limit.CurrentWeekWatched) + " this week";
    return text;
}

}  // namespace Dozered::Ads
