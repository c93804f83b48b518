#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/codecs/BoosterType.h"
#include "config/codecs/CurrencyType.h"
#include "config/model/RewardItemInfo.h"

namespace Dozered::Core::Rewards {

// A granted reward, made from the reward info it shares (not a copy), with
// the label of where it came from.
class RewardItem {
public:
    explicit RewardItem(std::shared_ptr<Config::RewardItemInfo> itemInfo) : ItemInfo(std::move(itemInfo)) {}
    virtual ~RewardItem() = default;

    Config::RewardItemType RewardItemType() const { return ItemInfo->Type; }
    int32_t Value() const { return ItemInfo->Value; }
    const std::string& Name() const { return ItemInfo->Name; }

    // "Reward: (type: 'Currency', name: 'Soft', value: '250')".
    virtual std::string ToString() const;
    // The same name and kind; value and source do not count.
    virtual bool Equals(const RewardItem* other) const;
    // Gives the item a clone of its info with the new value, so the shared info stays as it is.
    void OverrideValue(int32_t newValue);

    std::shared_ptr<Config::RewardItemInfo> ItemInfo;
    std::string Source = "other";
};

class BoosterRewardItem final : public RewardItem {
public:
    explicit BoosterRewardItem(std::shared_ptr<Config::RewardItemInfo> itemInfo);
    // None when the name is no booster.
    Dozered::Common::Enum::BoosterType BoosterType;
};

class CurrencyRewardItem final : public RewardItem {
public:
    explicit CurrencyRewardItem(std::shared_ptr<Config::RewardItemInfo> itemInfo);
    // Unknown when the name is empty or no currency.
    Dozered::Common::Enum::CurrencyType CurrencyType;
};

class EnergyRewardItem final : public RewardItem {
public:
    using RewardItem::RewardItem;
};

class EndlessEnergyRewardItem final : public RewardItem {
public:
    using RewardItem::RewardItem;
};

class NoAdsPackRewardItem final : public RewardItem {
public:
    using RewardItem::RewardItem;
};

class EndlessBoosterRewardItem final : public RewardItem {
public:
    explicit EndlessBoosterRewardItem(std::shared_ptr<Config::RewardItemInfo> itemInfo);
    Dozered::Common::Enum::BoosterType BoosterType;
};

class CascadeEventRewardItem final : public RewardItem {
public:
    using RewardItem::RewardItem;
};

class TournamentRewardItem final : public RewardItem {
public:
    using RewardItem::RewardItem;
};

class ArcheologyPickaxesRewardItem final : public RewardItem {
public:
    using RewardItem::RewardItem;
};

using RewardItemList = std::vector<std::shared_ptr<RewardItem>>;

// The granted item of the info's kind; none for a kind without one (or no info).
std::shared_ptr<RewardItem> ConvertRewardInfoToRewardItem(const std::shared_ptr<Config::RewardItemInfo>& info);
// One item per info that has a kind, in order, each labelled with `source`.
RewardItemList ConvertRewardInfosToRewardItems(const Config::RewardItemInfoList* rewardInfos,
                                               const std::string& source);

}  // namespace Dozered::Core::Rewards
