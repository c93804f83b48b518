#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ads/system/config/AdConfig.h"
#include "ads/system/history/AdSystemGlobalStateManager.h"
#include "ads/system/resources/AdSystemResourceManager.h"
#include "ads/system/settings/AdSystemSettings.h"
#include "ads/system/state/AdSystemRuntimeState.h"
#include "ads/system/units/AdUnitState.h"
#include "ads/window/AdCommonSettings.h"

namespace Quillfern::AdSystem::Logic {

// Every decision of the in-house ad system over one kind of ad that rests on
// the ad history and the configuration: the counters, the daily and weekly
// caps, whose turn the next ad is after a run of mediated ads, which own
// creative matches and which of them to show, how a creative becomes an ad
// unit state and how a watch is recorded. Main thread only.
template <typename T>
class AdSystemCommonLogic {
public:
    using ValidityMap = std::unordered_map<std::string, bool>;
    using AdUnitStatePtr = std::shared_ptr<Units::IAdUnitState>;

    AdSystemCommonLogic(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                        std::shared_ptr<const AdSystemSettings> systemSettings,
                        std::shared_ptr<History::AdSystemGlobalStateManager> globalStateManager,
                        std::shared_ptr<State::AdSystemRuntimeStateHolder> runtimeStateHolder,
                        std::shared_ptr<Resources::AdSystemResourceManager> resourceManager);
    virtual ~AdSystemCommonLogic() = default;

    // In-house watches (own creatives and ad-network ads) of today / this
    // week, online and offline.
    int32_t InternalCurrentDayWatchCount() const { return History().InternalCurrentDayWatchCount(); }
    int32_t InternalCurrentWeekWatchCount() const { return History().InternalCurrentWeekWatchCount(); }
    // Earlier days' totals and today's entries.
    int32_t InternalWatchCount() const { return History().InternalWatchCount(); }
    int32_t InternalWatchOfflineCount() const { return History().InternalWatchOfflineCount(); }
    int32_t ThirdPartyWatchCount() const { return History().ThirdPartyWatchCount(); }
    // Today's entries of the placement, in-house and mediated.
    int32_t GetCurrentDayAdWatchCountByPlacement(const std::string& placementName) const;
    int32_t GetCurrentDayAdWatchCountById(const std::string& id) const;
    // This week's and today's entries of the creative: today's watches are in
    // both lists and so weigh twice.
    int32_t GetCurrentWeekAdWatchCountById(const std::string& id) const;
    static int32_t GetWatchCount(const std::vector<History::DailyHistoryEntry>& entries, bool isThirdParty);
    static int32_t GetOfflineWatchCount(const std::vector<History::DailyHistoryEntry>& entries, bool isThirdParty);

    bool IsPlayerPayer() const;
    // The daily, then the weekly cap of the payer's or the other rule set;
    // a negative limit never caps.
    bool IsInternalAdWatchLimitReached() const;
    // True when enough mediated ads in a row were watched today for the
    // next ad to be an in-house one.
    bool ShouldShowAdBasedOnHistory() const;
    int32_t NextInternalAdShowCount(bool isInternalAdAlreadyWatched) const;

    // The creatives that may be shown now, in configuration order.
    std::vector<T>& GetAllMatchingAds(std::vector<T>& container, bool useFallbackConfig);
    // The least watched this week (today counting twice); the first on a tie, 0 for none.
    std::size_t GetLessWatchedAdIndex(const std::vector<T>& ads, std::vector<int32_t>& weights) const;
    std::optional<T> TryGetMatchingAds(bool useFallbackConfig);
    AdUnitStatePtr CreateAdUnitForPlacement(const std::string& placementName, bool useFallbackConfig);

    // Adds the watch to today's and this week's lists and saves the history.
    void TrackAdWatched(const std::string& id, const std::string& placementName, bool isThirdParty,
                        bool isOfflineWatch);
    // Counts the day list into the totals and empties it; the week list keeps its entries.
    void FlushDailyHistory();
    // Empties the week list; the totals do not change.
    void FlushWeeklyHistory();

    // What each kind binds.
    virtual History::AdHistory& History() = 0;
    virtual const History::AdHistory& History() const = 0;
    virtual const Config::AdCommonRules& AdRules() const = 0;
    virtual ValidityMap& AdConfigsState() = 0;
    virtual AdUnitStatePtr CreateAdUnitFromConfig(const T* config, const std::string& placementName,
                                                  bool useFallbackConfigVersion) = 0;
    virtual const std::vector<T>& GetAdConfigs(bool useFallbackConfig) const = 0;
    virtual bool ValidateAdConfig(const T& config) = 0;
    virtual const char* ClassName() const = 0;

    // The reused result lists of the matching and choice steps.
    std::vector<T> AllMatchingAdsCache;
    std::vector<int32_t> WatchCountCache;

protected:
    // Whether the named creative file has been fetched and checked (or is built in).
    bool IsResourceReady(const std::string& fileName) const;

    std::shared_ptr<const AdCommon::AdCommonSettings> CommonSettings;
    std::shared_ptr<const AdSystemSettings> SystemSettings;
    std::shared_ptr<History::AdSystemGlobalStateManager> _globalStateManager;
    std::shared_ptr<State::AdSystemRuntimeStateHolder> _runtimeStateHolder;
    std::shared_ptr<Resources::AdSystemResourceManager> _resourceManager;
};

extern template class AdSystemCommonLogic<Config::InterstitialConfig>;
extern template class AdSystemCommonLogic<Config::RewardedConfig>;

class AdSystemInterstitialLogic final : public AdSystemCommonLogic<Config::InterstitialConfig> {
public:
    using AdSystemCommonLogic::AdSystemCommonLogic;

    History::AdHistory& History() override { return _globalStateManager->State().InterstitialHistory; }
    const History::AdHistory& History() const override { return _globalStateManager->State().InterstitialHistory; }
    const Config::AdCommonRules& AdRules() const override { return _runtimeStateHolder->Config.InterstitialRules; }
    ValidityMap& AdConfigsState() override { return _runtimeStateHolder->State.InterstitialState; }
    // The fallback configuration's interstitials when asked, else the current one's.
    const std::vector<Config::InterstitialConfig>& GetAdConfigs(bool useFallbackConfig) const override;
    // Fails only when the creative names both a picture and a video and neither is ready.
    bool ValidateAdConfig(const Config::InterstitialConfig& config) override;
    AdUnitStatePtr CreateAdUnitFromConfig(const Config::InterstitialConfig* config, const std::string& placementName,
                                          bool useFallbackConfigVersion) override;
    const char* ClassName() const override { return "AdSystemInterstitialLogic"; }
};

class AdSystemRewardedLogic final : public AdSystemCommonLogic<Config::RewardedConfig> {
public:
    using AdSystemCommonLogic::AdSystemCommonLogic;

    History::AdHistory& History() override { return _globalStateManager->State().RewardedHistory; }
    const History::AdHistory& History() const override { return _globalStateManager->State().RewardedHistory; }
    const Config::AdCommonRules& AdRules() const override { return _runtimeStateHolder->Config.RewardedRules; }
    ValidityMap& AdConfigsState() override { return _runtimeStateHolder->State.RewardedState; }
    // Always the current configuration's: rewarded videos have no fallback.
    const std::vector<Config::RewardedConfig>& GetAdConfigs(bool useFallbackConfig) const override;
    // Passes without a video or with a ready one.
    bool ValidateAdConfig(const Config::RewardedConfig& config) override;
    AdUnitStatePtr CreateAdUnitFromConfig(const Config::RewardedConfig* config, const std::string& placementName,
                                          bool useFallbackConfigVersion) override;
    const char* ClassName() const override { return "AdSystemRewardedLogic"; }
};

}  // namespace Quillfern::AdSystem::Logic
