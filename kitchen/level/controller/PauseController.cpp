/*
 * Defines only the constructor, which hands the owning state to the base.
 */
#include "kitchen/level/controller/PauseController.h"

namespace Dozered::Core::Controller {

PauseController::PauseController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller
