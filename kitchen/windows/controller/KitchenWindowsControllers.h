#pragma once

namespace Dozered::Core::State {
class GameState;
}

namespace Dozered::Core::Controller {

// Registers the controller of the kitchen's windows: the accuracy game.
void RegisterKitchenWindowsControllers(Core::State::GameState& state);

}  // namespace Dozered::Core::Controller
