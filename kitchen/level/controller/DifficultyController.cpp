#include "kitchen/level/controller/DifficultyController.h"

namespace Dozered::Core::Controller {

DifficultyController::DifficultyController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller
