#include "kitchen/windows/controller/AccuracyGameController.h"

namespace Dozered::Core::Controller {

AccuracyGameController::AccuracyGameController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller
