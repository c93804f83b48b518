#pragma once

namespace Dozered::Core::State {
class GameState;
}

namespace Dozered::Core::Controller {

// Registers the configuration controllers: the geo information, the A/B tests
// and their campaign selection, the definitions and the partial rollout.
void RegisterConfigControllers(Core::State::GameState& state);

}  // namespace Dozered::Core::Controller
