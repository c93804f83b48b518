#pragma once

namespace Dozered::Core::State {
class GameState;
}

namespace Dozered::Core::Controller {

// Registers the content controllers: the scene, the bundles and the templates.
void RegisterContentControllers(Core::State::GameState& state);

}  // namespace Dozered::Core::Controller
