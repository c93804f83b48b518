#include "meta/controller/RateDialogController.h"

namespace Dozered::Core::Controller {

RateDialogController::RateDialogController(Core::State::GameState& owner) : BaseStateController(owner) {}

}  // namespace Dozered::Core::Controller
