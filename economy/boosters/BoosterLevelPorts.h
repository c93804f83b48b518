#pragma once

#include <cstdint>

#include "config/codecs/BoosterType.h"

namespace Dozered::Core::Controller {

// What the boosters ask of the level being played, which stands above them:
// the level controller implements it, and the kitchen's registration provides
// it to the game state, where the boosters find it with Get<ILevelBoosters>().
class ILevelBoosters {
public:
    using BoosterType = ::Dozered::Common::Enum::BoosterType;
    virtual ~ILevelBoosters() = default;
    virtual bool IsBoosterActive(BoosterType type) const = 0;
    // Adds the booster, or marks the entry already there purchased.
    virtual void SafeAddActiveBooster(BoosterType type, bool isPurchased) = 0;
    virtual void RemoveBooster(BoosterType type) = 0;
};

// What the random pre-level booster reads of the player's progress; the
// progress controller implements it.
class IBoosterProgress {
public:
    virtual ~IBoosterProgress() = default;
    virtual int32_t FinishedCurrentTypeLevelsCount() const = 0;
    virtual bool IsPrestigeRunning() const = 0;
    virtual int32_t LevelTryAttempts() const = 0;
};

}  // namespace Dozered::Core::Controller

namespace Dozered::Manager {

// The level the scene shows, for the booster recommendations: the kitchen's and
// the meta screen's level managers implement it, and the booster manager finds
// it among the scene's managers.
class IBoosterLevel {
public:
    virtual ~IBoosterLevel() = default;
    // The current level's difficulty, or `fallback` when the level has no record.
    virtual int32_t CurrentLevelDifficulty(int32_t fallback) const = 0;
};

}  // namespace Dozered::Manager
