#include "shop/controller/FreebieController.h"

namespace Dozered::Core::Controller {

FreebieController::FreebieController(Core::State::GameState& owner, TimeController& time, RewardsController& rewards,
                                     ProgressController& progress, ArcheologyEventController& archeology)
    : BaseStateController(owner), _time(&time), _rewards(&rewards), _progress(&progress), _archeology(&archeology) {}

}  // namespace Dozered::Core::Controller
