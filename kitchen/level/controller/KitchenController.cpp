/*
 * Builds the kitchen controller, which keeps a pointer to defs without owning it.
 */
#include "kitchen/level/controller/KitchenController.h"

namespace Dozered::Core::Controller {

KitchenController::KitchenController(Core::State::GameState& owner, DefsController& defs)
    : BaseStateController(owner), _defs(&defs) {}

}  // namespace Dozered::Core::Controller
