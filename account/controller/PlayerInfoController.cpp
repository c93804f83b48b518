#include "account/controller/PlayerInfoController.h"

namespace Dozered::Core::Controller {

PlayerInfoController::PlayerInfoController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller
