/*
 * Finds a place's rewards by linear scan; a range still at 0 to 0 matches no place from 1 up.
 */
#include "config/model/LeaderboardRewardsInfo.h"

namespace Dozered::Core::Config {

const RewardItemInfoList* LeaderboardRewardsInfo::GetRewards(int32_t playerPlace) const {
    for (const LeaderboardReward& reward : LeaderboardRewards)
        if (reward.MinPlace <= playerPlace && playerPlace <= reward.MaxPlace) return &reward.Rewards;
    return nullptr;
}

}  // namespace Dozered::Core::Config
