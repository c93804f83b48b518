/*
 * Registers ArcheologyEventController with the game state under the key "archeology", naming the
 * three controllers its constructor takes after the owner: definitions, time and progress.
 */
#include "events/archeology/controller/ArcheologyControllers.h"

#include "config/controller/DefsController.h"
#include "core/controller/TimeController.h"
#include "core/state/GameState.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "progress/controller/ProgressController.h"

namespace Dozered::Core::Controller {

using Core::State::GameState;

void RegisterArcheologyControllers(GameState& state) {
    state.Register<ArcheologyEventController, DefsController, TimeController, ProgressController>("archeology");
}

}  // namespace Dozered::Core::Controller
