/*
 * Ties each content controller to the key it is registered under in the game state; the templates
 * controller goes by "prefabs", unlike its class name.
 */
#include "content/controller/ContentControllers.h"

#include "content/controller/BundleController.h"
#include "content/controller/SceneController.h"
#include "content/controller/TemplatesController.h"
#include "core/state/GameState.h"

namespace Dozered::Core::Controller {

using Core::State::GameState;

void RegisterContentControllers(GameState& state) {
    state.Register<SceneController>("scene");
    state.Register<BundleController>("bundle");
    state.Register<TemplatesController>("prefabs");
}

}  // namespace Dozered::Core::Controller
