#pragma once

namespace Dozered::Core::State {
class GameState;
}

namespace Dozered::Core::Controller {

// Registers the analytics controllers: the external leaderboards, the
// achievements, the analytics (with the game's sub-controllers, over the
// application's analytics client) and the notifications.
void RegisterAnalyticsControllers(Core::State::GameState& state);

}  // namespace Dozered::Core::Controller
