#include "util/controller/VibrationController.h"

namespace Dozered::Core::Controller {

VibrationController::VibrationController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller
