/*
 * Passes the owning game state on to the base controller.
 */
#include "meta/controller/UpgradesController.h"

namespace Dozered::Core::Controller {

UpgradesController::UpgradesController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller
