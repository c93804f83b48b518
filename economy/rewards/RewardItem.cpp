/*
 * Gives reward items their text form, comparison and value override, and resolves the name in a
 * booster or currency item's info to an enum value once, at construction.
 */
#include "economy/rewards/RewardItem.h"

namespace Dozered::Core::Rewards {
namespace {

// A booster or currency named by the info; `none` when the name names neither.
template <typename Factory, typename E>
E ParseName(const std::string& name, E none) {
    if (name.empty()) return none;
    E value{};
    // A failed parse gives `none`, whatever it left in the output value.
    return Factory::TryParse(name, value) ? value : none;
}

}  // namespace

std::string RewardItem::ToString() const {
    return "Reward: (type: '" + Dozered::Common::RewardItemTypeExtensions::ConvertToString(RewardItemType()) +
           "', name: '" + Name() + "', value: '" + std::to_string(Value()) + "')";
}

bool RewardItem::Equals(const RewardItem* other) const {
    // The value is not compared: 5 and 10 of the same booster are equal.
    return other && other->Name() == Name() && other->RewardItemType() == RewardItemType();
}

void RewardItem::OverrideValue(int32_t newValue) {
    // The info is held by shared pointer and may have other owners, so the new value is written to
    // a clone that this item alone then points to.
    ItemInfo = ItemInfo->Clone();
    ItemInfo->Value = newValue;
}

// The base is initialised first, so Name() reads the stored info; the itemInfo parameter has
// already been moved from by then.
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

}  // namespace Dozered::Core::Rewards
