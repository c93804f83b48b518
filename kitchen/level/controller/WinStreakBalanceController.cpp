/*
 * Chooses the win-streak balance scheme that fits a level by scanning the configured schemes and
 * testing their ranges. Level bounds may be relative to the game's length, so they are resolved
 * before the comparison.
 */
#include "kitchen/level/controller/WinStreakBalanceController.h"

#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"

namespace Dozered::Core::Controller {

WinStreakBalanceController::WinStreakBalanceController(Core::State::GameState& owner) : BaseStateController(owner) {}

namespace {

// A negative bound counts from the end of the game: -1 is its last level.
int64_t ResolveLevelBound(int32_t bound, int32_t totalGameLevels) {
    // With 100 levels, -1 gives -1 + 100 + 1 = 100 and -10 gives 91; zero and positive bounds are
    // taken as they are.
    return bound < 0 ? static_cast<int64_t>(bound) + totalGameLevels + 1 : bound;
}

// Both ends count, so equal bounds match exactly one value, and a minimum above the maximum
// matches nothing.
bool IsWithin(int64_t value, int64_t min, int64_t max) { return min <= value && value <= max; }

}  // namespace

const Config::Scheme* WinStreakBalanceController::GetScheme(const std::vector<Config::Scheme>& schemes,
                                                            int32_t currentLevel, int32_t levelDifficulty,
                                                            bool isPrestigeRunning, int32_t streakNumber,
                                                            int32_t totalGameLevels) {
    // Where ranges overlap, the earlier scheme wins. The result points into the caller's vector
    // and must not outlive it or a change to it.
    for (const Config::Scheme& scheme : schemes) {
        if (IsWithin(currentLevel, ResolveLevelBound(scheme.LevelMin, totalGameLevels),
                     ResolveLevelBound(scheme.LevelMax, totalGameLevels)) &&
            IsWithin(levelDifficulty, scheme.LevelDifficultyMin, scheme.LevelDifficultyMax) &&
            scheme.IsPrestige == isPrestigeRunning &&
            IsWithin(streakNumber, scheme.StreakCounterMin, scheme.StreakCounterMax))
            return &scheme;
    }
    QF::Utils::Logger::Log::TraceError(QF::Utils::Logger::LogTag::Configs,
                                       "No suitable WinStreakBalance scheme. Loaded without modifications.");
    return nullptr;
}

}  // namespace Dozered::Core::Controller
