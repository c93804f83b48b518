#pragma once

namespace Dozered::Core::State {
class GameState;
}

namespace Dozered::Core::Controller {

// Registers the locale, sound and vibration controllers; the locale needs the
// A/B tests registered before it.
void RegisterUtilControllers(Core::State::GameState& state);

}  // namespace Dozered::Core::Controller
