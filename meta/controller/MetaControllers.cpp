/*
 * Registers RateDialogController with the game state under the key "ratedialog", the one
 * controller added here.
 */
#include "meta/controller/MetaControllers.h"

#include "core/state/GameState.h"
#include "meta/controller/RateDialogController.h"

namespace Dozered::Core::Controller {

using Core::State::GameState;

void RegisterMetaControllers(GameState& state) {
    state.Register<RateDialogController>("ratedialog");
}

}  // namespace Dozered::Core::Controller
