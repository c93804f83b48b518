#pragma once

#include <string>
#include <vector>

#include "config/model/LeaderboardReward.h"

namespace Dozered::Core::Config {

// A leaderboard's named table of place ranges and their rewards.
class LeaderboardRewardsInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string Name;
    std::vector<LeaderboardReward> LeaderboardRewards;

    // The reward list of the first range, in document order, that holds the
    // place (the record's own list); nullptr when none does.
    const RewardItemInfoList* GetRewards(int32_t playerPlace) const;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<LeaderboardRewardsInfo> auto& d) {
        d.Item("leaderboard_rewards");
        d.Value(&LeaderboardRewardsInfo::Name, "name");
        d.Value(&LeaderboardRewardsInfo::LeaderboardRewards, "leaderboard_reward");
    }
};

}  // namespace Dozered::Core::Config
