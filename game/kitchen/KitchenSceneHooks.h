#pragma once

namespace Dozered::Game {

// The kitchen scene's machines, trash can and seats: what the scene assembler
// builds for each place of the restaurant's layout.
void InstallKitchenSceneHooks();

// The kitchen scene's seats take their visitors, bubbles and coin flights.
void InstallKitchenSeatHook();

}  // namespace Dozered::Game
