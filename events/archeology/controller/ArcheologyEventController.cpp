#include "events/archeology/controller/ArcheologyEventController.h"

namespace Dozered::Core::Controller {

ArcheologyEventController::ArcheologyEventController(Core::State::GameState& owner, DefsController& defs,
                                                     TimeController& time, ProgressController& progress)
    : BaseStateController(owner), _defs(&defs), _time(&time), _progress(&progress) {}

}  // namespace Dozered::Core::Controller
