#pragma once

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller {

// Key "level". Starts and finishes levels; active boosters and the current level.
class LevelController
    : public Core::State::BaseStateController<Core::Controller::State::BaseState, Core::Controller::State::BaseState> {
public:
    explicit LevelController(Core::State::GameState& owner);
};

}  // namespace Dozered::Core::Controller
