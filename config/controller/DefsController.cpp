#include "config/controller/DefsController.h"

namespace Dozered::Core::Controller {

DefsController::DefsController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller
