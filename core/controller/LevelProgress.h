#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Dozered::Core::State {
class GameState;
}

namespace Dozered::Core::Controller {

// What the controllers below the player's progress read of it: the count of
// finished levels, the current episode and an episode's current level. The progress controller registers
// its readings for its game state while it lives; the configuration views,
// the A/B tests and the tutorials find them through that game state.
class LevelProgress {
public:
    struct Readings {
        std::function<int32_t()> FinishedLevelsCount;
        std::function<std::string()> CurrentEpisode;
        // The level index of the current level of an episode; 0 without its record.
        std::function<int32_t(const std::string&)> CurrentEpisodeLevelIndex;
    };

    // The readings of that game state's progress, or none.
    static const Readings* Of(const Core::State::GameState& state);
    // The keeper's readings replace those of an earlier keeper of the state; a
    // keeper that leaves takes only its own readings away.
    static void Register(const Core::State::GameState& state, const void* keeper, Readings readings);
    static void Unregister(const Core::State::GameState& state, const void* keeper);
};

}  // namespace Dozered::Core::Controller
