#pragma once

#include <cstdint>
#include <string_view>

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller::State {

class WinStreakEventControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.WinStreakEventControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller::WinStreakEvent {

// Key "win_streak_event". The timed win-streak event.
class WinStreakEventController
    : public Core::State::BaseStateController<Core::Controller::State::WinStreakEventControllerState,
                                              Core::Controller::State::BaseState> {
public:
    explicit WinStreakEventController(Core::State::GameState& owner);
};

}  // namespace Dozered::Core::Controller::WinStreakEvent
