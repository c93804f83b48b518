#pragma once

namespace Dozered::Game {

// Hands the game's composition to the layers below it: the controller table to
// the game state and the service builder to the application context. Call it
// before the first game state or context is made; calling it again does no harm.
void Install();

}  // namespace Dozered::Game
