#include "events/controller/CascadeEventController.h"

namespace Dozered::Core::Controller {

CascadeEventController::CascadeEventController(Core::State::GameState& owner, DefsController& defs,
                                               ArcheologyEventController& archeology)
    : BaseStateController(owner), _defs(&defs), _archeology(&archeology) {}

}  // namespace Dozered::Core::Controller
