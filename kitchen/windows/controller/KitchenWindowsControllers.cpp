/*
 * Binds AccuracyGameController to its key in the given GameState with a single Register call.
 */
#include "kitchen/windows/controller/KitchenWindowsControllers.h"

#include "core/state/GameState.h"
#include "kitchen/windows/controller/AccuracyGameController.h"

namespace Dozered::Core::Controller {

using Core::State::GameState;

void RegisterKitchenWindowsControllers(GameState& state) { state.Register<AccuracyGameController>("accuracy_game"); }

}  // namespace Dozered::Core::Controller
