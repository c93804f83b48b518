#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "values/LevelId.h"
#include "core/events/EventTypes.h"

// Payloads of the level flow and the player's progress.
namespace Dozered::Events {

enum class RandomBoosterUsage : int32_t { Unknown = 0, No = 1, Skipped = 2, Applied = 3 };

enum class LevelLoseReason : int32_t { Visitors = 0, Time = 1 };

// Declared for analytics subscribers; nothing fires it.
struct EpisodeChanged {
    std::string PreviousEpisode;
    std::string NewEpisode;
};

struct LevelAttemptTimeLeft {};

struct LevelAttemptVisitorsLeft {};

struct LevelFinished {
    Common::LevelId CompletedLevelId;
    Common::LevelFinishReason FinishReason{};
};

// Declared for analytics subscribers; nothing fires it.
struct LevelLastChanceBoosterUsed {
    Common::LevelLimitType LimitType{};
    Common::Enum::BoosterType BoosterType{};
};

struct LevelOrdersAmountChanged {
    int32_t OrdersLeft = 0;
};

struct LevelTargetProgressChanged {
    int32_t Progress = 0;
};

// Time or visitors status of the running level.
struct LevelTypeProgress {
    LevelTypeProgress(std::string infoToDisplay, float maxValue, float curValue, bool closeToEnd,
                      bool restaurantClosed, Common::LevelType type)
        : Type(type),
          InfoToDisplay(std::move(infoToDisplay)),
          CloseToEnd(closeToEnd),
          RestaurantClosed(restaurantClosed),
          MaxValue(maxValue),
          CurValue(curValue) {}

    Common::LevelType Type{};
    std::string InfoToDisplay;
    bool CloseToEnd = false;
    bool RestaurantClosed = false;
    float MaxValue = 0;
    float CurValue = 0;
};

struct OnPauseChanged {
    bool IsPaused = false;
};

// Declared only; nothing fires it.
struct PrestigeLevelChanged {
    Common::LevelId Level;
};

// A new prestige round has started.
struct PrestigeModeRoundStarted {};

// Declared only; nothing fires it.
struct ProgressLocked {
    std::string RestaurantName;
};

struct ProgressMigrationEpisodeLevelIndexChanged {
    std::string EpisodeName;
    int32_t OldLevelIndex = 0;
    int32_t NewLevelIndex = 0;
};

struct UpdateProgress {
    Common::LevelId NextLevel;
};

struct VisitorLastVisitorLeft {};

}  // namespace Dozered::Events
