#pragma once

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller {

// Key "avatars". Avatar pictures.
class AvatarsController
    : public Core::State::BaseStateController<Core::Controller::State::BaseState, Core::Controller::State::BaseState> {
public:
    explicit AvatarsController(Core::State::GameState& owner);
};

}  // namespace Dozered::Core::Controller
