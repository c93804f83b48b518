#pragma once

#include <cstdint>
#include <string>

#include "config/model/RewardItemInfo.h"

namespace Dozered::Manager {

// What the win window shows of a won level.
struct WinWindowShowParams {
    Core::Config::RewardItemInfoList LevelProgressRewards;
    Core::Config::RewardItemInfoList FirstTryRewards;
    Core::Config::RewardItemInfoList PrestigeRewards;
    int32_t DifficultyMultiplierForEventItems = 0;
    int32_t PrestigeEventItemsIncreasePercent = 0;

    // The base rewards with the first-try ones, then the prestige ones.
    Core::Config::RewardItemInfoList TotalRewards() const;

    // The sum of the values of the items of that kind (and, with a name, of that exact name).
    static int32_t GetItemsValue(const Core::Config::RewardItemInfoList& rewards, Core::Config::RewardItemType type) {
        int64_t sum = 0;
        for (const auto& item : rewards)
            if (item && item->Type == type) sum += item->Value;
        return Clamp(sum);
    }
    static int32_t GetItemsValue(const Core::Config::RewardItemInfoList& rewards, Core::Config::RewardItemType type,
                                 const std::string& name) {
        int64_t sum = 0;
        for (const auto& item : rewards)
            if (item && item->Type == type && item->Name == name) sum += item->Value;
        return Clamp(sum);
    }

private:
    static int32_t Clamp(int64_t sum) {
        return static_cast<int32_t>(sum > INT32_MAX ? INT32_MAX : (sum < INT32_MIN ? INT32_MIN : sum));
    }
};

}  // namespace Dozered::Manager
