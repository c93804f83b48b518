#pragma once

namespace Dozered::Core::State {
class GameState;
}

namespace Dozered::Core::Controller {

// Registers the archeology event; it needs the definitions, the time and the progress.
void RegisterArcheologyControllers(Core::State::GameState& state);

}  // namespace Dozered::Core::Controller
