#pragma once

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller {

// Key "defs". Typed views of the defs, features, windows, gameplay and restaurants-order configurations.
class DefsController
    : public Core::State::BaseStateController<Core::Controller::State::BaseState, Core::Controller::State::BaseState> {
public:
    explicit DefsController(Core::State::GameState& owner);
};

}  // namespace Dozered::Core::Controller
