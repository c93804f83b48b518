/*
 * Reads single kinds of rewards out of a list for the offer views. Null entries are skipped, so a
 * list with gaps is accepted.
 */
#include "shop/ui/views/OfferRewards.h"

namespace Dozered::Shop::UI {

using Core::Config::RewardItemType;

// The returned pointer is borrowed from the list entry, which still owns the reward.
const Core::Config::RewardItemInfo* OfferRewards::First(const RewardList& rewards, RewardItemType type) {
    for (const auto& reward : rewards)
        if (reward && reward->Type == type) return reward.get();
    return nullptr;
}

bool OfferRewards::IsBooster(const Core::Config::RewardItemInfo& reward) {
    return reward.Type == RewardItemType::Booster || reward.Type == RewardItemType::EndlessBooster;
}

OfferRewards::RewardList OfferRewards::Boosters(const RewardList& rewards) {
    RewardList boosters;
    for (const auto& reward : rewards)
        if (reward && IsBooster(*reward)) boosters.push_back(reward);
    return boosters;
}

}  // namespace Dozered::Shop::UI
