#include "kitchen/level/controller/ProgressController.h"

namespace Dozered::Core::Controller {

ProgressController::ProgressController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller
