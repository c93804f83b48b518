#pragma once

#include <optional>
#include <string>

#include "config/model/RewardItemInfo.h"
#include "config/model/RewardItem.h"

namespace Dozered::Core::Config {

// A named pack of rewards; purchases refer to packs by name.
class RewardPackInfo : public QF::Core::ConfigSerializer::IParseableConfig {
public:
    std::string Name;
    RewardItemInfoList Rewards;

    // The granted items (source "shop"), made on the first request and kept
    // from then on, even when Rewards changes later.
    const Rewards::RewardItemList& RewardItems() const;
    // The value of the first soft-currency reward among the items; 0 when there is none.
    int32_t SoftCurrencyCount() const;
    // Some soft currency and no booster of either kind.
    bool IsSoftRewardPack() const;

    static void Describe(QF::Core::ConfigSerializer::DescriptionOf<RewardPackInfo> auto& d) {
        d.Item("reward_pack");
        d.Value(&RewardPackInfo::Name, "name");
        d.Value(&RewardPackInfo::Rewards, "reward").Parent("rewards");
    }

private:
    mutable std::optional<Rewards::RewardItemList> _rewardItems;
};

}  // namespace Dozered::Core::Config
