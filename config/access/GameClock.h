#pragma once

#include <chrono>
#include <functional>

namespace Dozered::Core::Configs {

// The game's current time (UTC) as the configuration access reads it: the
// running game state's clock, else the device clock; tests may set a source.
class GameClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Source = std::function<TimePoint()>;

    static TimePoint Now();
    // Nothing restores the default.
    static void SetSource(Source source);
};

}  // namespace Dozered::Core::Configs
