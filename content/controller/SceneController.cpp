#include "content/controller/SceneController.h"

namespace Dozered::Core::Controller {

SceneController::SceneController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller
