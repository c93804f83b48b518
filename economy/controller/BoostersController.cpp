#include "economy/controller/BoostersController.h"

namespace Dozered::Core::Controller {

BoostersController::BoostersController(Core::State::GameState& owner, TimeController& time)
    : BaseStateController(owner), _time(&time) {}

}  // namespace Dozered::Core::Controller
