#pragma once

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller {

// Key "helpshift". Customer support.
class HelpshiftController
    : public Core::State::BaseStateController<Core::Controller::State::BaseState, Core::Controller::State::BaseState> {
public:
    explicit HelpshiftController(Core::State::GameState& owner);
};

}  // namespace Dozered::Core::Controller
