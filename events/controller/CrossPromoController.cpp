#include "events/controller/CrossPromoController.h"

namespace Dozered::Core::Controller {

CrossPromoController::CrossPromoController(Core::State::GameState& owner, TimeController& time)
    : BaseStateController(owner), _time(&time) {}

}  // namespace Dozered::Core::Controller
