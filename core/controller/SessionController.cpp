#include "core/controller/SessionController.h"

#include "core/controller/TimeController.h"
#include "core/state/GameState.h"

namespace Dozered::Core::Controller {

SessionController::SessionController(Core::State::GameState& owner) : BaseStateController(owner) {}

SessionController::DateTime SessionController::Now() const {
    return Owner().Require<TimeController>().InterpolatedTime();
}

void SessionController::PostLoad() {
    BaseStateController::PostLoad();
    auto& state = *_state;
    if (state.IsSessionStarted) return;
    const DateTime now = Now();
    if (Owner().IsFirstSession()) state.InstallDate = now;
    state.PreviousSessionStartTime = state.CurrentSessionStartTime;
    if (state.PreviousSessionStartTime == SessionControllerState::MinDateTime) state.PreviousSessionStartTime = now;
    state.CurrentSessionStartTime = now;
    state.IsSessionStarted = true;
    state.CurrentSessionId += 1;
}

}  // namespace Dozered::Core::Controller
