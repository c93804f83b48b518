#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analytics/client/IAnalyticsEvent.h"
#include "config/codecs/BoosterType.h"
#include "values/LevelId.h"

namespace Dozered::Core::Rewards {
class RewardItem;
}

namespace Dozered::Core::Controller::Analytics {

// The uses of one booster kind in one level.
struct BoosterUseAmount {
    int32_t PurchasedBoostsUsageAmount = 0;  // from the purchased stock
    int32_t AllUsagesAmount = 0;             // including free ones
};

}  // namespace Dozered::Core::Controller::Analytics

namespace Dozered::Analytics {

using Common::Enum::BoosterType;
using QF::Analytics::AnalyticsProperties;
using QF::Analytics::AnalyticsValue;
using UsedBoostersMap = std::map<BoosterType, Core::Controller::Analytics::BoosterUseAmount>;

// Property builders and shared vocabulary of the analytics events.
class AnalyticsHelper {
public:
    static constexpr const char* RewardSourceShop = "shop";
    static constexpr const char* RewardSourceLevelWin = "level_win";
    static constexpr const char* RewardSourceLiveOps = "live_ops";
    static constexpr const char* RewardSourceAds = "ads";
    static constexpr const char* RewardSourcePrestige = "prestige";
    static constexpr const char* RewardSourceLinear = "linear";
    static constexpr const char* RewardSinkBoost = "boost";
    static constexpr const char* RewardSinkEnergy = "energy";
    static constexpr const char* RewardAdOffer = "ad_offer";
    static constexpr const char* RewardHardOffer = "hard_offer";
    static constexpr const char* RewardFreeOffer = "free_offer";
    static constexpr const char* AddedBoostStrFormat = "boosts_{0}";

    // What the builders read of the game: the soft-currency price of one
    // booster, the starts recorded for a level and a booster's category
    // ("pre_level", "in_level", "post_level"). The game state's controllers
    // answer when they are set; otherwise 0, 0 and empty text.
    struct Sources {
        std::function<int32_t(BoosterType)> SingleBoosterPrice;
        std::function<int32_t(const Common::LevelId&)> LevelTryCount;
        std::function<std::string(BoosterType)> BoosterCategoryName;
    };
    static void SetSources(Sources sources);
    static bool HasSources();

    static std::string BoosterTypeToPropertyName(BoosterType type);
    static std::string UsedBoosterTypeToPropertyName(BoosterType type);
    static std::string GetEpisodeName(const std::string& restaurantName, int32_t prestigeRound);
    static void LogUsedBoostsToProps(AnalyticsProperties& properties, const UsedBoostersMap& used);
    static void LogRewardToProps(AnalyticsProperties* properties,
                                 const std::vector<std::shared_ptr<Core::Rewards::RewardItem>>* rewards);
    static void AddLevelAttemptProperty(AnalyticsProperties& properties, const Common::LevelId& levelId);
    static void IncrementIntProp(AnalyticsProperties& properties, const std::string& key, int32_t value);
    static std::string BoosterCategoryName(BoosterType type);
};

}  // namespace Dozered::Analytics
