/*
 * Carries out the steps around two rewarded placements: unlock time, cooldown and reward window
 * for the sponsor chest, and a currency payout after a double-reward ad. Init keeps the service
 * pointer that the cooldown query needs later. Controllers are looked up through the game state on
 * each call instead of being stored, so a missing one skips its step or yields an empty value.
 */
#include "ads/manager/AdPlacementHandlers.h"

#include "ads/controller/AdvertisementController.h"
#include "ads/manager/AdvertisementManager.h"
#include "config/codecs/CurrencyType.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "foundation/logging/Log.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Manager {

using Core::Controller::AdvertisementController;
using Core::State::GameState;

namespace {

AdvertisementController* Ac() {
    auto* state = GameState::Instance();
    return state ? state->Get<AdvertisementController>() : nullptr;
}

}  // namespace

void SponsorRewardPlacementHandler::Init(AdvertisementManager& manager) {
    _manager = &manager;
    if (auto* ac = Ac()) ac->TrySetSponsorAdUnlockedTime("reward_chest");
}

SponsorRewardPlacementHandler::DateTime SponsorRewardPlacementHandler::UnlockedTime() const {
    auto* ac = Ac();
    return ac ? ac->SponsorAdUnlockedTime() : DateTime::min();
}

// A zero result covers several cases: the chest can be shown, its placement or rewarded videos are
// unavailable, or Init has not run yet. A wait is asked for only when the placement is available
// but refused.
std::chrono::system_clock::duration SponsorRewardPlacementHandler::GetRemainingCooldown() const {
    auto* ac = Ac();
    if (!ac || !ac->AdvertisementAvailable() || !ac->IsRewardedVideosAvailable()) return {};
    if (_manager && _manager->IsPlacementAvailable(AdPlacementType::SponsorChest) &&
        !_manager->CanShowAd(AdPlacementType::SponsorChest))
        return _manager->GetRemainingCooldown(AdPlacementType::SponsorChest);
    return {};
}

void SponsorRewardPlacementHandler::ShowRewardWindow() {
    if (ShowCommonRewardWindow) ShowCommonRewardWindow();
    if (auto* ac = Ac()) ac->UpdateState();
}

void DoubleRewardPlacementHandler::OnDoubleRewardAdComplete(bool success, int32_t addCurrencyAmount) {
    // Tested before the ad's outcome, so a failed ad with no registered service is logged too.
    if (!GameState::TryGetManager<AdvertisementManager>(false)) {
        QF::Utils::Logger::Log::TraceWarning(DarividIvuDov::Manager,
                                             "DoubleRewardPlacementHandler: no scene ad service is registered");
        return;
    }
    if (!success) return;
    auto* state = GameState::Instance();
    auto* rewards = state ? state->Get<Core::Controller::RewardsController>() : nullptr;
    if (!rewards) return;
    const Core::Config::RewardItemInfoList reward{std::make_shared<Core::Config::RewardItemInfo>(
        ::Dozered::Common::CurrencyTypeFactoryExtensions::ConvertToString(::Dozered::Common::Enum::CurrencyType::Soft),
        Core::Config::RewardItemType::Currency, addCurrencyAmount)};
    // The group lives until the function returns, so queueing and collecting both fall inside it.
    auto group = state->BeginGroupSave();
    rewards->AddPendingRewards(reward, "ad_level_double_reward", Core::Rewards::RewardsTrack::General);
    rewards->CollectAllPendingRewards(Core::Rewards::RewardsTrack::General);
}

}  // namespace Dozered::Manager
