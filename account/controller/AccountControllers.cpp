/*
 * Adds the account's controllers to a GameState, each under its string key. The network controller
 * alone names DefsController as a further type here; the avatars and cloud controllers fetch it
 * from their owner with Require when they need it, so it has to be present in the same GameState
 * by then.
 */
#include "account/controller/AccountControllers.h"

#include "account/controller/AvatarsController.h"
#include "account/controller/CloudController.h"
#include "account/controller/CompensationsController.h"
#include "account/controller/HelpshiftController.h"
#include "account/controller/NetworkController.h"
#include "account/controller/PlayerInfoController.h"
#include "account/windows/SettingsWindowController.h"
#include "config/controller/DefsController.h"
#include "core/state/GameState.h"

namespace Dozered::Core::Controller {

using Core::State::GameState;

void RegisterAccountControllers(GameState& state) {
    state.Register<NetworkController, DefsController>("network");
    state.Register<HelpshiftController>("helpshift");
    state.Register<CloudController>("cloud");
    state.Register<PlayerInfoController>("player_info");
    state.Register<AvatarsController>("avatars");
    state.Register<CompensationsController>("compensations");
    state.Register<SettingsWindowController>("settings_window");
}

}  // namespace Dozered::Core::Controller
