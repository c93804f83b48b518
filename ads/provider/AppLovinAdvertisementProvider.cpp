/*
 * Runs ads through the AppLovin mediation SDK and gives each accepted full-screen show at most one
 * outcome. The Listener moves reports from the SDK's thread to the main thread; interstitial and
 * rewarded reports then wait in a queue that Update empties frame by frame, while banner reports
 * are handled on arrival. ShowAd opens the active context, FinishActiveAd settles its result and
 * ResetActiveAd frees the slot for the next show. Init registers Update only once the SDK is up,
 * and Destroy is final.
 */
#include "ads/provider/AppLovinAdvertisementProvider.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "analytics/client/AppsflyerWrapper.h"
#include "analytics/client/GameAnalytics.h"
#include "analytics/platform/FirebaseAnalyticsWrapper.h"
#include "core/context/ConfigSettings.h"
#include "core/context/Configs.h"
#include "core/events/AdEvents.h"
#include "ads/provider/AdvertisementWatched.h"
#include "engine/async/DispatchEpoch.h"
#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/Waits.h"
#include "engine/core/Engine.h"
#include "foundation/engine/EngineContext.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "foundation/util/ApplicationUtils.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Ads {

using platform::ads::AdFormat;
using platform::ads::AdInfo;
using platform::ads::ErrorInfo;
using platform::ads::SdkConfiguration;
using QF::Utils::Logger::Log;

// ---- history --------------------------------------------------------------

void CallbackHistoryBuffer::AddLog(std::string entry) {
    // The oldest entry makes room for the new one, so the history stays within MaxSize however
    // long the session lasts.
    if (_entries.size() >= MaxSize) _entries.pop_front();
    _entries.push_back(std::move(entry));
}

std::string CallbackHistoryBuffer::GetHistory() const {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    char stamp[32] = {};
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::string text;
    for (const auto& entry : _entries) text += "[" + entry + ". Call time: " + stamp + "]\n";
    return text;
}

// ---- the SDK's reports, moved to the main thread ---------------------------

// Runs on the SDK's thread: every report only posts its handling to the main
// thread, where it joins the provider's queue (the hidden reports after a delay).
class AppLovinAdvertisementProvider::Listener final : public platform::ads::IMediationListener {
public:
    // The owner is a plain pointer that is touched only on the main thread, after the weak token
    // has shown that the provider still stands.
    Listener(AppLovinAdvertisementProvider* owner, std::weak_ptr<int> alive, uint64_t epoch)
        : _owner(owner), _alive(std::move(alive)), _epoch(epoch) {}

    void OnSdkInitialized(const SdkConfiguration& configuration) override {
        // Posted without the queue on purpose: Init registers the frame step that empties the
        // queue only after this has run, so a queued report would hold Init up for good. The
        // configuration is captured by value, because the SDK's reference need not outlive the
        // call.
        Post([configuration](AppLovinAdvertisementProvider& p) { p.OnSdkInitialized(configuration); });
    }
    // The banner's reports skip the queue: they are handled as they reach the main thread.
    void OnAdLoaded(AdFormat format, const AdInfo&) override {
        if (format == AdFormat::Banner) {
            Post([](AppLovinAdvertisementProvider& p) { p.OnBannerLoaded(); });
            return;
        }
        Queue(format, 0, [](AppLovinAdvertisementProvider& p, AdType kind) { p.OnLoaded(kind); });
    }
    void OnAdLoadFailed(AdFormat format, const ErrorInfo& error) override {
        if (format == AdFormat::Banner) {
            Post([error](AppLovinAdvertisementProvider& p) { p.OnBannerLoadFailed(error); });
            return;
        }
        Queue(format, 0, [](AppLovinAdvertisementProvider& p, AdType kind) { p.OnLoadFailed(kind); });
    }
    void OnAdDisplayed(AdFormat format, const AdInfo&) override {
        // An interstitial succeeds as soon as it is on screen. A rewarded video succeeds only
        // through OnRewardReceived, so its display report is not used.
        if (format != AdFormat::Interstitial) return;
        Queue(format, 0, [](AppLovinAdvertisementProvider& p, AdType kind) {
            if (p.DropReportOfClearedShow(kind, "OnInterstitialDisplayed")) return;
            // The context stays in place after this finish, so another show is refused until the
            // hidden report resets it.
            p._callbackHistoryBuffer.AddLog("OnInterstitialDisplayed");
            p.FinishActiveAd(true);
        });
    }
    void OnAdDisplayFailed(AdFormat format, const ErrorInfo& error, const AdInfo&) override {
        Queue(format, 0, [error](AppLovinAdvertisementProvider& p, AdType kind) {
            AdError failure(error.Code, error.Message);
            if (p.DropReportOfClearedShow(kind, kind == AdType::Interstitial ? "OnInterstitialDisplayFailed"
                                                                             : "OnRewardedAdDisplayFailed")) {
                // The cleared show ended here: no close follows, so its unit is loaded again now.
                p.ClearedShow(kind) = false;
                (kind == AdType::Interstitial ? p._interstitialLoadError : p._rewardedLoadError) = failure;
                if (kind == AdType::Interstitial) p.LoadInterstitial();
                else p._sdk->LoadAd(AdFormat::Rewarded, p.UnitOf(AdType::RewardedVideo));
                return;
            }
            if (kind == AdType::Interstitial) {
                p._callbackHistoryBuffer.AddLog("OnInterstitialDisplayFailed");
                // The error is stored before the callback runs, and the reset comes after
                // FinishActiveAd, which needs the context to find that callback.
                p._interstitialLoadError = failure;
                p.FinishActiveAd(false);
                p.ResetActiveAd();
                p.LoadInterstitial();
            } else {
                p._callbackHistoryBuffer.AddLog("OnRewardedAdDisplayFailed");
                p._rewardedLoadError = failure;
                p.FinishActiveAd(false);
                // Finished ads are let go at once, so that the next show is not refused.
                p.ResetActiveAd();
                p._sdk->LoadAd(AdFormat::Rewarded, p.UnitOf(AdType::RewardedVideo));
            }
        });
    }
    void OnAdHidden(AdFormat format, const AdInfo&) override {
        // The delay lets a reward that is reported shortly after the close be handled first.
        // Without it the close would settle the video as failed, and the reward, coming second,
        // would be logged as a conflicting result and change nothing.
        Queue(format, HiddenReportDelaySeconds, [](AppLovinAdvertisementProvider& p, AdType kind) {
            if (p.DropReportOfClearedShow(kind, kind == AdType::Interstitial ? "OnInterstitialHidden" : "OnRewardedAdHidden")) {
                // The cleared show is over; the ad in progress now (if any) is a later one and stays.
                p.ClearedShow(kind) = false;
                if (kind == AdType::Interstitial) p.LoadInterstitial();
                else p._sdk->LoadAd(AdFormat::Rewarded, p.UnitOf(AdType::RewardedVideo));
                return;
            }
            if (kind == AdType::Interstitial) {
                p._callbackHistoryBuffer.AddLog("OnInterstitialHidden");
                // No finish here: the display report, or a failed display, has already settled an
                // interstitial. The close only frees the slot and loads the next ad.
                p.ResetActiveAd();
                p.LoadInterstitial();
            } else {
                p._callbackHistoryBuffer.AddLog("OnRewardedAdHidden");
                // Still unfinished at the close means that no reward came, so the caller hears
                // false. A video that was rewarded is already finished and is left as it is, which
                // avoids a false report of two different results.
                if (p._activeAdContext && !p._activeAdContext->IsFinished) p.FinishActiveAd(false);
                p.ResetActiveAd();
                p._sdk->LoadAd(AdFormat::Rewarded, p.UnitOf(AdType::RewardedVideo));
            }
        });
    }
    void OnAdRevenuePaid(AdFormat format, const AdInfo& info) override {
        if (format == AdFormat::Banner) {
            Post([info](AppLovinAdvertisementProvider& p) { p.OnImpression(AdType::Banner, info); });
            return;
        }
        Queue(format, 0, [info](AppLovinAdvertisementProvider& p, AdType kind) {
            p._callbackHistoryBuffer.AddLog(kind == AdType::Interstitial ? "OnInterstitialRevenuePaid"
                                                                         : "OnRewardedAdRevenuePaid");
            p.OnImpression(kind, info);
        });
    }
    void OnRewardReceived(const AdInfo&) override {
        Queue(AdFormat::Rewarded, 0, [](AppLovinAdvertisementProvider& p, AdType kind) {
            if (p.DropReportOfClearedShow(kind, "OnRewardedAdReceivedReward")) return;
            p._callbackHistoryBuffer.AddLog("OnRewardedAdReceivedReward");
            // Settles the show while the video may still be on screen; the slot is freed only by
            // the hidden report.
            p.FinishActiveAd(true);
        });
    }

private:
    void Post(std::function<void(AppLovinAdvertisementProvider&)> step) {
        engine::PostInEpoch(
            [owner = _owner, alive = _alive, step = std::move(step)] {
                // Tested when the step runs, not when it is posted: a Destroy in between replaces
                // the token, and the step is dropped without touching the owner.
                if (!alive.expired()) step(*owner);
            },
            _epoch);
    }
    void Queue(AdFormat format, float delay, std::function<void(AppLovinAdvertisementProvider&, AdType)> step) {
        const auto kind = KindOf(format);
        // Formats without a kind, the banner among them, are dropped here. This is why a banner's
        // failure to display has no effect.
        if (!kind) return;
        Post([kind = *kind, delay, step = std::move(step)](AppLovinAdvertisementProvider& p) {
            // The reference to the provider can be kept in the action because the queue is a
            // member of that same provider and goes with it.
            p.Enqueue([&p, kind, step] { step(p, kind); }, delay);
        });
    }

    AppLovinAdvertisementProvider* _owner;
    std::weak_ptr<int> _alive;
    uint64_t _epoch;
};

// ---- the provider ---------------------------------------------------------

AppLovinAdvertisementProvider::AppLovinAdvertisementProvider()
    : AppLovinAdvertisementProvider(platform::ads::MediationSdk::Shared()) {}

AppLovinAdvertisementProvider::AppLovinAdvertisementProvider(std::shared_ptr<platform::ads::IMediationSdk> sdk)
    : _sdk(std::move(sdk)), _alive(std::make_shared<int>(0)) {
    // Made once and kept, because Destroy must remove the same callback that Init registered.
    // Without a running engine the step counts 0 seconds: reports without a delay still run, but
    // timers and delays stand still.
    _frameStep = QF::Utils::CallbackHub::Callback([this] {
        const engine::Engine* running = engine::Engine::TryCurrent();
        Update(running ? running->Time().unscaledDeltaTime : 0.0f);
    });
}

AppLovinAdvertisementProvider::~AppLovinAdvertisementProvider() { Destroy(); }

std::optional<AdType> AppLovinAdvertisementProvider::KindOf(AdFormat format) {
    // The banner has no kind here since it takes no part in the queue, the show slot or the retry
    // timers.
    if (format == AdFormat::Interstitial) return AdType::Interstitial;
    if (format == AdFormat::Rewarded) return AdType::RewardedVideo;
    return std::nullopt;
}

std::string AppLovinAdvertisementProvider::UnitOf(AdType kind) const {
    // The unit is looked up in the current settings at each call. A kind other than the first two
    // gets the banner's unit, so callers check the kind beforehand.
    const auto& settings = Context::Configs::Current();
    if (kind == AdType::RewardedVideo) return settings.ApplovinRewardVideoToken;
    if (kind == AdType::Interstitial) return settings.ApplovinInterstitialToken;
    return settings.ApplovinBannerToken;
}

void AppLovinAdvertisementProvider::LogException(const std::string& message) const {
    Log::TraceError(DarividIvuDov::Ads, "AppLovinException: " + message + "\n" + _callbackHistoryBuffer.GetHistory());
}

engine::Task<> AppLovinAdvertisementProvider::Init() {
    // Outside play, and after Destroy, the task ends at once with nothing started.
    if (!QF::Utils::ApplicationUtils::IsPlaying(true) || _destroyed) co_return;
    // One listener serves repeated calls. It is set before Initialize, so the report that the SDK
    // is ready cannot be missed.
    if (!_listener) {
        _listener = std::make_shared<Listener>(this, _alive, engine::DispatchEpoch());
        _sdk->SetListener(_listener);
    }
    // An SDK that is already up is taken as ready from its configuration, without waiting for a
    // report of its start.
    if (_sdk->IsInitialized()) {
        OnSdkInitialized(_sdk->Configuration());
    } else {
        _sdk->SetVerboseLogging(!Context::Configs::IsProd());
        _sdk->Initialize();
    }
    // The provider may be destroyed while the task waits. The token is held weakly by the task
    // itself and tested before any member, both in the wait and after it.
    auto alive = std::weak_ptr<int>(_alive);
    auto ready = engine::WaitUntil([this, alive] { return alive.expired() || _isInitialized || _destroyed; });
    co_await ready;
    if (alive.expired() || _destroyed) co_return;
    // Reports queued before this point stay in the queue and run from the first frame step on.
    if (!_frameStepRegistered) {
        QF::Utils::EngineContext::AddUpdateCallbackSafe(_frameStep);
        _frameStepRegistered = true;
    }
}

// The consent is the privacy flow's to give: the provider never sets one itself.
void AppLovinAdvertisementProvider::OnSdkInitialized(const SdkConfiguration& configuration) {
    // Both Init and the SDK's report can lead here; the first one counts, so the opening loads are
    // asked for once.
    if (_isInitialized || _destroyed) return;
    _sdk->LoadAd(AdFormat::Interstitial, UnitOf(AdType::Interstitial));
    _sdk->LoadAd(AdFormat::Rewarded, UnitOf(AdType::RewardedVideo));
    IsGdpr = configuration.ConsentFlowGdpr;
    if (!_sdk->IsUserConsentSet())
        Log::Trace(DarividIvuDov::Ads, "AppLovinAdvertisementProvider: no consent given yet; waiting for the privacy flow");
    // Ends the wait in Init and opens CanShowAd. Missing consent is only logged and does not hold
    // this back.
    _isInitialized = true;
}

void AppLovinAdvertisementProvider::Destroy() {
    if (_listener) {
        _sdk->SetListener(nullptr);  // waits for a report in progress
        _listener.reset();
    }
    if (_frameStepRegistered) {
        QF::Utils::EngineContext::RemoveUpdateCallbackSafe(_frameStep);
        _frameStepRegistered = false;
    }
    _alive = std::make_shared<int>(0);  // reports already posted are dropped
    _mainThreadActions.clear();
    _clearedInterstitialShow = false;
    _clearedRewardedShow = false;
    _isInitialized = false;
    // Makes the end final: Init, LoadInterstitial and TryLoadBanner do nothing from here on, and
    // an Init still waiting wakes up and ends.
    _destroyed = true;
}

void AppLovinAdvertisementProvider::ClearState() {
    _callbackHistoryBuffer.AddLog("CleanState");
    // A show the SDK still has (not one that failed to display, which reports
    // nothing more) goes on without its owner: what it reports later is its own.
    if (_activeAdContext && _isShowingAd && !(_activeAdContext->IsFinished && !_activeAdContext->Success))
        ClearedShow(_activeAdContext->Type) = true;
    // Comes after the flag above, which is read from the context. For a displayed interstitial,
    // finished with success, the flag is set, and its later hidden report is dropped but still
    // loads the next ad. The finish callback of an unfinished show is let go without being called.
    ResetActiveAd();
    // Pending retries are cancelled as well; the next failed load starts again from the shortest
    // wait.
    _interstitialRetryAttempt = 0;
    _rewardedRetryAttempt = 0;
    _interstitialRetryTimer.reset();
    _rewardedRetryTimer.reset();
}

void AppLovinAdvertisementProvider::LoadInterstitial() {
    if (_destroyed) return;
    _sdk->LoadAd(AdFormat::Interstitial, UnitOf(AdType::Interstitial));
}

bool AppLovinAdvertisementProvider::CanShowAd(AdType adType, const std::string&) const {
    // Nothing is offered before the start has been handled, even if the SDK already holds an ad.
    if (!_isInitialized) return false;
    switch (adType) {
        case AdType::RewardedVideo:
            return _sdk->IsAdReady(AdFormat::Rewarded, UnitOf(adType));
        case AdType::Interstitial:
            return _sdk->IsAdReady(AdFormat::Interstitial, UnitOf(adType));
        case AdType::Banner:
            // True before the banner has loaded, because ShowAd then notes the wish and
            // OnBannerLoaded fulfils it.
            return true;
        default:
            return false;
    }
}

void AppLovinAdvertisementProvider::ShowAd(AdType adType, AdFinishCallback onFinish, const std::string& source,
                                           const Core::Rewards::RewardItemList&) {
    const std::string kindName = ::Dozered::Common::AdTypeFactory::ConvertToString(adType);
    // A refusal is answered at once, with the caller's own source, and leaves a show in progress
    // untouched.
    if (!CanShowAd(adType, source)) {
        Log::TraceError(DarividIvuDov::Ads, "Can't show ad '" + kindName + "'");
        if (onFinish) onFinish(source, false);
        return;
    }
    _callbackHistoryBuffer.AddLog("ShowAd. AdType: " + kindName + ". Source: " + source);
    // A banner opens no context: it can come on beside a full-screen ad, and its callback is not
    // called.
    if (adType == AdType::Banner) {
        // Asked for before it loaded, the banner comes on screen as soon as it has.
        _isBannerNeedToBeVisible = true;
        if (_loadState == BannerLoadState::Loaded) ShowLoadedBanner();
        return;
    }
    // A finished show still counts here until ResetActiveAd. An interstitial on screen has already
    // reported success, yet a second show is refused until it is hidden.
    if (_activeAdContext) {
        Log::TraceError(DarividIvuDov::Ads, "Can't start new ad. Active ad context is not null");
        if (onFinish) onFinish(source, false);
        return;
    }
    // Revenue data left from an earlier ad must not go out with the watch event of this one.
    _lastImpressionData.clear();
    _callbackHistoryBuffer.AddLog("Created context");
    // Opened before the last readiness check, so that a failure there can go through
    // FinishActiveAd like any other.
    _activeAdContext = std::make_unique<ActiveAdContext>(ActiveAdContext{adType, source, std::move(onFinish)});
    const AdFormat format = adType == AdType::Interstitial ? AdFormat::Interstitial : AdFormat::Rewarded;
    if (adType != AdType::Interstitial && adType != AdType::RewardedVideo) {
        _callbackHistoryBuffer.AddLog("ShowAd.Unknown type");
        auto finish = _activeAdContext->OnFinish;
        ResetActiveAd();
        if (finish) finish(source, false);
        return;
    }
    // An interstitial's surprises are reported with the history; a rewarded video's as plain errors.
    const bool interstitial = adType == AdType::Interstitial;
    if (_isShowingAd) {
        if (interstitial) LogException("Ad is already showing");
        else Log::TraceError(DarividIvuDov::Ads, "Ad is already showing");
    }
    if (!_sdk->IsAdReady(format, UnitOf(adType))) {
        // The unit went away between the check and the show: report it and let the ad go,
        // so that its caller hears of it and the next show is not refused.
        if (interstitial) LogException("Interstitial ad is not ready to be shown");
        else Log::TraceError(DarividIvuDov::Ads, "Rewarded ad is not ready to be shown");
        FinishActiveAd(false);
        ResetActiveAd();
        return;
    }
    // The SDK shows one ad of a kind at a time: a cleared show of this kind has ended.
    ClearedShow(adType) = false;
    // Tells ClearState that the SDK holds the ad and may still report on it. Set before the SDK is
    // called, so a report cannot find it unset.
    _isShowingAd = true;
    _sdk->ShowAd(format, UnitOf(adType));
}

// The outcome of the show in progress, given once: its watch event for a
// success, then its finish callback.
void AppLovinAdvertisementProvider::FinishActiveAd(bool success) {
    _callbackHistoryBuffer.AddLog("OnActiveAdvertisementFinished");
    // A result without a show is logged with the history and otherwise ignored; there is no
    // callback to answer.
    if (!_activeAdContext) {
        LogException("OnActiveAdvertisementFinished: Active ad context is null. History: ");
        return;
    }
    auto& context = *_activeAdContext;
    // The first result stands. A repeat of the same one is silent, a different one is logged, and
    // neither fires the event or the callback again. With true settled first, a later false only
    // adds a log entry.
    if (context.IsFinished) {
        if (context.Success != success)
            LogException(std::string("OnActiveAdvertisementFinished: Active ad context is already finished with different "
                                     "result: success '") +
                         (context.Success ? "True" : "False") + "', new success '" + (success ? "True" : "False") + "'");
        return;
    }
    // Set before the event and the callback go out, so that a finish raised from inside either of
    // them stops at the check above.
    context.IsFinished = true;
    context.Success = success;
    if (success) {
        const AdError* error = context.Type == AdType::RewardedVideo ? RewardedVideoLoadError()
                               : context.Type == AdType::Interstitial ? InterstitialLoadError()
                                                                      : nullptr;
        ::Dozered::Events::AdvertisementWatched watched;
        watched.Source = context.Source;
        watched.PlacementType = context.Type;
        // A copy, as the original is cleared below. It holds what a revenue report handled before
        // this finish left there and is empty when none came; a later one misses the event.
        watched.ImpressionData = std::make_shared<const std::map<std::string, std::any>>(_lastImpressionData);
        watched.IsInternal = false;
        watched.Error = error;
        QF::Events::EventManager::Fire(std::move(watched));
    }
    _lastImpressionData.clear();
    // The callback may start the next ad; it sees this one finished.
    auto onFinish = context.OnFinish;
    const std::string source = context.Source;
    if (onFinish) onFinish(source, success);
}

bool AppLovinAdvertisementProvider::DropReportOfClearedShow(AdType kind, const std::string& report) {
    // Drops a report only when a show of its kind was cleared and no ad of that kind is active.
    // With a rewarded video cleared and an interstitial now on screen, the video's close is
    // dropped while the interstitial's own reports pass. The caller takes the flag down when the
    // report is the show's last.
    if (!ClearedShow(kind) || (_activeAdContext && _activeAdContext->Type == kind)) return false;
    _callbackHistoryBuffer.AddLog(report + " of a cleared show, dropped");
    return true;
}

void AppLovinAdvertisementProvider::ResetActiveAd() {
    // May be called without a context, which is logged as "null". It calls no finish callback:
    // where the caller must hear a result, FinishActiveAd has to come first.
    const std::string source = _activeAdContext ? _activeAdContext->Source : std::string("null");
    const std::string kind =
        _activeAdContext ? ::Dozered::Common::AdTypeFactory::ConvertToString(_activeAdContext->Type) : std::string("null");
    _callbackHistoryBuffer.AddLog("ResetActiveAd. Active ad context: Source:[" + source + "], AdType:[" + kind + "]");
    _activeAdContext.reset();
    _isShowingAd = false;
    _lastImpressionData.clear();
}

void AppLovinAdvertisementProvider::OnLoaded(AdType kind) {
    if (kind == AdType::Interstitial) {
        // A loaded ad ends the run of failures: the waiting retry is cancelled, the next failure
        // starts from the shortest wait, and the error kept from a failed display is forgotten.
        _interstitialRetryAttempt = 0;
        _interstitialRetryTimer.reset();
        _interstitialLoadError.reset();
    } else {
        _rewardedRetryAttempt = 0;
        _rewardedRetryTimer.reset();
        _rewardedLoadError.reset();
    }
}

void AppLovinAdvertisementProvider::OnLoadFailed(AdType kind) {
    auto& attempt = kind == AdType::Interstitial ? _interstitialRetryAttempt : _rewardedRetryAttempt;
    auto& timer = kind == AdType::Interstitial ? _interstitialRetryTimer : _rewardedRetryTimer;
    // The wait doubles with each failure in a row and stops growing at the sixth: 2, 4, 8, 16, 32,
    // 64, then 64 seconds each time. The counter stops at its maximum instead of overflowing. A
    // new failure replaces the timer, so at most one retry per kind is pending.
    if (attempt < INT32_MAX) ++attempt;
    timer = static_cast<float>(std::pow(2.0, std::min(6, attempt)));
}

void AppLovinAdvertisementProvider::OnImpression(AdType kind, const AdInfo& info) {
    // The revenue goes to both analytics services at once for each kind, whatever becomes of the
    // show or its watch event.
    const std::string country = _sdk->Configuration().CountryCode;
    std::map<std::string, std::any> data{
        {"adUnit", info.AdUnitIdentifier},   {"adFormat", info.AdFormat},
        {"ad_network", info.NetworkName},    {"country", country},
        {"placement", info.Placement},       {"adNetwork_placement", info.NetworkPlacement},
        {"revenue", info.Revenue},           {"precision", info.RevenuePrecision},
        {"dspName", info.DspName},           {"creative_id", info.CreativeIdentifier}};
    using ::Dozered::Analytics::FirebaseAnalyticsParameter;
    ::Dozered::Analytics::FirebaseAnalyticsWrapper::LogEvent(
        "ad_impression", {FirebaseAnalyticsParameter("ad_platform", std::string("appLovin")),
                          FirebaseAnalyticsParameter("ad_source", info.NetworkName),
                          FirebaseAnalyticsParameter("ad_unit_name", info.AdUnitIdentifier),
                          FirebaseAnalyticsParameter("ad_format", info.AdFormat),
                          FirebaseAnalyticsParameter("currency", std::string("USD")),
                          FirebaseAnalyticsParameter("value", info.Revenue)});
    ::Dozered::Analytics::AppsflyerWrapper::LogAdRevenue(info.NetworkName, info.Revenue, info.AdUnitIdentifier, info.AdFormat,
                                                         info.Placement, std::string());
    if (kind != AdType::Banner) {
        // Goes with the watch event of the ad in progress, when that has not finished yet.
        _lastImpressionData = std::move(data);
        return;
    }
    ::Dozered::Events::AdvertisementWatched watched;
    // A banner has no context and no finish, so each revenue report is itself the watch event,
    // under a fixed source.
    watched.Source = "banner";
    watched.PlacementType = AdType::Banner;
    watched.ImpressionData = std::make_shared<const std::map<std::string, std::any>>(std::move(data));
    watched.IsInternal = false;
    watched.Error = nullptr;
    QF::Events::EventManager::Fire(std::move(watched));
}

void AppLovinAdvertisementProvider::Enqueue(std::function<void()> action, float delaySeconds) {
    // The delay is counted down by Update and not by a clock: 0 means the next frame step, and
    // nothing runs before Init has registered that step.
    _mainThreadActions.push_back(Pending{delaySeconds, std::move(action)});
}

void AppLovinAdvertisementProvider::Update(float deltaSeconds) {
    // The retry timers first, then the due SDK reports in arrival order. The
    // waits count real time, so that an ad shown while the game is paused
    // still reports its close.
    auto tick = [&](std::optional<float>& timer, AdFormat format, AdType kind) {
        // An empty timer means that no retry is pending. A 2 second timer with frames of half a
        // second reaches 0 on the fourth and loads then. It is emptied before the load, so one
        // failure leads to one retry.
        if (!timer) return;
        *timer -= deltaSeconds;
        if (*timer > 0) return;
        timer.reset();
        _sdk->LoadAd(format, UnitOf(kind));
    };
    tick(_interstitialRetryTimer, AdFormat::Interstitial, AdType::Interstitial);
    tick(_rewardedRetryTimer, AdFormat::Rewarded, AdType::RewardedVideo);
    // A report may queue more: those wait for the next frame.
    for (auto& pending : _mainThreadActions)
        if (pending.delay > 0) pending.delay -= deltaSeconds;
    // Split before anything runs, so that actions work on a local list and may add to the queue or
    // clear it. A delay of 0.5 with frames of 0.2 leaves 0.3, then 0.1, and is due on the third;
    // reports without a delay overtake it meanwhile.
    std::deque<Pending> waiting;
    std::deque<Pending> due;
    for (auto& pending : _mainThreadActions) (pending.delay > 0 ? waiting : due).push_back(std::move(pending));
    _mainThreadActions = std::move(waiting);
    // An action may reach a finish callback that destroys the provider. The token then expires,
    // the remaining actions are dropped, and no member is read after that.
    const std::weak_ptr<int> alive = _alive;
    for (auto& pending : due) {
        if (alive.expired()) return;
        pending.action();
    }
}

void AppLovinAdvertisementProvider::HideBanner() {
    // Taking back the wish matters while the banner is still loading: otherwise it would come on
    // screen once loaded. The event is fired on each call, whether or not the banner was visible.
    _isBannerNeedToBeVisible = false;
    _isBannerVisible = false;
    _sdk->HideBanner(UnitOf(AdType::Banner));
    QF::Events::EventManager::Fire(::Dozered::Events::ThirdPartyBannerVisibilityChanged{false});
}

// One load at a time; a failed one may be started again.
void AppLovinAdvertisementProvider::TryLoadBanner() {
    if (_loadState != BannerLoadState::NotLoaded || _destroyed) return;
    const std::string unit = UnitOf(AdType::Banner);
    _sdk->HideBanner(unit);
    // Marked before the SDK is asked, so that further calls do nothing until a report arrives;
    // only a failed load opens the way again.
    _loadState = BannerLoadState::Loading;
    _sdk->CreateBanner(unit, platform::ads::BannerPosition::BottomCenter);
    _sdk->SetBannerExtraParameter(unit, "adaptive_banner", "false");
    _sdk->SetBannerBackgroundColor(unit, platform::ads::SdkColor{0, 0, 0, 0});
}

void AppLovinAdvertisementProvider::OnBannerLoaded() {
    _loadState = BannerLoadState::Loaded;
    // Runs for each load report, so a wanted banner is shown again and its visibility event is
    // fired again with each of them.
    if (_isBannerNeedToBeVisible) ShowLoadedBanner();
}

void AppLovinAdvertisementProvider::OnBannerLoadFailed(const platform::ads::ErrorInfo& error) {
    Log::TraceErrorFormat(DarividIvuDov::Ads, "ApplovinAdProvider: banner load failed {0}", {error.Message});
    // Unlike the full-screen ads, a banner gets no retry timer: the next TryLoadBanner starts the
    // new load. The wish to see it is kept, so it still comes on screen when that load succeeds.
    _loadState = BannerLoadState::NotLoaded;
}

void AppLovinAdvertisementProvider::ShowLoadedBanner() {
    // Called only with the banner both loaded and wanted, whichever came last: ShowAd covers a
    // late wish, OnBannerLoaded a late load.
    _sdk->ShowBanner(UnitOf(AdType::Banner));
    _isBannerVisible = true;
    QF::Events::EventManager::Fire(::Dozered::Events::ThirdPartyBannerVisibilityChanged{true});
}

}  // namespace Dozered::Ads
