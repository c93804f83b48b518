#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <nlohmann/json_fwd.hpp>

#include "core/controller/BaseState.h"

namespace Dozered::Core::Controller::State {

// One rolling 24-hour day of ad counters, keyed by placement name.
class AdSessionInfo {
public:
    std::map<std::string, int32_t> PlacementUsesCount;
    std::map<std::string, int32_t> AdWatchCount;
    // Completed-level count at the placement's last impression.
    std::map<std::string, int32_t> LastWatchLevel;
    bool ShownInterstitialForLevelWin = false;
    bool ShownShopByAd = false;
    bool AtLeastOneLevelWon = false;

    int32_t UsesOf(const std::string& placement) const;
    int32_t WatchesOf(const std::string& placement) const;
    // DailyLimit 0 caps at once; otherwise today's uses at or over the limit.
    bool IsPlacementCapped(const std::string& placement, int32_t dailyLimit) const;
    // Holds without a rule (levelsPerImpression <= 0), without a recorded level,
    // or once more than levelsPerImpression levels passed since it.
    bool CheckLevelsPerImpression(const std::string& placement, int32_t completedLevels,
                                  int32_t levelsPerImpression) const;
    int32_t GetSessionWatchCount() const;
};

// The saved record under "ads".
class AdvertisementControllerState : public BaseState {
public:
    using DateTime = std::chrono::system_clock::time_point;
    static constexpr DateTime MinDate = DateTime::min();
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.AdvertisementControllerState";

    DateTime NextRefreshTime = MinDate;
    DateTime SponsorAdUnlockedTime = MinDate;
    std::map<std::string, int32_t> TotalAdWatchedCount;
    std::map<std::string, int32_t> TotalAdWatchStartCount;
    std::map<std::string, DateTime> LastWatchTime;
    AdSessionInfo DayInfo;
    double LifeTimeRevenue = 0;
    bool NoAds = false;
    double PlayerEcpm = 0;
    double LastInterstitialRevenue = 0;
    double LastRewardedRevenue = 0;
    bool InterstitialHasEverBeenShown = false;
    DateTime NoAdsEndTime = MinDate;
    bool NeedCheckForNoAds = false;
    DateTime NoAdsLastWatchTime = MinDate;
    std::string AdSystemState;
    bool IsUserPropertiesMigrated = false;
    int32_t LevelsPassedSinceLastRewardVideo = 0;

    bool ShouldSerialize() const override { return true; }
    int32_t CfgVer() const override { return 3; }
    std::string_view TypeFullName() const override { return FullName; }
};

void to_json(nlohmann::ordered_json& json, const AdSessionInfo& info);
void from_json(const nlohmann::ordered_json& json, AdSessionInfo& info);
// Reading is bounded (placements per map, name length, the ad system's text):
// a record past a bound fails its document, which then loads its last good copy.
void to_json(nlohmann::ordered_json& json, const AdvertisementControllerState& state);
void from_json(const nlohmann::ordered_json& json, AdvertisementControllerState& state);

}  // namespace Dozered::Core::Controller::State
