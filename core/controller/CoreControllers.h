#pragma once

namespace Dozered::Core::State {
class GameState;
}

namespace Dozered::Core::Controller {

// Registers the core controllers: the time, the sessions and the version.
void RegisterCoreControllers(Core::State::GameState& state);

}  // namespace Dozered::Core::Controller
