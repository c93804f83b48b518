#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/codecs/LevelType.h"
#include "config/model/DifficultyConfig.h"
#include "config/model/KitchenConfig.h"
#include "config/model/LevelInfo.h"
#include "values/LevelId.h"
#include "core/events/LevelEvents.h"
#include "core/manager/BaseManager.h"
#include "economy/boosters/BoosterLevelPorts.h"
#include "foundation/events/EventManager.h"
#include "foundation/util/TimeDelta.h"
#include "progress/common/LevelStartParams.h"
#include "kitchen/level/manager/ComboManager.h"
#include "kitchen/level/manager/LevelParamsManager.h"
#include "kitchen/level/play/PlayLevelFlowManager.h"

namespace Dozered::Common::UI {
class CommonWindowsHelper;
}

namespace Dozered::Manager {

// The scene's view of the current level: its record, the difficulty modifier
// that applies to it and the values derived from both, worked out at each
// request. It follows the progress while its scene lives.
class BaseLevelManager : public Core::Manager::BaseManager<BaseLevelManager>, public IBoosterLevel {
public:
    using LevelId = ::Dozered::Common::LevelId;

    BaseLevelManager(std::shared_ptr<::Dozered::Common::UI::CommonWindowsHelper> windowsHelper, LevelId currentLevel);
    ~BaseLevelManager() override;

    void DeInit() override;

    const std::shared_ptr<::Dozered::Common::UI::CommonWindowsHelper>& WindowsHelper() const { return _windowsHelper; }
    const LevelId& CurrentLevelId() const { return _currentLevel; }

    // The record of a level, or null.
    static std::shared_ptr<Core::Config::LevelInfo> GetLevelInfoById(const LevelId& levelId);
    std::shared_ptr<Core::Config::LevelInfo> CurrentLevelInfo() const { return GetLevelInfoById(_currentLevel); }
    int32_t CurrentLevelDifficulty(int32_t fallback) const override;
    // The difficulty modifier of the current level, or null.
    const Core::Config::DifficultyModifierInfo* Modifier() const;
    // The target with its count scaled by the modifier's money factor.
    std::shared_ptr<Core::Config::LevelTargetInfo> TargetInfo() const;
    ::Dozered::Common::LevelType LevelType() const;
    QF::Utils::TimeDelta LevelTime() const;
    std::shared_ptr<Core::Config::KitchenBalance> KitchenBalance() const;

    bool CanStartLevel(const LevelId& levelId) const;
    virtual void StartLevel(const ::Dozered::Common::LevelStartParams& params);

protected:
    virtual void OnUpdateProgress(const Events::UpdateProgress& e);

private:
    std::shared_ptr<::Dozered::Common::UI::CommonWindowsHelper> _windowsHelper;
    LevelId _currentLevel;
    QF::Events::Action<Events::UpdateProgress> _onUpdateProgress;
};

// The kitchen's level.
class KitchenLevelManager : public BaseLevelManager {
public:
    explicit KitchenLevelManager(LevelId currentLevel,
                                 std::shared_ptr<::Dozered::Common::UI::CommonWindowsHelper> windowsHelper = nullptr);

    // One order is one visitor.
    int32_t VisitorsAmount() const;
    bool IsCurLevelWithTips() const { return TipsEnabledByBooster() || TipsEnabledByLevel(); }
    bool TipsEnabledByBooster() const;
    bool TipsEnabledByLevel() const;
    // The speed the visitors' patience runs at.
    float VisitorWaitTimeModifier() const;
    float BurnTimeModifier() const;
    bool IsImprovedDishLogicEnabled() const;
    void ExitLevel();
    void ReplayLevel(const std::vector<::Dozered::Common::Enum::BoosterType>& activeBoosters,
                     const std::vector<::Dozered::Common::Enum::BoosterType>& recommendedBoosters);
};

// The meta screen's level: the one the play button starts.
class MetaLevelManager : public BaseLevelManager {
public:
    explicit MetaLevelManager(LevelId currentLevel,
                              std::shared_ptr<::Dozered::Common::UI::CommonWindowsHelper> windowsHelper = nullptr)
        : BaseLevelManager(std::move(windowsHelper), currentLevel),
          _restaurantName(currentLevel.IsValid() ? currentLevel.RestaurantName() : std::string()) {
        SetName("MetaLevelManager");
    }

    // The restaurant of the level the scene was opened for; empty for an invalid level.
    const std::string& RestaurantName() const { return _restaurantName; }

private:
    std::string _restaurantName;
};

}  // namespace Dozered::Manager
