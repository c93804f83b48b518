/*
 * Binds the settings window's controller type to the name "settings_window" in the given game
 * state.
 */
#include "account/windows/AccountWindowsControllers.h"

#include "account/windows/SettingsWindowController.h"
#include "core/state/GameState.h"

namespace Dozered::Core::Controller {

void RegisterAccountWindowsControllers(Core::State::GameState& state) {
    state.Register<SettingsWindowController>("settings_window");
}

}  // namespace Dozered::Core::Controller
