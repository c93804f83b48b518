#pragma once

#include <chrono>
#include <cstdint>

namespace Dozered::Game {

// How long any web request of the program may stand still (no connection, or
// fewer than DefaultRequestMinimumSpeed bytes a second) and how long it may take
// in all, unless it sets its own: a server that takes the connection and never
// answers, or trickles a few bytes a second, ends as one that is down.
inline constexpr std::chrono::seconds DefaultRequestStallTimeout{25};
inline constexpr std::chrono::seconds DefaultRequestTimeout{120};
inline constexpr int64_t DefaultRequestMinimumSpeed = 64;
void SetRequestTimeouts(std::chrono::milliseconds stall, std::chrono::milliseconds total);

// Hands the game's composition to the layers below it: the controller table to
// the game state and the service builder to the application context. Call it
// before the first game state or context is made; calling it again does no harm.
void Install();

}  // namespace Dozered::Game
