#include "core/controller/SessionController.h"

namespace Dozered::Core::Controller {

SessionController::SessionController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller
