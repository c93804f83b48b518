#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace Dozered::Core::Configs {

// The game's current time (UTC) as the configuration access reads it: the
// running game state's clock, else the device clock.
class GameClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    // The running game state's clock, when one runs.
    using RunningClock = std::function<std::optional<TimePoint>()>;

    static TimePoint Now();
    // The composition sets where the running game state's clock is read, so
    // this layer needs nothing of the game state.
    static void SetRunningClock(RunningClock clock);
    static bool HasRunningClock();
};

}  // namespace Dozered::Core::Configs
