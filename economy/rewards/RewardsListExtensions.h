#pragma once

#include <string>

#include "config/codecs/CurrencyType.h"
#include "config/model/RewardItemInfo.h"

namespace Dozered::Core::Rewards {

// The list operations every reward producer uses.
class RewardsListExtensions {
public:
    using List = Config::RewardItemInfoList;

    static std::shared_ptr<Config::RewardItemInfo> GetRewardItem(const List& items,
                                                                 Dozered::Common::Enum::CurrencyType currencyType);
    // The first info of the kind whose name is `name` exactly; any name when none is given.
    static std::shared_ptr<Config::RewardItemInfo> GetRewardItem(const List& items, Config::RewardItemType type,
                                                                 const std::string* name);
    static List DeepCopy(const List& items);
    // Merges one info into the list itself: into the first of the same kind, else as a clone at the end.
    // An empty info (value 0, zero duration) changes nothing.
    static List& MutableSum(List& items, const std::shared_ptr<Config::RewardItemInfo>& item);
    // `items` itself when there is nothing to add, otherwise a new list.
    static List SumRewards(const List& items, const List& otherItems);
    static List SumRewards(const List& items, const std::shared_ptr<Config::RewardItemInfo>& item);
    static List MultiplyRewards(const List& items, int32_t multiplier);
};

}  // namespace Dozered::Core::Rewards
