#include "account/controller/AvatarsController.h"

namespace Dozered::Core::Controller {

AvatarsController::AvatarsController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller
