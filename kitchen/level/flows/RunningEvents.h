#pragma once

namespace Dozered::Manager {

// What the level, its start window and its win window ask of the live events:
// whether each runs in the game state now. No game state, or no such event,
// reads as not running.
struct RunningEvents {
    static bool IsCascadeEventActive();
    // The combo tournament has an active event (its time may be over).
    static bool IsTournamentActive();
    // The combo tournament has an active event whose time is not over.
    static bool IsTournamentCollecting();
};

}  // namespace Dozered::Manager
