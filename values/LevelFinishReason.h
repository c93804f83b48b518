#pragma once

#include <cstdint>

namespace Dozered::Common {

// Why the last level ended.
enum class LevelFinishReason : int32_t {
    None = 0,
    LevelWon = 1,
    LevelLost = 2,
    PlayerLeft = 3,
    Cheat = 4,
    PausedOrClosedApp = 5
};

}  // namespace Dozered::Common
