/*
 * Registers UpgradesController under "upgrades"; its constructor looks up ProgressController,
 * which must therefore be registered earlier.
 */
#include "upgrades/controller/UpgradesControllers.h"

#include "core/state/GameState.h"
#include "upgrades/controller/UpgradesController.h"

namespace Dozered::Core::Controller {

void RegisterUpgradesControllers(Core::State::GameState& state) { state.Register<UpgradesController>("upgrades"); }

}  // namespace Dozered::Core::Controller
