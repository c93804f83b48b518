#pragma once

namespace Dozered::Core::State {
class GameState;
}

namespace Dozered::Core::Controller {

// Registers the shop's controllers: purchases, freebie and shop.
void RegisterShopControllers(Core::State::GameState& state);

}  // namespace Dozered::Core::Controller
