/*
 * Turns reward infos from the configuration into reward items, choosing the item class by the
 * info's type. The booster and currency kinds also parse their name into an enum at construction.
 * The list conversion calls the single one for each info and stamps the source on the results.
 */
#include "config/model/RewardItem.h"

namespace Dozered::Core::Rewards {
namespace {

// A booster or currency named by the info; `none` when the name names neither.
template <typename Factory, typename E>
E ParseName(const std::string& name, E none) {
    // An empty name skips the parser and gives the same result as an unknown one.
    if (name.empty()) return none;
    E value{};
    return Factory::TryParse(name, value) ? value : none;
}

}  // namespace

std::string RewardItem::ToString() const {
    return "Reward: (type: '" + Dozered::Common::RewardItemTypeExtensions::ConvertToString(RewardItemType()) +
           "', name: '" + Name() + "', value: '" + std::to_string(Value()) + "')";
}

bool RewardItem::Equals(const RewardItem* other) const {
    // The value is left out: 5 and 50 of the same currency are equal.
    return other && other->Name() == Name() && other->RewardItemType() == RewardItemType();
}

void RewardItem::OverrideValue(int32_t newValue) {
    // The info may be shared with the configuration or other items, so the new value goes into a
    // copy; writing in place would change it for them too. ItemInfo must not be null.
    ItemInfo = ItemInfo->Clone();
    ItemInfo->Value = newValue;
}

// Reads the name through Name() because itemInfo has been moved from by then; this works since the
// base is built before the members.
BoosterRewardItem::BoosterRewardItem(std::shared_ptr<Config::RewardItemInfo> itemInfo)
    : RewardItem(std::move(itemInfo)),
      BoosterType(ParseName<Dozered::Common::BoosterTypeFactory>(Name(), Dozered::Common::Enum::BoosterType::None)) {}

CurrencyRewardItem::CurrencyRewardItem(std::shared_ptr<Config::RewardItemInfo> itemInfo)
    : RewardItem(std::move(itemInfo)),
      CurrencyType(
          ParseName<Dozered::Common::CurrencyTypeFactory>(Name(), Dozered::Common::Enum::CurrencyType::Unknown)) {}

EndlessBoosterRewardItem::EndlessBoosterRewardItem(std::shared_ptr<Config::RewardItemInfo> itemInfo)
    : RewardItem(std::move(itemInfo)),
      BoosterType(ParseName<Dozered::Common::BoosterTypeFactory>(Name(), Dozered::Common::Enum::BoosterType::None)) {}

// Each supported kind needs a case here; a null info or a kind without a case gives null, which
// the list conversion drops.
std::shared_ptr<RewardItem> ConvertRewardInfoToRewardItem(
    const std::shared_ptr<Config::RewardItemInfo>& info) {
    using Config::RewardItemType;
    if (!info) return nullptr;
    switch (info->Type) {
        case RewardItemType::Booster: return std::make_shared<BoosterRewardItem>(info);
        case RewardItemType::Currency: return std::make_shared<CurrencyRewardItem>(info);
        case RewardItemType::Energy: return std::make_shared<EnergyRewardItem>(info);
        case RewardItemType::EndlessEnergy: return std::make_shared<EndlessEnergyRewardItem>(info);
        case RewardItemType::NoAds: return std::make_shared<NoAdsPackRewardItem>(info);
        case RewardItemType::EndlessBooster: return std::make_shared<EndlessBoosterRewardItem>(info);
        case RewardItemType::CascadeEvent: return std::make_shared<CascadeEventRewardItem>(info);
        case RewardItemType::Tournament: return std::make_shared<TournamentRewardItem>(info);
        case RewardItemType::ArcheologyPickaxe: return std::make_shared<ArcheologyPickaxesRewardItem>(info);
        default: return nullptr;
    }
}

RewardItemList ConvertRewardInfosToRewardItems(
    const Config::RewardItemInfoList* rewardInfos, const std::string& source) {
    RewardItemList items;
    if (!rewardInfos) return items;
    for (const auto& info : *rewardInfos) {
        // An info of no reward kind gives no item rather than an empty entry.
        if (auto item = ConvertRewardInfoToRewardItem(info)) {
            // Set before the push, because the push moves item and leaves it null.
            item->Source = source;
            items.push_back(std::move(item));
        }
    }
    return items;
}

}  // namespace Dozered::Core::Rewards
