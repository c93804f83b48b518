#pragma once

#include <cstdint>
#include <string_view>

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller::State {

class PlayerInfoControllerState : public BaseState {
public:
    static constexpr std::string_view FullName = "Dozered.Core.Controller.State.PlayerInfoControllerState";
    bool ShouldSerialize() const override { return true; }
    std::string_view TypeFullName() const override { return FullName; }
};

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller {

// Key "player_info". The player's name and avatar id.
class PlayerInfoController : public Core::State::BaseStateController<Core::Controller::State::PlayerInfoControllerState,
                                                                     Core::Controller::State::BaseState> {
public:
    explicit PlayerInfoController(Core::State::GameState& owner);

    // Set once the name popup saved a name; closing it without one leaves it unset.
    bool WasNamePopupShown = false;
};

}  // namespace Dozered::Core::Controller
