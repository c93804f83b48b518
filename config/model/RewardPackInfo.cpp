/*
 * Makes a pack's granted items on demand and judges the pack by its soft currency.
 * SoftCurrencyCount reads the kept items, while IsSoftRewardPack looks for boosters in the records
 * themselves.
 */
#include "config/model/RewardPackInfo.h"

#include <algorithm>

#include "config/model/RewardItem.h"

namespace Dozered::Core::Config {

const Rewards::RewardItemList& RewardPackInfo::RewardItems() const {
    if (!_rewardItems) _rewardItems = Rewards::ConvertRewardInfosToRewardItems(&Rewards, "shop");
    return *_rewardItems;
}

int32_t RewardPackInfo::SoftCurrencyCount() const {
    for (const auto& item : RewardItems()) {
        if (item->RewardItemType() != RewardItemType::Currency) continue;
        const auto* currency = dynamic_cast<const Rewards::CurrencyRewardItem*>(item.get());
        // Returns at the first match without adding up: soft rewards of 100 and 50 give 100.
        if (currency && currency->CurrencyType == Dozered::Common::Enum::CurrencyType::Soft) return item->Value();
    }
    return 0;
}

bool RewardPackInfo::IsSoftRewardPack() const {
    const bool hasBooster = std::any_of(Rewards.begin(), Rewards.end(), [](const auto& info) {
        // A null record counts as no booster.
        return info && (info->Type == RewardItemType::Booster || info->Type == RewardItemType::EndlessBooster);
    });
    return SoftCurrencyCount() >= 1 && !hasBooster;
}

}  // namespace Dozered::Core::Config
