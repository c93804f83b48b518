#pragma once

namespace Dozered::Core::State {
class GameState;
}

namespace Dozered::Core::Controller {

// Registers the live events' controllers: cross promo, prestige leaderboard,
// cascade, tournament, cake series and win streak; they need the archeology event.
void RegisterEventsControllers(Core::State::GameState& state);

}  // namespace Dozered::Core::Controller
