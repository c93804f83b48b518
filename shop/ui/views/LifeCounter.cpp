/*
 * Shows the lives found in an offer's rewards, as a plain count or as an endless sign with its
 * time, and hides itself when there are none.
 */
#include "shop/ui/views/LifeCounter.h"

#include <string>

#include "engine/ui/Image.h"
#include "shop/ui/views/OfferRewards.h"

namespace Dozered::Shop::UI {

using Core::Config::RewardItemType;

void LifeCounter::Init(const Core::Config::RewardItemInfoList& rewards, IconMaterial material) {
    // Activated first so that a view hidden by an earlier offer can come back.
    Object()->SetActive(true);
    if (auto* heart = Heart.Get()) {
        if (material) heart->SetColor(*material);
        if (!DisableNativeSize) heart->SetNativeSize();
    }
    // Endless lives win: if the rewards also hold a plain count, that count is not shown.
    if (const auto* endless = OfferRewards::First(rewards, RewardItemType::EndlessEnergy)) {
        ShopUiParts::SetVisible(EndlessLivesCounterRoot, true);
        ShopUiParts::SetText(EndlessLivesTimeText, std::to_string(endless->Value));
        ShopUiParts::SetText(LivesCounter, Infinite);
        return;
    }
    if (const auto* energy = OfferRewards::First(rewards, RewardItemType::Energy)) {
        ShopUiParts::SetVisible(EndlessLivesCounterRoot, false);
        const std::string count = std::to_string(energy->Value);
        ShopUiParts::SetText(LivesCounter, AddXToCounter ? "x" + count : count);
        return;
    }
    Object()->SetActive(false);
}

}  // namespace Dozered::Shop::UI
