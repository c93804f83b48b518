#pragma once

#include <memory>

namespace Dozered::Core::State {
class GameState;
}

namespace platform::store {
class SimulatedStore;
}

namespace Dozered::Core::Controller {

// Registers the shop's controllers: purchases, freebie and shop. The
// purchases buy from the store given: the program's one store, which outlives
// each game state so that a paid purchase left unfinished is delivered again
// after a restart.
void RegisterShopControllers(Core::State::GameState& state, std::shared_ptr<platform::store::SimulatedStore> store);

}  // namespace Dozered::Core::Controller
