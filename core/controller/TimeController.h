#pragma once

#include <cstdint>
#include <string_view>

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller::State {

class TimeControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.TimeControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "time". The game clock that every timed feature reads.
class TimeController : public Core::State::BaseStateController<Core::Controller::State::TimeControllerState,
                                                               Core::Controller::State::BaseState> {
public:
    explicit TimeController(Core::State::GameState& owner);
};

}  // namespace Dozered::Core::Controller
