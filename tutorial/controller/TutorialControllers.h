#pragma once

namespace Dozered::Core::State {
class GameState;
}

namespace Dozered::Core::Controller {

// Registers the tutorials controller.
void RegisterTutorialControllers(Core::State::GameState& state);

}  // namespace Dozered::Core::Controller
