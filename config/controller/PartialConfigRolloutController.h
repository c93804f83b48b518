#pragma once

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller {

// Key "partial_config_rollout". Whether this device takes the partial-release configuration packs.
class PartialConfigRolloutController
    : public Core::State::BaseStateController<Core::Controller::State::BaseState, Core::Controller::State::BaseState> {
public:
    explicit PartialConfigRolloutController(Core::State::GameState& owner);
};

}  // namespace Dozered::Core::Controller
