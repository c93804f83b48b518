#pragma once

namespace Dozered::Core::State {
class GameState;
}

namespace Dozered::Core::Controller {

// Registers the level rules' controllers: progress, pause, kitchen, visitors,
// level, difficulty and win-streak balance. The progress is also the boosters'
// IBoosterProgress, the level their ILevelBoosters.
void RegisterKitchenControllers(Core::State::GameState& state);

}  // namespace Dozered::Core::Controller
