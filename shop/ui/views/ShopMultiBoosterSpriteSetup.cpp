/*
 * Finds the picture for a set of booster rewards by scanning Entries in order, so the first
 * fitting entry wins. The number of rewards chooses the search, and reward names are turned into
 * booster types first. A null picture means that nothing fits.
 */
#include "shop/ui/views/ShopMultiBoosterSpriteSetup.h"

#include <algorithm>

namespace Dozered::Shop::UI {

bool ShopMultiBoosterSpriteSetup::TryParse(const std::string& name, BoosterType& type) {
    // Parsing into a local leaves the caller's `type` untouched on failure.
    BoosterType parsed{};
    if (!Common::BoosterTypeFactory::TryParse(name, parsed)) return false;
    type = parsed;
    return true;
}

Picture ShopMultiBoosterSpriteSetup::GetSingleBoostSprite(BoosterType type) const {
    for (const auto& entry : Entries)
        if (entry.BoosterTypes.size() == 1 && entry.BoosterTypes.front() == type) return entry.Sprite;
    return nullptr;
}

Picture ShopMultiBoosterSpriteSetup::GetSingleBoostSprite(const Core::Config::RewardItemInfo& reward) const {
    BoosterType type{};
    return TryParse(reward.Name, type) ? GetSingleBoostSprite(type) : nullptr;
}

Picture ShopMultiBoosterSpriteSetup::GetSprite(const RewardList& boosterRewards) const {
    if (boosterRewards.empty()) return nullptr;
    // Neither names nor types are looked at here: four rewards also get the first three-type
    // picture.
    if (boosterRewards.size() > 2) {
        for (const auto& entry : Entries)
            if (entry.BoosterTypes.size() == 3) return entry.Sprite;
        return nullptr;
    }
    if (boosterRewards.size() == 1) return boosterRewards.front() ? GetSingleBoostSprite(*boosterRewards.front()) : nullptr;
    BoosterType first{}, second{};
    if (!boosterRewards[0] || !boosterRewards[1] || !TryParse(boosterRewards[0]->Name, first) ||
        !TryParse(boosterRewards[1]->Name, second))
        return nullptr;
    const auto holds = [](const MultiSpriteSetupEntry& entry, BoosterType type) {
        return std::find(entry.BoosterTypes.begin(), entry.BoosterTypes.end(), type) != entry.BoosterTypes.end();
    };
    // Order inside the pair is irrelevant: rewards A, B also match an entry listing B, A.
    for (const auto& entry : Entries)
        if (entry.BoosterTypes.size() == 2 && holds(entry, first) && holds(entry, second)) return entry.Sprite;
    return nullptr;
}

}  // namespace Dozered::Shop::UI
