#pragma once

namespace Dozered::Core::State {
class GameState;
}

namespace Dozered::Core::Controller {

// Registers the account windows' controller: the settings window's social page visit and its reward.
void RegisterAccountWindowsControllers(Core::State::GameState& state);

}  // namespace Dozered::Core::Controller
