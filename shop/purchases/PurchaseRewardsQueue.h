#pragma once

#include <functional>
#include <string>

#include "config/model/RewardItemInfo.h"

namespace Dozered::Core::Controller {

// Where the rewards of a purchase go: the AllPurchases track of the game's
// pending-reward queue, which hands them out in the reward windows. The
// composition connects it once; without it a paid purchase is kept for
// compensation instead of being granted.
class PurchaseRewardsQueue {
public:
    using Queue = std::function<void(const Config::RewardItemInfoList& rewards, const std::string& source)>;

    static void Set(Queue queue) { Slot() = std::move(queue); }
    static bool IsSet() { return static_cast<bool>(Slot()); }
    static void Add(const Config::RewardItemInfoList& rewards, const std::string& source) {
        if (Slot()) Slot()(rewards, source);
    }

private:
    static Queue& Slot() {
        static Queue queue;
        return queue;
    }
};

}  // namespace Dozered::Core::Controller
