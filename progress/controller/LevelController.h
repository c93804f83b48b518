#pragma once

#include <any>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "values/LevelHandlerType.h"
#include "values/LevelId.h"
#include "core/events/LevelEvents.h"
#include "core/state/BaseStateController.h"
#include "economy/boosters/BoosterLevelPorts.h"
#include "foundation/events/EventManager.h"
#include "values/LevelFinishReason.h"
#include "progress/common/LevelStartParams.h"
#include "progress/controller/ActiveBoosterInfo.h"
#include "progress/controller/LevelProcessor.h"

namespace Dozered::Core::Controller {

// Key "level". Starts and finishes levels: decides the boosters a level starts
// with and hands the level to the processor of its kind. Keeps nothing saved.
class LevelController
    : public Core::State::BaseStateController<Core::Controller::State::BaseState, Core::Controller::State::BaseState>,
      public ILevelBoosters {
public:
    using BoosterType = ::Dozered::Common::Enum::BoosterType;
    using LevelId = ::Dozered::Common::LevelId;

    explicit LevelController(Core::State::GameState& owner);
    ~LevelController() override;

    void PostLoad() override;
    void Reset() override;

    void StartLevel(const ::Dozered::Common::LevelStartParams& params);
    void FinishLevel(bool win, ::Dozered::Common::LevelFinishReason finishReason);
    void ReturnFromLevel();
    // The kitchen of the level did not load: the life its start spent comes back, and only that one.
    bool GiveBackSpentLife();
    void StartMeta(::Dozered::Common::LevelHandlerType type, const std::any& parameters);
    bool CanStartLevel(const LevelId& levelId);
    bool CanContinueOnWin() { return CanContinueOnWin(_curLevelId); }
    bool CanContinueOnWin(const LevelId& levelId);
    bool ShouldWarnOnLeave(const LevelId& levelId);
    bool ShowLeaveWarning(const LevelId& level);
    bool HasUserControlledUpgrades(const LevelId& levelId);
    // Spends the pre-level boosters from the stock once the kitchen has loaded.
    void ProcessAllActivePreLevelBoosters();
    // The player reached the special mode's level and starts with all three pre-level boosters.
    bool IsOrlaneModeAvailable() const;

    // The running level's boosters, in the order they became active.
    const std::vector<ActiveBoosterInfo>& ActiveBoosters() const { return *_activeBoosters; }
    const LevelId& CurLevelId() const { return _curLevelId; }
    bool IsBoosterActive(BoosterType type) const override;
    // Adds the booster, or marks the entry already there purchased.
    void SafeAddActiveBooster(BoosterType type, bool isPurchased) override;
    void RemoveBooster(BoosterType type) override;

    // Replaces the processor of a level kind (tests watch the calls).
    void SetProcessor(::Dozered::Common::LevelHandlerType type, std::shared_ptr<ILevelProcessor> processor);

private:
    ILevelProcessor* GetLevelProcessor(const LevelId& levelId);
    void OnEpisodeLevelIndexChanged(const Events::ProgressMigrationEpisodeLevelIndexChanged& e);

    std::map<::Dozered::Common::LevelHandlerType, std::shared_ptr<ILevelProcessor>> _processors;
    // Shared with LevelStarted, which hands the list itself to its subscribers.
    std::shared_ptr<std::vector<ActiveBoosterInfo>> _activeBoosters;
    // The running level's boosters that an ad or the replay window gave.
    std::set<BoosterType> _freeBoosters;
    LevelId _curLevelId;
    QF::Events::Action<Events::ProgressMigrationEpisodeLevelIndexChanged> _onLevelIndexChanged;
};

}  // namespace Dozered::Core::Controller
