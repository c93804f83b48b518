#include "config/controller/AbTestConfigSelectionController.h"

namespace Dozered::Core::Controller::AbTestAlteration {

AbTestConfigSelectionController::AbTestConfigSelectionController(Core::State::GameState& owner)
    : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller::AbTestAlteration
