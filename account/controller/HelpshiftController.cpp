#include "account/controller/HelpshiftController.h"

namespace Dozered::Core::Controller {

HelpshiftController::HelpshiftController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller
