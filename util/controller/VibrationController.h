#pragma once

#include <cstdint>
#include <string_view>

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller::State {

class VibrationControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.VibrationControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "vibration". The vibration switch.
class VibrationController : public Core::State::BaseStateController<Core::Controller::State::BaseState,
                                                                    Core::Controller::State::VibrationControllerState> {
public:
    explicit VibrationController(Core::State::GameState& owner);
};

}  // namespace Dozered::Core::Controller
