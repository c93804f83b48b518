#pragma once

#include <memory>
#include <vector>

#include "config/model/RewardItem.h"

namespace Dozered::Events {

// The player collected these rewards (fired through the event manager).
struct RewardCollected {
    std::shared_ptr<const std::vector<std::shared_ptr<Core::Rewards::RewardItem>>> Items;
};

}  // namespace Dozered::Events
