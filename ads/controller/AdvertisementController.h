#pragma once

#include <any>
#include <chrono>
#include <map>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/controller/AdSkippedReason.h"
#include "ads/controller/AdvertisementControllerState.h"
#include "ads/provider/IAdvertisementProvider.h"
#include "config/model/AdsConfig.h"
#include "config/model/FeaturesConfig.h"
#include "core/state/BaseStateController.h"
#include "engine/async/Task.h"
#include "foundation/events/EventBus.h"
#include "foundation/util/TimeDelta.h"

namespace Dozered::Events {
struct AdvertisementWatched;
struct LevelFinished;
}  // namespace Dozered::Events

namespace Quillfern::AdSystem {
class AdError;
}

namespace QF::Utils::AsyncUpdater {
class IntervalAsyncUpdater;
}

namespace Dozered::Core::Controller {

// Key "ads". The player's ad history, caps and no-ads periods; for each named
// placement whether an ad may show now and why not; the single ad provider.
class AdvertisementController
    : public Core::State::BaseStateController<Core::Controller::State::AdvertisementControllerState,
                                              Core::Controller::State::BaseState> {
public:
    using DateTime = std::chrono::system_clock::time_point;
    using AdType = ::Dozered::Common::Enum::AdType;
    using AdSkippedReason = ::Dozered::Ads::AdSkippedReason;
    using AdFinishCallback = ::Dozered::Ads::AdFinishCallback;
    using PlacementInfo = Core::Config::PlacementInfo;
    using IAdvertisementProvider = ::Dozered::Ads::IAdvertisementProvider;

    static constexpr int32_t EndlessNoAdsThresholdDays = 365;
    static constexpr double InterstitialEcpmMultiplier = 1.3;
    static constexpr DateTime MinDate = DateTime::min();
    using ImpressionData = std::map<std::string, std::any>;

    // The revenue of an impression ("revenue", any number or a number's text); 0, logged, when unusable.
    static double GetRevenue(const ImpressionData& impressionData);
    static double CalculateEcpmForAdType(AdType kind, double revenue);
    // The run of one ad kind that the interstitial-for-reward swap reads.
    int32_t RewardedAdSwapCounter() const { return _rewardedAdSwapCounter; }
    AdType LastShownAd() const { return _lastShownAd; }

    explicit AdvertisementController(Core::State::GameState& owner);
    ~AdvertisementController() override;

    // Lifecycle.
    void Init() override;
    void TryRefreshConfig() override;
    void PostLoad() override;
    void Reset() override;
    void OnAppFocus(bool focus) override;
    void OnAppPause(bool inPause) override;
    // The day reset: a rolling 24-hour window from the first tick after the last one ended.
    void UpdateState();
    QF::Events::EventBus<> OnResetDayInfo;

    // No-ads period and the other stamps of the record.
    DateTime NoAdsEndTime() const { return _state->NoAdsEndTime; }
    bool IsNoAdsActive() const;
    bool IsEndlessNoAdsActive() const;
    // Extends the period from the later of now and its end and fires
    // NoAdsTimeAdded; an endless period stays as it is. The caller saves.
    void AddNoAdsTime(QF::Utils::TimeDelta duration);
    void LogNoAdsShownTime();
    DateTime GetNoAdsLastShownDate() const { return _state->NoAdsLastWatchTime; }
    void TrySetSponsorAdUnlockedTime(const std::string& placement);
    DateTime SponsorAdUnlockedTime() const { return _state->SponsorAdUnlockedTime; }
    void TryLogAdShopOpening();
    bool IsAdShopShownToday() const { return _state->DayInfo.ShownShopByAd; }
    int32_t LevelsSinceLastRewardVideo() const { return _state->LevelsPassedSinceLastRewardVideo; }
    double PlayerEcpm() const { return _state->PlayerEcpm; }
    void ForceSetPlayerEcpm(double value);
    void SaveAdSystemState(const std::string& json);
    bool IsAdSystemEnabled() const;
    int32_t TotalAdWatchedCount() const;
    int32_t TotalAdInterstitialWatchedCount() const;
    bool InterstitialWasWatched() const { return TotalAdInterstitialWatchedCount() > 0; }
    const Core::Controller::State::AdvertisementControllerState& Record() const { return *_state; }

    // The decision for a placement given by name.
    bool CanShowAd(const std::string& placement, AdSkippedReason& reason) const;
    // Asks the provider to show; true when it was asked (or the skip switch answered).
    bool TryShowAd(const std::string& placementName, AdFinishCallback onFinish);
    bool IsPlacementAvailable(const std::string& placement) const;
    bool IsPlacementAvailable(const PlacementInfo& info) const;
    bool IsPlacementAvailable(const PlacementInfo& info, AdSkippedReason& reason) const;
    bool IsPlacementEnabled(const PlacementInfo& info, AdSkippedReason& reason) const;
    bool IsPlacementCapped(const std::string& placement) const;
    AdType GetAvailableAdType(const std::string& placement) const;
    AdType SwapAdTypeIfNeeded(AdType proposed, const std::string& placementName) const;
    bool IsPlacementAvailableForCurrentLevel(const std::string& placement) const;
    bool IsAvailableAnyInterstitial() const;
    int32_t GetMinLevelWithAd(AdType kind) const;
    const PlacementInfo* GetPlacementInfo(const std::string& placement) const;
    bool IsCurrentCountryWhitelisted() const { return true; }

    // Counts and times.
    int32_t GetRemainingAdCount(const std::string& placement) const;
    std::chrono::system_clock::duration GetRemainingCooldown(const std::string& placementName) const;
    // A draw from the placement's pool for the level (-1: today's uses); none without pools.
    std::optional<Core::Config::WeightedRewardList> GetPlacementReward(const std::string& placementName,
                                                                       int32_t level) const;
    int32_t GetPlacementDailyWatchCount(const std::string& placement) const;
    int32_t GetPlacementDailyUseCount(const std::string& placement) const;
    int32_t GetPlacementTotalWatchCount(const std::string& placement) const;
    int32_t GetAdWatchCount(AdType kind) const;
    int32_t GetAdWatchCount(const std::string& placementName) const;
    int32_t GetAdWatchStartCount(AdType kind) const;
    DateTime GetLastWatchTime(AdType kind) const;
    bool IsPlacementShownToday(const std::string& name) const { return GetPlacementDailyWatchCount(name) > 0; }
    void LogAdWatchedLevel(const std::string& source);
    void TryLogAdSkipped(AdType kind, const std::string& placementName, AdSkippedReason reason) const;

    // The provider.
    bool AdvertisementAvailable() const;
    bool IsProviderInitialized() const;
    bool IsRewardedVideosAvailable() const;
    bool IsInterstitialReady() const;
    IAdvertisementProvider* ActiveProvider() const { return _advertisementProvider.get(); }
    void TryCreateAdvertisementProvider();
    engine::Task<> TryInitializeAdaptersAsync();
    void TryLoadInterstitial();
    void ResetAdCallbacks();
    void Cheat_SelectAdProvider(bool useFake);
    void SwitchSkipAdsMode() { SkipAdsTestMode = !SkipAdsTestMode; }
    bool NextInterstitialWillBeSkipped() const { return _skipNextInterstitial; }
    // Which provider a platform gets, and building it.
    enum class ProviderChoice { FakeWrapper, MediationWrapper, AdSystemOnly };
    static ProviderChoice ChooseAdProvider(bool useFake, bool isMobileRuntimePlatform);
    static std::unique_ptr<IAdvertisementProvider> CreateAdProvider(bool useFake);
    // Tests hand in the provider they drive.
    void SetProviderForTests(std::unique_ptr<IAdvertisementProvider> provider);

    // Developer switches and flags of the level flow.
    bool SkipAdsTestMode = false;
    bool InterstitialsTestMode = false;
    bool AdNetworkTestMode = false;
    bool AdNetworkDebugMode = false;
    bool IsLoadInterstitialCalled = false;
    // An interstitial ran after the last level; used up once the meta scene asked for its popups.
    bool ShownInterstitialAfterLevel = false;

private:
    DateTime Now() const;
    void LogAdStart(AdType kind, const std::string& placementName) const;
    void SetupUserProperties();
    void TryMigrateUserProperties();
    void OnAdShown(const ::Dozered::Events::AdvertisementWatched& watched);
    void LogLifetimeRevenue(const ImpressionData& impressionData);
    void TryLogAdRevenueJump(double now, double old, int64_t step);
    void UpdatePlayerEcpm(AdType kind, double revenue);
    void UpdateLastAdCounter(AdType kind);
    void SendViewsAnalytics(const std::string& source, AdType kind, int32_t todays, ImpressionData impression,
                            bool isInternal, const Quillfern::AdSystem::AdError* error);
    void SendAmplitudeEvent(AdType kind, int32_t todays, const ImpressionData& impression);
    void OnLevelWon(const ::Dozered::Events::LevelFinished& finished);
    void Subscribe();
    void Unsubscribe();
    void RequestSave(bool force) const;
    const Core::Config::InterstitialInsteadOfReward* SwapSettings() const;

    std::unique_ptr<IAdvertisementProvider> _advertisementProvider;
    std::unique_ptr<QF::Utils::AsyncUpdater::IntervalAsyncUpdater> _updater;
    std::shared_ptr<Core::Config::AdsConfig> _adsConfig;
    std::shared_ptr<Core::Config::FeaturesConfig> _featuresConfig;
    bool _skipNextInterstitial = false;
    int32_t _rewardedAdSwapCounter = 0;
    AdType _lastShownAd = AdType::RewardedVideo;
    int32_t _daysSinceLastPlayed = 0;
    bool _watchSubscribed = false;
    // The rewards handed to the last show of each placement, for its watch analytics.
    std::map<std::string, Rewards::RewardItemList> _grantedRewards;
};

}  // namespace Dozered::Core::Controller
