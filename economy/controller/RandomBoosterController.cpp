#include "economy/controller/RandomBoosterController.h"

namespace Dozered::Core::Controller {

RandomBoosterController::RandomBoosterController(Core::State::GameState& owner, ProgressController& progress,
                                                 BoostersController& boosters)
    : BaseStateController(owner), _progress(&progress), _boosters(&boosters) {}

}  // namespace Dozered::Core::Controller
