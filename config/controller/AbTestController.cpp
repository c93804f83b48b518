#include "config/controller/AbTestController.h"

namespace Dozered::Core::Controller {

AbTestController::AbTestController(
    Core::State::GameState& owner,
    ::Dozered::Core::Controller::AbTestAlteration::AbTestConfigSelectionController& afCampaign)
    : BaseStateController(owner), _afCampaign(&afCampaign) {}

}  // namespace Dozered::Core::Controller
