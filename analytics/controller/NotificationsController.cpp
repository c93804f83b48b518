/*
 * Hands the owning game state to the base controller and adds nothing else.
 */
#include "analytics/controller/NotificationsController.h"

namespace Dozered::Core::Controller::State {

NotificationsController::NotificationsController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller::State
