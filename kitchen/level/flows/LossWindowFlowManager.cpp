/*
 * Leads the player through the windows after a lost level, and separately through the no-ads offer
 * with its rewards. Each flow is a coroutine that awaits one window before it decides on the next.
 * The conditions come from the balance, the progress and the managers of the current game state,
 * and a missing one skips its window.
 */
#include "kitchen/level/flows/LossWindowFlowManager.h"

#include <cmath>
#include <string>

#include "values/DarividIvuDov.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "economy/manager/BoosterManager.h"
#include "foundation/logging/Log.h"
#include "progress/common/GameStateAccess.h"
#include "progress/controller/ProgressController.h"
#include "kitchen/windows/helper/KitchenWindowsHelper.h"

namespace Dozered::Manager {

using Core::State::GameState;

int32_t LossWindowFlowManager::KeptCoins(int32_t coins, float coinsWhenLostMultiplier) {
    // With 10 coins and a multiplier of 0.25 the product 2.5 is rounded up to 3.
    const float kept = std::ceil(coinsWhenLostMultiplier * static_cast<float>(coins));
    // Casting a float outside the int32_t range is undefined, so the range is tested first. The
    // upper limit is exclusive because 2147483647 has no exact float value.
    if (std::isfinite(kept) && kept >= -2147483648.0f && kept < 2147483648.0f) return static_cast<int32_t>(kept);
    QF::Utils::Logger::Log::TraceError(DarividIvuDov::Manager,
                                       "LossWindowFlowManager: the loss multiplier " +
                                           std::to_string(coinsWhenLostMultiplier) + " gives no coin count; 0 kept");
    return 0;
}

bool LossWindowFlowManager::NeedToShowLossEarningsWindow() {
    const auto balance = Progress::Balance();
    return balance && balance->CoinsOnLose > 0;
}

bool LossWindowFlowManager::NeedToShowBoosterRecommendationWindow() {
    const auto balance = Progress::Balance();
    auto* progress = GameState::TryGet<Core::Controller::ProgressController>();
    if (!balance || !balance->ReplayBoosterRecommendation || !progress) return false;
    // Reaching the minimum is enough: with a minimum of 3, the third lost try passes. The
    // recommended booster is looked up last, once the cheaper conditions hold.
    if (progress->LevelTryAttempts() < balance->ReplayBoosterRecommendation->MinLevelAttemptsToShowWindow) return false;
    auto boosters = GameState::TryGetManager<BoosterManager>(false);
    return boosters && !boosters->GetLoseLevelBoosterWindowRecommendedBooster().empty();
}

engine::Task<> LossWindowFlowManager::RunLoseFlow(std::shared_ptr<Core::Config::RewardItemInfo> coinReward) {
    if (!_windowsHelper) co_return;
    // Rewards below 1 skip the earnings window and keep their value, but the flow still goes on to
    // the later windows.
    if (NeedToShowLossEarningsWindow() && coinReward && coinReward->Value >= 1) {
        const auto balance = Progress::Balance();
        // Writes into the shared reward object, so the caller sees the reduced value too. Running
        // the flow twice on one reward would reduce it twice.
        coinReward->Value = KeptCoins(coinReward->Value, balance->CoinsOnLose);
        co_await _windowsHelper->TryShowLossEarningsWindow(coinReward, balance->MultAdOnLose);
    }
    if (NeedToShowBoosterRecommendationWindow()) co_await _windowsHelper->TryShowBoosterRecommendationWindow();
    // Reached whether or not the earlier windows were shown. Nothing is awaited here, so the flow
    // ends as soon as the call returns.
    _windowsHelper->TryShowReplayWindow();
}

// Both openers capture the helper by reference, so it must stay alive until the task has finished.
engine::Task<> NoAdsWindowFlow::RunFlow(Kitchen::Windows::KitchenWindowsHelper& windowsHelper) {
    auto flow = RunFlow([&windowsHelper] { return windowsHelper.ShowNoAdsOfferWindow(); },
                        [&windowsHelper](Core::Rewards::RewardsTrack track) {
                            return windowsHelper.ShowCommonRewardWindow(track);
                        });
    co_await flow;
}

engine::Task<> NoAdsWindowFlow::RunFlow(std::function<engine::Task<>()> showOffer,
                                        std::function<engine::Task<>(Core::Rewards::RewardsTrack)> showRewards) {
    auto offer = showOffer();
    co_await offer;
    // Looked up only after the offer has been awaited, so that rewards added while it was open are
    // seen. With nothing pending, no reward window opens.
    auto* rewards = GameState::TryGet<Core::Controller::RewardsController>();
    if (!rewards || !rewards->HasPendingRewards(Core::Rewards::RewardsTrack::AllPurchases)) co_return;
    auto shown = showRewards(Core::Rewards::RewardsTrack::AllPurchases);
    co_await shown;
}

}  // namespace Dozered::Manager
