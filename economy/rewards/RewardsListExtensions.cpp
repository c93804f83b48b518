/*
 * Searches, copies, merges and scales lists of reward infos. The infos are held by shared
 * pointers, so summing and multiplying work on clones made by DeepCopy, which leaves null entries
 * out; only MutableSum alters the list it is given.
 */
#include "economy/rewards/RewardsListExtensions.h"

namespace Dozered::Core::Rewards {

using Config::RewardItemInfo;

std::shared_ptr<RewardItemInfo> RewardsListExtensions::GetRewardItem(const List& items,
                                                                     Dozered::Common::Enum::CurrencyType currencyType) {
    // Currency infos are told apart by their name, so the enum is first turned into the text to
    // compare with.
    const std::string name = Dozered::Common::CurrencyTypeFactory::ConvertToString(currencyType);
    return GetRewardItem(items, Config::RewardItemType::Currency, &name);
}

std::shared_ptr<RewardItemInfo> RewardsListExtensions::GetRewardItem(const List& items, Config::RewardItemType type,
                                                                     const std::string* name) {
    for (const auto& item : items)
        if (item && item->Type == type && (!name || item->Name == *name)) return item;
    return nullptr;
}

RewardsListExtensions::List RewardsListExtensions::DeepCopy(const List& items) {
    List copy;
    copy.reserve(items.size());
    for (const auto& item : items)
        if (item) copy.push_back(item->Clone());
    return copy;
}

RewardsListExtensions::List& RewardsListExtensions::MutableSum(List& items, const std::shared_ptr<RewardItemInfo>& item) {
    if (!item || (item->Value == 0 && item->Duration.IsZero())) return items;
    for (const auto& existing : items)
        if (existing && existing->IsEqualType(item.get())) {
            existing->Append(*item);
            return items;
        }
    // The clone keeps later Append calls on this list from changing the caller's info.
    items.push_back(item->Clone());
    return items;
}

RewardsListExtensions::List RewardsListExtensions::SumRewards(const List& items, const List& otherItems) {
    // This shortcut copies only the list: its pointers still lead to the infos of `items`, unlike
    // the clones returned below.
    if (otherItems.empty()) return items;
    List sum = DeepCopy(items);
    for (const auto& item : otherItems) MutableSum(sum, item);
    return sum;
}

RewardsListExtensions::List RewardsListExtensions::SumRewards(const List& items,
                                                             const std::shared_ptr<RewardItemInfo>& item) {
    List sum = DeepCopy(items);
    return MutableSum(sum, item);
}

RewardsListExtensions::List RewardsListExtensions::MultiplyRewards(const List& items, int32_t multiplier) {
    List product = DeepCopy(items);
    // No null check is needed because DeepCopy has dropped the null entries.
    for (const auto& item : product) item->Multiply(multiplier);
    return product;
}

}  // namespace Dozered::Core::Rewards
