#pragma once

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller {

// Key "scene". Scene types and names, answered from the bundle configuration.
class SceneController
    : public Core::State::BaseStateController<Core::Controller::State::BaseState, Core::Controller::State::BaseState> {
public:
    explicit SceneController(Core::State::GameState& owner);
};

}  // namespace Dozered::Core::Controller
