#pragma once

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller {

// Key "pause". The game-wide pause keeper.
class PauseController
    : public Core::State::BaseStateController<Core::Controller::State::BaseState, Core::Controller::State::BaseState> {
public:
    explicit PauseController(Core::State::GameState& owner);
};

}  // namespace Dozered::Core::Controller
