#include "economy/controller/RewardsController.h"

namespace Dozered::Core::Controller {

RewardsController::RewardsController(Core::State::GameState& owner) : BaseStateController(owner) {}

std::shared_ptr<Rewards::RewardItem> RewardsController::ConvertRewardInfoToRewardItem(
    const std::shared_ptr<Config::RewardItemInfo>& info) {
    using Config::RewardItemType;
    if (!info) return nullptr;
    switch (info->Type) {
        case RewardItemType::Booster: return std::make_shared<Rewards::BoosterRewardItem>(info);
        case RewardItemType::Currency: return std::make_shared<Rewards::CurrencyRewardItem>(info);
        case RewardItemType::Energy: return std::make_shared<Rewards::EnergyRewardItem>(info);
        case RewardItemType::EndlessEnergy: return std::make_shared<Rewards::EndlessEnergyRewardItem>(info);
        case RewardItemType::NoAds: return std::make_shared<Rewards::NoAdsPackRewardItem>(info);
        case RewardItemType::EndlessBooster: return std::make_shared<Rewards::EndlessBoosterRewardItem>(info);
        case RewardItemType::CascadeEvent: return std::make_shared<Rewards::CascadeEventRewardItem>(info);
        case RewardItemType::Tournament: return std::make_shared<Rewards::TournamentRewardItem>(info);
        case RewardItemType::ArcheologyPickaxe: return std::make_shared<Rewards::ArcheologyPickaxesRewardItem>(info);
        default: return nullptr;
    }
}

Rewards::RewardItemList RewardsController::ConvertRewardInfosToRewardItems(
    const Config::RewardItemInfoList* rewardInfos, const std::string& source) {
    Rewards::RewardItemList items;
    if (!rewardInfos) return items;
    for (const auto& info : *rewardInfos) {
        // An info of no reward kind gives no item rather than an empty entry.
        if (auto item = ConvertRewardInfoToRewardItem(info)) {
            item->Source = source;
            items.push_back(std::move(item));
        }
    }
    return items;
}

}  // namespace Dozered::Core::Controller
