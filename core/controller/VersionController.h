#pragma once

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller {

// Key "version". The client version and the forced-update decision.
class VersionController
    : public Core::State::BaseStateController<Core::Controller::State::BaseState, Core::Controller::State::BaseState> {
public:
    explicit VersionController(Core::State::GameState& owner);
};

}  // namespace Dozered::Core::Controller
