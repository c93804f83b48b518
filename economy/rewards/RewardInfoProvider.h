#pragma once

#include <memory>

#include "config/model/RewardsConfig.h"

namespace Dozered::Core::Rewards {

// The rewards configuration of level difficulty grades and prestige rounds.
class RewardInfoProvider {
public:
    // Takes the newest configuration of the current loader.
    void TryLoadConfig();
    // The rewards of the grade's first row; none without a row.
    const Config::RewardItemInfoList* GetLevelDifficultyRewardItems(Dozered::Common::DifficultyGrade grade) const;
    // The same as a copy of the list; empty without a row.
    Config::RewardItemInfoList GetLevelDifficultyRewardItemInfos(Dozered::Common::DifficultyGrade grade) const;
    // The rewards of the last row whose round is at most the given one; none without one.
    const Config::RewardItemInfoList* GetPrestigeStartReward(int32_t prestigeRound) const;

    void SetConfig(std::shared_ptr<Config::RewardsConfig> config) { _config = std::move(config); }

private:
    std::shared_ptr<Config::RewardsConfig> _config;
};

}  // namespace Dozered::Core::Rewards
