#include "kitchen/level/controller/LevelController.h"

namespace Dozered::Core::Controller {

LevelController::LevelController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller
