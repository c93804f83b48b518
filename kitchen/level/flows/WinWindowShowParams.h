#pragma once

#include <cstdint>

#include "config/model/RewardItemInfo.h"

namespace Dozered::Manager {

// What the win window shows of a won level.
struct WinWindowShowParams {
    Core::Config::RewardItemInfoList LevelProgressRewards;
    Core::Config::RewardItemInfoList FirstTryRewards;
    Core::Config::RewardItemInfoList PrestigeRewards;
    int32_t DifficultyMultiplierForEventItems = 1;
    int32_t PrestigeEventItemsIncreasePercent = 0;

    // The base rewards with the first-try ones, then the prestige ones.
    Core::Config::RewardItemInfoList TotalRewards() const;
};

}  // namespace Dozered::Manager
