#pragma once

namespace Dozered::Core::State {
class GameState;
}

namespace Dozered::Core::Controller {

// Registers the account's controllers: network, support, cloud save, player
// info, avatars and compensations; the network needs the definitions.
void RegisterAccountControllers(Core::State::GameState& state);

}  // namespace Dozered::Core::Controller
