#pragma once

#include <cstdint>
#include <string_view>

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller::State {

class RateDialogControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.RateDialogControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "ratedialog". The rate-the-game state.
class RateDialogController : public Core::State::BaseStateController<Core::Controller::State::RateDialogControllerState,
                                                                     Core::Controller::State::BaseState> {
public:
    explicit RateDialogController(Core::State::GameState& owner);
};

}  // namespace Dozered::Core::Controller
