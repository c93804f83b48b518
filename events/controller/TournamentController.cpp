#include "events/controller/TournamentController.h"

#include "core/state/GameState.h"

namespace Dozered::Core::Controller {

TournamentController::TournamentController(Core::State::GameState& owner, TimeController& time,
                                           ProgressController& progress, PlayerInfoController& playerInfo,
                                           DefsController& defs, ArcheologyEventController& archeology)
    : BaseStateController(owner),
      _time(&time),
      _progress(&progress),
      _playerInfo(&playerInfo),
      _defs(&defs),
      _archeology(&archeology) {}

void TournamentController::SetEventState(bool active, bool timeCompleted) {
    _eventActive = active;
    _eventTimeCompleted = timeCompleted;
    if (!(active && timeCompleted)) {
        // A new event (or none) may run out of time again.
        _lastEventTimeCompleted = false;
        return;
    }
    if (_lastEventTimeCompleted) return;
    _lastEventTimeCompleted = true;
    OnEventTimeCompleted.Fire();
}

void TournamentController::AddPendingEventItems(int32_t amount) {
    _pendingItems += amount;
    Owner().Save(false);
}

}  // namespace Dozered::Core::Controller
