#pragma once

#include <cstdint>
#include <string_view>

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller {

class WinStreakCounter : public Core::Controller::State::BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.WinStreakCounter";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller

namespace Dozered::Core::Controller {

// Key "win_streak_balance". The win-streak counter of dynamic difficulty.
class WinStreakBalanceController
    : public Core::State::BaseStateController<Core::Controller::State::BaseState, WinStreakCounter> {
public:
    explicit WinStreakBalanceController(Core::State::GameState& owner);
};

}  // namespace Dozered::Core::Controller
