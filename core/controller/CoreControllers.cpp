/*
 * Binds the time, session and version controllers to their keys in one game state, where the
 * session controller finds the time controller it reads its clock from.
 */
#include "core/controller/CoreControllers.h"

#include "core/controller/SessionController.h"
#include "core/controller/TimeController.h"
#include "core/controller/VersionController.h"
#include "core/state/GameState.h"

namespace Dozered::Core::Controller {

using Core::State::GameState;

void RegisterCoreControllers(GameState& state) {
    state.Register<TimeController>("time");
    state.Register<SessionController>("sessions");
    state.Register<VersionController>("version");
}

}  // namespace Dozered::Core::Controller
