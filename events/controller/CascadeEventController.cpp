#include "events/controller/CascadeEventController.h"

#include "core/state/GameState.h"

namespace Dozered::Core::Controller {

CascadeEventController::CascadeEventController(Core::State::GameState& owner, DefsController& defs,
                                               ArcheologyEventController& archeology)
    : BaseStateController(owner), _defs(&defs), _archeology(&archeology) {}

void CascadeEventController::AddPendingEventItems(int32_t amount) {
    _pendingItems += amount;
    Owner().Save(false);
}

}  // namespace Dozered::Core::Controller
