#pragma once

namespace Dozered::Game {

// Sets the hooks through which the kitchen reaches the features above it: the
// end of a level (interstitials, the no-ads offer, sales, the leaderboard), the
// set-ups of the kitchen's windows and their ads, the start window's play flow,
// the win streak's coin counter and flight, the kitchen scene's machines,
// trash can and seats, and the levels' scenes (through the loading service).
void InstallKitchenHooks();

}  // namespace Dozered::Game
