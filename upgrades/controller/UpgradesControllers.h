#pragma once

namespace Dozered::Core::State {
class GameState;
}

namespace Dozered::Core::Controller {

// Registers the upgrades' controller: the restaurants' bought upgrade levels.
void RegisterUpgradesControllers(Core::State::GameState& state);

}  // namespace Dozered::Core::Controller
