#include "meta/controller/MetaControllers.h"

#include "core/state/GameState.h"
#include "meta/controller/RateDialogController.h"
#include "meta/controller/SettingsWindowController.h"
#include "meta/controller/UpgradesController.h"

namespace Dozered::Core::Controller {

using Core::State::GameState;

void RegisterMetaControllers(GameState& state) {
    state.Register<UpgradesController>("upgrades");
    state.Register<RateDialogController>("ratedialog");
    state.Register<SettingsWindowController>("settings_window");
}

}  // namespace Dozered::Core::Controller
