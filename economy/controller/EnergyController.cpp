#include "economy/controller/EnergyController.h"

namespace Dozered::Core::Controller {

EnergyController::EnergyController(Core::State::GameState& owner, DefsController& defs, TimeController& time)
    : BaseStateController(owner), _defs(&defs), _time(&time) {}

}  // namespace Dozered::Core::Controller
