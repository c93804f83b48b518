#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "config/model/RewardItemInfo.h"
#include "core/controller/BaseState.h"
#include "engine/async/Task.h"
#include "platform/backend/AuthenticationType.h"

namespace Dozered::Account {

// The login window's modes (the window itself is built elsewhere).
enum class LoginWindowMode : int32_t { AreYouSure = 0, Reminder = 1, Settings = 2, Launch = 3 };

// What the account code asks of the subsystems above it (progress, purchases,
// rewards, windows). The composition fills these in; an empty hook answers
// neutrally (no levels, no money, no window).
struct AccountGameServices {
    // The running game.
    std::function<int32_t()> finishedLinearLevels;
    // Levels finished in the current prestige round.
    std::function<int32_t()> finishedPrestigeLevels;
    // All prestige levels of every round so far (0 before the first round).
    std::function<int32_t()> totalPrestigeLevels;
    std::function<float()> totalMoneySpent;
    std::function<bool()> isPayer;

    // A record of a cloud copy: the finished linear plus all prestige levels of a
    // progress record, the money spent of a purchases record; none when the
    // record is of another type.
    std::function<std::optional<int32_t>(const Core::Controller::State::BaseState&)> recordTotalLevels;
    std::function<std::optional<float>(const Core::Controller::State::BaseState&)> recordMoneySpent;

    // Rewards and purchases.
    // Queued as one pending reward on the compensations track.
    std::function<void(const Core::Config::RewardItemInfoList&, const std::string& source)> addCompensationRewards;
    std::function<void(const std::string& productId, const std::string& productName, float price)> addFakePurchase;

    // Windows: the launch login screen (completes with its "no login error" flag
    // once it closed), the login window in a mode. Without them no window opens.
    std::function<engine::Task<bool>()> showLoginScreen;
    std::function<engine::Task<void>(LoginWindowMode)> showLoginWindow;
    // The game error window (no support button) with the developer text; onHide once it hid.
    std::function<void(const std::string& devErrorText, std::function<void()> onHide)> showGameErrorWindow;
    // The platform's sign-in instructions; completes once they closed.
    std::function<engine::Task<void>(platform::backend::AuthenticationType)> showLoginInstructions;
    // Queued as one pending reward on the general track, and that track's reward
    // window (completes once it hid, at once with nothing to show).
    std::function<void(const Core::Config::RewardItemInfoList&, const std::string& source)> addGeneralRewards;
    std::function<engine::Task<void>()> showGeneralRewardWindow;

    static AccountGameServices& Current();

    template <class Visit>
    void ForEachHook(Visit&& visit) const {
        visit("finishedLinearLevels", finishedLinearLevels);
        visit("finishedPrestigeLevels", finishedPrestigeLevels);
        visit("totalPrestigeLevels", totalPrestigeLevels);
        visit("totalMoneySpent", totalMoneySpent);
        visit("isPayer", isPayer);
        visit("recordTotalLevels", recordTotalLevels);
        visit("recordMoneySpent", recordMoneySpent);
        visit("addCompensationRewards", addCompensationRewards);
        visit("addFakePurchase", addFakePurchase);
        visit("showLoginScreen", showLoginScreen);
        visit("showLoginWindow", showLoginWindow);
        visit("showGameErrorWindow", showGameErrorWindow);
        visit("showLoginInstructions", showLoginInstructions);
        visit("addGeneralRewards", addGeneralRewards);
        visit("showGeneralRewardWindow", showGeneralRewardWindow);
    }
};

}  // namespace Dozered::Account
