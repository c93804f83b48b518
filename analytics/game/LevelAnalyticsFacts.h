#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "config/codecs/DifficultyGrade.h"
#include "values/LevelId.h"
#include "core/events/LevelEvents.h"

namespace Dozered::Core::Config {
class LevelInfo;
}

namespace Dozered::Core::Controller::Analytics {

// What the running kitchen level and its scene can tell the level analytics.
// The game's answer reads the scene's managers, the level configuration and
// the loading service; the figures a manager does not keep yet read as zero.
class ILevelAnalyticsFacts {
public:
    struct LevelFigures {
        float TargetProgress = 0;
        float Target = 0;
        int32_t ServedVisitors = 0;
        int32_t LeftVisitors = 0;
        int32_t TotalTips = 0;
        int32_t BoosterMoney = 0;
        int32_t ComboMoney = 0;
        int32_t FoodIncome = 0;
        float LossEarningsMultiplier = 1;
        bool TipsEnabledByLevel = false;
        bool TipsEnabledByBooster = false;
    };
    struct LoadingFacts {
        bool IsStartedFromReplayWindow = false;
        Events::RandomBoosterUsage RandomBoosterUsage = Events::RandomBoosterUsage::Unknown;
    };

    virtual ~ILevelAnalyticsFacts() = default;

    virtual std::shared_ptr<Config::LevelInfo> LevelRecord(const ::Dozered::Common::LevelId& level) const = 0;
    // None while the scene has no level process or kitchen level manager.
    virtual std::optional<LevelFigures> Figures() const = 0;
    // The scene's target count; 0 without a level manager.
    virtual int32_t TargetCount() const = 0;
    // Upgrade levels that can be bought now; 0 without an upgrade manager.
    virtual int32_t AvailableUpgradeLevels(bool onlyRecommended) const = 0;
    // The first difficulty reward's value; 0 without one.
    virtual int32_t DifficultyBonus(::Dozered::Common::DifficultyGrade grade) const = 0;
    // The win-streak balance counter: its value at the level's start when asked, else the current one.
    virtual int32_t StreakCounter(bool atLevelStart) const = 0;
    virtual LoadingFacts Loading() const = 0;
};

// The game's answer.
std::shared_ptr<ILevelAnalyticsFacts> MakeGameLevelAnalyticsFacts();

}  // namespace Dozered::Core::Controller::Analytics
