/*
 * Registers five controllers with the game state, each under the string key that identifies it
 * there.
 */
#include "config/controller/ConfigControllers.h"

#include "config/controller/AbTestConfigSelectionController.h"
#include "config/controller/AbTestController.h"
#include "config/controller/DefsController.h"
#include "config/controller/GeoInformationController.h"
#include "config/controller/PartialConfigRolloutController.h"
#include "core/state/GameState.h"

namespace Dozered::Core::Controller {

using Core::State::GameState;

void RegisterConfigControllers(GameState& state) {
    state.Register<GeoInformationController>("geo");
    state.Register<AbTestAlteration::AbTestConfigSelectionController>("af_campaign");
    // The second template argument names the controller that AbTestController takes by reference
    // in its constructor, so "af_campaign" is registered ahead of it.
    state.Register<AbTestController, AbTestAlteration::AbTestConfigSelectionController>("abtest");
    state.Register<DefsController>("defs");
    state.Register<PartialConfigRolloutController>("partial_config_rollout");
}

}  // namespace Dozered::Core::Controller
