#pragma once

namespace Dozered::Core::State {
class GameState;
}

namespace Dozered::Core::Controller {

// Registers the economy's controllers: currencies, rewards, boosters, lives and
// the random pre-level booster. They need the time and the definitions, and
// the random booster the progress (as IBoosterProgress), made before them.
void RegisterEconomyControllers(Core::State::GameState& state);

}  // namespace Dozered::Core::Controller
