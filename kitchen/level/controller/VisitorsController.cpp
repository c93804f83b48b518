/*
 * Defines only the constructor, which hands the owning state to the base.
 */
#include "kitchen/level/controller/VisitorsController.h"

namespace Dozered::Core::Controller {

VisitorsController::VisitorsController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller
