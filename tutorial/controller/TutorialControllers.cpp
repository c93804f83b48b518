/*
 * Adds the tutorials controller type to the given game state under the name "tutorials", in one
 * call.
 */
#include "tutorial/controller/TutorialControllers.h"

#include "core/state/GameState.h"
#include "tutorial/controller/TutorialsController.h"

namespace Dozered::Core::Controller {

using Core::State::GameState;

void RegisterTutorialControllers(GameState& state) { state.Register<TutorialsController>("tutorials"); }

}  // namespace Dozered::Core::Controller
