/*
 * Looks up reward lists in a shared configuration that TryLoadConfig must have fetched, or
 * SetConfig supplied, beforehand; until then the lookups find nothing.
 */
#include "economy/rewards/RewardInfoProvider.h"

#include "config/access/VevovivOrididOdariv.h"

namespace Dozered::Core::Rewards {

void RewardInfoProvider::TryLoadConfig() {
    auto* configs = Core::Configs::VevovivOrididOdariv::Current();
    // Without a loader, a configuration held so far is dropped too.
    _config = configs ? configs->GetLatest<Config::RewardsConfig>() : nullptr;
}

const Config::RewardItemInfoList* RewardInfoProvider::GetLevelDifficultyRewardItems(
    Dozered::Common::DifficultyGrade grade) const {
    const auto* row = _config ? _config->FindDifficultyReward(grade) : nullptr;
    // Points into the configuration's row, so the pointer should not be kept across a reload;
    // GetLevelDifficultyRewardItemInfos gives a copy instead.
    return row ? &row->Rewards : nullptr;
}

Config::RewardItemInfoList RewardInfoProvider::GetLevelDifficultyRewardItemInfos(
    Dozered::Common::DifficultyGrade grade) const {
    const auto* rewards = GetLevelDifficultyRewardItems(grade);
    return rewards ? *rewards : Config::RewardItemInfoList{};
}

const Config::RewardItemInfoList* RewardInfoProvider::GetPrestigeStartReward(int32_t prestigeRound) const {
    const auto* row = _config ? _config->FindPrestigeRewards(prestigeRound) : nullptr;
    return row ? &row->Rewards : nullptr;
}

}  // namespace Dozered::Core::Rewards
