#pragma once

#include <cstdint>

#include "config/codecs/RewardItemType.h"

namespace Dozered::Economy::UI::Flying {

// A HUD counter that animates a reward's arrival: it waits at the value from
// before the reward while the icons fly (SetupCounterAnimation), reacts when
// they land (StartAnimation) and counts to the new value (StartCounterAnimation).
class IRewardCounterUi {
public:
    virtual ~IRewardCounterUi() = default;
    virtual void SetupCounterAnimation(Core::Config::RewardItemType itemType, int32_t changeAmount) = 0;
    virtual void StartAnimation(Core::Config::RewardItemType itemType) = 0;
    virtual void StartCounterAnimation(Core::Config::RewardItemType itemType) = 0;
};

}  // namespace Dozered::Economy::UI::Flying
