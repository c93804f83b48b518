#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "config/model/RewardItemInfo.h"
#include "engine/async/Task.h"
#include "values/RewardsTrack.h"

namespace Dozered::Kitchen::Windows {
class KitchenWindowsHelper;
}

namespace Dozered::Manager {

// The windows after a lost level: the kept coins, the booster recommendation
// and the replay window.
class LossWindowFlowManager {
public:
    explicit LossWindowFlowManager(std::shared_ptr<Kitchen::Windows::KitchenWindowsHelper> windowsHelper = nullptr)
        : _windowsHelper(std::move(windowsHelper)) {}

    // The coins a lost level keeps: the multiplier times the coins collected,
    // rounded up in single precision. A result that is no 32-bit integer
    // (an infinite or NaN multiplier) keeps nothing and is logged.
    static int32_t KeptCoins(int32_t coins, float coinsWhenLostMultiplier);

    // Changes the reward's value to the kept coins when the window is due.
    engine::Task<> RunLoseFlow(std::shared_ptr<Core::Config::RewardItemInfo> coinReward);
    static bool NeedToShowLossEarningsWindow();
    static bool NeedToShowBoosterRecommendationWindow();

private:
    std::shared_ptr<Kitchen::Windows::KitchenWindowsHelper> _windowsHelper;
};

// The no-ads offer window, then the reward window of what it sold. The kitchen
// opens both through its window opener; the meta screen hands its own openers.
class NoAdsWindowFlow {
public:
    static engine::Task<> RunFlow(Kitchen::Windows::KitchenWindowsHelper& windowsHelper);
    static engine::Task<> RunFlow(std::function<engine::Task<>()> showOffer,
                                  std::function<engine::Task<>(Core::Rewards::RewardsTrack)> showRewards);
};

}  // namespace Dozered::Manager
