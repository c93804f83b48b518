#pragma once

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller {

// Key "bundle". The bundle configuration: which bundles exist, their tags and scenes.
class BundleController
    : public Core::State::BaseStateController<Core::Controller::State::BaseState, Core::Controller::State::BaseState> {
public:
    explicit BundleController(Core::State::GameState& owner);
};

}  // namespace Dozered::Core::Controller
