#pragma once

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ads/adsystem/AdError.h"
#include "ads/provider/IAdvertisementProvider.h"
#include "foundation/engine/CallbackHub.h"
#include "platform/ads/MediationSdk.h"

namespace Dozered::Ads {

using Quillfern::AdSystem::AdError;

// The last display failure of each kind, read by the mediation wrapper.
class ILoadErrorProvider {
public:
    virtual ~ILoadErrorProvider() = default;
    virtual const AdError* InterstitialLoadError() const = 0;
    virtual const AdError* RewardedVideoLoadError() const = 0;
};

// Names of the last SDK reports and provider steps, for error reports.
class CallbackHistoryBuffer {
public:
    static constexpr size_t MaxSize = 50;
    void AddLog(std::string entry);
    std::string GetHistory() const;
    size_t Size() const { return _entries.size(); }

private:
    std::deque<std::string> _entries;
};

// The one show in progress.
struct ActiveAdContext {
    AdType Type = AdType::Unknown;
    std::string Source;
    AdFinishCallback OnFinish;
    bool IsFinished = false;
    bool Success = false;
};

// The mediated ad source: drives the mediation SDK, retries failed loads,
// keeps the one ad in progress, and moves every SDK report onto the main
// thread (the SDK reports from its own thread) before it touches any state.
class AppLovinAdvertisementProvider final : public IAdvertisementProvider, public ILoadErrorProvider {
public:
    static inline bool IsGdpr = false;
    static constexpr float HiddenReportDelaySeconds = 1.0f;

    AppLovinAdvertisementProvider();
    explicit AppLovinAdvertisementProvider(std::shared_ptr<platform::ads::IMediationSdk> sdk);
    ~AppLovinAdvertisementProvider() override;

    bool IsInitialized() const override { return _isInitialized; }
    bool IsRewardedVideoAvailable() const override { return CanShowAd(AdType::RewardedVideo, {}); }
    bool IsInterstitialReady() const override { return CanShowAd(AdType::Interstitial, {}); }
    bool IsBannerVisible() const override { return _isBannerVisible; }
    engine::Task<> Init() override;
    void Destroy() override;
    void ClearState() override;
    void LoadInterstitial() override;
    void HideBanner() override;
    bool CanShowAd(AdType adType, const std::string& placementName) const override;
    void ShowAd(AdType adType, AdFinishCallback onFinish, const std::string& source,
                const Core::Rewards::RewardItemList& rewardItems) override;
    void SetAdSegment(const std::string&, const std::string&) override {}
    void OnAppPause(bool) override {}
    void TryLoadBanner() override;

    const AdError* InterstitialLoadError() const override { return _interstitialLoadError ? &*_interstitialLoadError : nullptr; }
    const AdError* RewardedVideoLoadError() const override { return _rewardedLoadError ? &*_rewardedLoadError : nullptr; }

    // The per-frame step: the retry timers, then the due SDK reports in arrival order.
    void Update(float deltaSeconds);
    // Read by tests.
    const CallbackHistoryBuffer& History() const { return _callbackHistoryBuffer; }
    std::optional<float> InterstitialRetryTimer() const { return _interstitialRetryTimer; }
    std::optional<float> RewardedRetryTimer() const { return _rewardedRetryTimer; }
    bool HasActiveAd() const { return _activeAdContext != nullptr; }
    bool IsShowingAd() const { return _isShowingAd; }

private:
    class Listener;
    enum class BannerLoadState { NotLoaded = 0, Loading = 1, Loaded = 2 };

    void OnSdkInitialized(const platform::ads::SdkConfiguration& configuration);
    // Called on the main thread with each SDK report.
    void Enqueue(std::function<void()> action, float delaySeconds);
    void FinishActiveAd(bool success);
    void ResetActiveAd();
    // A report of the show that ClearState let go while the SDK still had it
    // (its owner's scene is gone): it is noted in the history and goes no further.
    bool DropReportOfClearedShow(AdType kind, const std::string& report);
    bool& ClearedShow(AdType kind) { return kind == AdType::Interstitial ? _clearedInterstitialShow : _clearedRewardedShow; }
    void OnLoaded(AdType kind);
    void OnLoadFailed(AdType kind);
    void OnImpression(AdType kind, const platform::ads::AdInfo& info);
    void OnBannerLoaded();
    void OnBannerLoadFailed(const platform::ads::ErrorInfo& error);
    void ShowLoadedBanner();
    void LogException(const std::string& message) const;
    std::string UnitOf(AdType kind) const;
    static std::optional<AdType> KindOf(platform::ads::AdFormat format);

    std::shared_ptr<platform::ads::IMediationSdk> _sdk;
    std::shared_ptr<Listener> _listener;
    std::shared_ptr<int> _alive;  // posted reports run only while this provider lives
    std::map<std::string, std::any> _lastImpressionData;
    int32_t _interstitialRetryAttempt = 0;
    std::optional<float> _interstitialRetryTimer;
    int32_t _rewardedRetryAttempt = 0;
    std::optional<float> _rewardedRetryTimer;
    bool _isShowingAd = false;
    std::unique_ptr<ActiveAdContext> _activeAdContext;
    // The SDK still has a show of this kind that ClearState let go: its reports are still to come.
    bool _clearedInterstitialShow = false;
    bool _clearedRewardedShow = false;
    CallbackHistoryBuffer _callbackHistoryBuffer;
    BannerLoadState _loadState = BannerLoadState::NotLoaded;
    bool _isBannerNeedToBeVisible = false;
    bool _isInitialized = false;
    bool _isBannerVisible = false;
    bool _destroyed = false;
    std::optional<AdError> _interstitialLoadError;
    std::optional<AdError> _rewardedLoadError;
    struct Pending {
        float delay;
        std::function<void()> action;
    };
    std::deque<Pending> _mainThreadActions;
    QF::Utils::CallbackHub::Callback _frameStep;
    bool _frameStepRegistered = false;
};

}  // namespace Dozered::Ads
