#include "account/controller/CompensationsController.h"

namespace Dozered::Core::Controller {

CompensationsController::CompensationsController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller
