#pragma once

#include <chrono>
#include <functional>

namespace Dozered::Core::Configs {

// The game's current time (UTC) as the configuration access reads it: the
// game clock once the application points it there, else the device clock.
class GameClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Source = std::function<TimePoint()>;

    static TimePoint Now();
    // Nothing restores the device clock.
    static void SetSource(Source source);
};

}  // namespace Dozered::Core::Configs
