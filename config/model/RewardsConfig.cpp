/*
 * Finds the extra rewards for a difficulty grade or a prestige round and registers the rewards
 * configuration. Both lookups return pointers into the configuration's own vectors, valid only
 * while those stay unchanged.
 */
#include "config/model/RewardsConfig.h"

#include "config/access/ConfigRegistrationImpl.h"
#include "config/model/RewardItem.h"

namespace Dozered::Core::Config {

Rewards::RewardItemList DifficultyReward::DifficultRewardItems() const {
    return Rewards::ConvertRewardInfosToRewardItems(&Rewards, "level_win");
}

const DifficultyReward* RewardsConfig::FindDifficultyReward(Dozered::Common::DifficultyGrade grade) const {
    for (const DifficultyReward& reward : DifficultyRewards)
        if (reward.DifficultyGrade == grade) return &reward;
    return nullptr;
}

const PrestigeRewards* RewardsConfig::FindPrestigeRewards(int32_t round) const {
    const PrestigeRewards* found = nullptr;
    // There is no early exit, since a later match replaces an earlier one. With rounds 1, 5 and 10
    // in order, round 7 finds the entry of 5.
    for (const PrestigeRewards& reward : PrestigeRewardsList)
        if (reward.PrestigeRound <= round) found = &reward;
    return found;
}

}  // namespace Dozered::Core::Config

// The registration of this source's root configuration (see ConfigRegistration.h).
namespace Dozered::Core::Configs {
template void RegisterConfig<::Dozered::Core::Config::RewardsConfig>(GameConfigsSettings&, Core::Common::ConfigPack);
}  // namespace Dozered::Core::Configs
