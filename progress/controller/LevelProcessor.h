#pragma once

#include <any>
#include <functional>

#include "content/loading/CustomLoadingData.h"
#include "core/common/SceneName.h"
#include "core/events/LevelEvents.h"
#include "values/LevelId.h"
#include "values/LevelFinishReason.h"

namespace Dozered::Core::Controller {

class EnergyController;
class ProgressController;

// The work of one kind of level: paying for it, loading it, recording its end.
class ILevelProcessor {
public:
    using LevelId = ::Dozered::Common::LevelId;
    virtual ~ILevelProcessor() = default;

    virtual bool ContinueOnWin(const LevelId& levelId) = 0;
    virtual bool CanStartLevel() = 0;
    virtual bool UserCanBuyUpgrades() = 0;
    virtual void StartLevel(const LevelId& levelId, const ::Dozered::Manager::CustomLoadingData& loadingData) = 0;
    virtual void FinishLevel(const LevelId& levelId, ::Dozered::Common::LevelFinishReason reason) = 0;
    virtual void ReturnFromLevel() = 0;
    virtual void GoToMetaScene(const std::any& parameters) = 0;
    virtual bool ShouldWarnOnFail() = 0;
    virtual bool ShowProgressLoseWindow() = 0;
    // A kitchen that failed to load gives back the life its start took; false when it took none.
    virtual bool GiveBackSpentLife() { return false; }
};

// The scene changes a level asks for; the game sets them to the application's
// loading service (ThroughLoadingService).
struct LevelScenes {
    std::function<void(const Core::Common::SceneName&, bool fromReplay, Events::RandomBoosterUsage)> GoToLevel;
    std::function<void()> GoToStart;

    static LevelScenes& Current();
    static LevelScenes ThroughLoadingService();

    template <class Visit>
    void ForEachHook(Visit&& visit) const {
        visit("GoToLevel", GoToLevel);
        visit("GoToStart", GoToStart);
    }
};

// The normal levels: a life for a try, the restaurant's kitchen scene, the
// life back after a win.
class NormalLevelProcessor final : public ILevelProcessor {
public:
    NormalLevelProcessor(ProgressController* progressController, EnergyController* energyController);

    bool ContinueOnWin(const LevelId& levelId) override;
    bool CanStartLevel() override;
    bool UserCanBuyUpgrades() override { return true; }
    void StartLevel(const LevelId& levelId, const ::Dozered::Manager::CustomLoadingData& loadingData) override;
    void FinishLevel(const LevelId& levelId, ::Dozered::Common::LevelFinishReason reason) override;
    void ReturnFromLevel() override;
    void GoToMetaScene(const std::any& parameters) override;
    bool ShouldWarnOnFail() override { return false; }
    bool ShowProgressLoseWindow() override { return false; }
    bool GiveBackSpentLife() override;
    bool IsContinueUnlocked() const { return false; }

private:
    ProgressController* _progressController;
    EnergyController* _energyController;
    bool _isHasOverEnergy = false;
    // Only a life that this start took is given back when its kitchen fails to load.
    bool _spentEnergy = false;
    // This start's life is settled (given back after a failed load, or the
    // level finished): a win gives no further life.
    bool _lifeSettled = false;
};

}  // namespace Dozered::Core::Controller
