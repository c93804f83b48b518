#pragma once

namespace Dozered::Core::State {
class GameState;
}

namespace Dozered::Core::Controller {

// Registers the advertisement and offerwall controllers.
void RegisterAdsControllers(Core::State::GameState& state);

}  // namespace Dozered::Core::Controller
