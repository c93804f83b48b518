#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "config/model/RewardItemInfo.h"
#include "config/model/RewardPackInfo.h"

namespace Dozered::Shop::UI {

// What the offer views read of a reward list.
struct OfferRewards {
    using RewardList = Core::Config::RewardItemInfoList;

    // The first reward of the type; none when the list has no such reward.
    static const Core::Config::RewardItemInfo* First(const RewardList& rewards, Core::Config::RewardItemType type);
    // The rewards of type Booster or EndlessBooster, in list order.
    static RewardList Boosters(const RewardList& rewards);
    static bool IsBooster(const Core::Config::RewardItemInfo& reward);

    // The preset for `boosters` booster rewards among presets sorted by their icon count: the first with
    // enough icons, else the largest; none without presets. `icons` gives a preset's icon count.
    template <class Preset, class IconCount>
    static Preset* ChoosePreset(std::vector<Preset>& presets, size_t boosters, IconCount icons);
};

template <class Preset, class IconCount>
Preset* OfferRewards::ChoosePreset(std::vector<Preset>& presets, size_t boosters, IconCount icons) {
    if (presets.empty()) return nullptr;
    std::vector<Preset*> sorted;
    for (auto& preset : presets) sorted.push_back(&preset);
    std::stable_sort(sorted.begin(), sorted.end(), [&](Preset* a, Preset* b) { return icons(*a) < icons(*b); });
    for (Preset* preset : sorted)
        if (icons(*preset) >= boosters) return preset;
    return sorted.back();
}

}  // namespace Dozered::Shop::UI
