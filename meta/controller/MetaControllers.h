#pragma once

namespace Dozered::Core::State {
class GameState;
}

namespace Dozered::Core::Controller {

// Registers the meta screen's controllers: the rate dialog.
void RegisterMetaControllers(Core::State::GameState& state);

}  // namespace Dozered::Core::Controller
