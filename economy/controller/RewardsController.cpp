#include "economy/controller/RewardsController.h"

namespace Dozered::Core::Controller {

RewardsController::RewardsController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller
