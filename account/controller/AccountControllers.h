#pragma once

namespace Dozered::Core::State {
class GameState;
}

namespace Dozered::Core::Controller {

// Registers the account's controllers: network, support, cloud save, player
// info, avatars, compensations and the settings window's (the social page's
// visit and its reward); the network needs the definitions.
void RegisterAccountControllers(Core::State::GameState& state);

}  // namespace Dozered::Core::Controller
