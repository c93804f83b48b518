#pragma once

#include <cstdint>
#include <string_view>

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller {

class SessionControllerState : public Core::Controller::State::BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.SessionControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller

namespace Dozered::Core::Controller {

// Key "sessions". The player's sessions.
class SessionController
    : public Core::State::BaseStateController<SessionControllerState, Core::Controller::State::BaseState> {
public:
    explicit SessionController(Core::State::GameState& owner);
};

}  // namespace Dozered::Core::Controller
