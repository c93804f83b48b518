#pragma once

#include "config/controller/DefsController.h"
#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller {

// Key "kitchen". Typed access to each restaurant's kitchen configuration.
class KitchenController : public Core::State::BaseStateController<> {
public:
    KitchenController(Core::State::GameState& owner, DefsController& defs);

private:
    DefsController* _defs;
};

}  // namespace Dozered::Core::Controller
