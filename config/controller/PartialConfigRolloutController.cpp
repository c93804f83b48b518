#include "config/controller/PartialConfigRolloutController.h"

namespace Dozered::Core::Controller {

PartialConfigRolloutController::PartialConfigRolloutController(Core::State::GameState& owner)
    : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller
