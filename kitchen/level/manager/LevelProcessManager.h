#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "config/codecs/BoosterType.h"
#include "config/codecs/LevelTarget.h"
#include "config/codecs/LevelType.h"
#include "config/model/LevelInfo.h"
#include "core/events/LevelEvents.h"
#include "kitchen/play/KitchenEvents.h"
#include "core/manager/BaseManager.h"
#include "engine/async/Task.h"
#include "foundation/engine/CallbackHub.h"
#include "foundation/events/EventManager.h"
#include "values/LevelFinishReason.h"
#include "kitchen/level/flows/LevelEndPorts.h"
#include "kitchen/level/flows/LossWindowFlowManager.h"
#include "kitchen/level/flows/WinWindowShowParams.h"
#include "kitchen/level/handlers/LevelTargetHandlers.h"
#include "kitchen/level/handlers/LevelTypeHandlers.h"
#include "kitchen/level/handlers/ScoreHandlers.h"
#include "ui/hud/IPauseWindowOpener.h"

namespace Dozered::Kitchen::Windows {
class KitchenWindowsHelper;
}

namespace Dozered::Manager {

// Runs one kitchen level: builds its rules, starts it, decides at the end
// whether it was won and records the result once, in one group save.
class LevelProcessManager : public Core::Manager::BaseManager<LevelProcessManager>,
                            public ::Dozered::Common::UI::IPauseWindowOpener {
public:
    using CombinedLevelTypeHandler = Kitchen::Handlers::LevelTypeHandlers::CombinedLevelTypeHandler;
    using BaseLevelTargetHandler = Kitchen::Handlers::LevelTargetHandlers::BaseLevelTargetHandler;

    // Without a window opener the end windows are skipped and the level returns at once.
    explicit LevelProcessManager(QF::Utils::CallbackHub& updateCallbackTool,
                                 std::shared_ptr<Kitchen::Windows::KitchenWindowsHelper> windowsHelper = nullptr);
    ~LevelProcessManager() override;
    // The level's per-frame update list, which the kitchen's countdowns run on.
    QF::Utils::CallbackHub* UpdateCallbackTool() const { return _updateCallbackTool; }

    void DeInit() override;

    void SetupHandlers();
    void StartLevel();
    // Won when the target is reached and the end was not a limit loss.
    void StartCompleteLevel(bool limit);
    void LeaveLevel(bool tryShowWarning);
    void CompleteLevel(::Dozered::Common::LevelFinishReason finishReason);
    void FinishLevel(::Dozered::Common::LevelFinishReason finishReason);
    // (food coins, price-increase extra) of a served set of foods.
    std::pair<int32_t, int32_t> CalculateMoneyForFoods(const Events::FoodModelList& foods) const;
    bool IsCurrentLevelActive() const { return _curLevelTypeHandler && _curLevelTypeHandler->IsLevelActive(); }
    void UpdateTypeProgress();
    void PauseUpdateLevelHandler();
    void ContinueUpdateLevelHandler();

    bool IsLevelActive() const { return _isLevelActive; }
    bool IsCompleteLevelTarget() const { return _levelTargetHandler && _levelTargetHandler->IsCompleteLevelTarget(); }
    int32_t CurLevelTarget() const { return _levelTargetHandler ? _levelTargetHandler->CurLevelTarget() : 0; }
    int32_t CurLevelTargetProgress() const {
        return _levelTargetHandler ? _levelTargetHandler->CurLevelTargetProgress() : 0;
    }
    ::Dozered::Common::LevelFinishReason LastFinishReason() const { return _lastFinishReason; }
    CombinedLevelTypeHandler* CurLevelTypeHandler() const { return _curLevelTypeHandler.get(); }
    BaseLevelTargetHandler* LevelTargetHandler() const { return _levelTargetHandler.get(); }
    // What the level earned.
    const Kitchen::Handlers::SoftCurrencyHandler* SoftCurrency() const { return _softCurrencyHandler.get(); }
    const Kitchen::Handlers::ServedVisitorsHandler* ServedVisitors() const { return _servedVisitorsHandler.get(); }
    const Kitchen::Handlers::ComboScoreHandler* ComboScore() const { return _comboScoreHandler.get(); }
    int32_t ServedVisitorsCount() const { return _servedVisitorsHandler ? _servedVisitorsHandler->ServedVisitors : 0; }
    int32_t LeftVisitorsCount() const { return _servedVisitorsHandler ? _servedVisitorsHandler->LostVisitors : 0; }
    int32_t TotalComboMoney() const { return _softCurrencyHandler ? _softCurrencyHandler->TotalComboMoney : 0; }
    int32_t TotalTips() const { return _softCurrencyHandler ? _softCurrencyHandler->TotalTips : 0; }
    int32_t FoodIncome() const { return _softCurrencyHandler ? _softCurrencyHandler->FoodMoney : 0; }
    int32_t BoosterMoney() const { return _softCurrencyHandler ? _softCurrencyHandler->BoosterMoney : 0; }
    // The level attempts counted before the last finished level.
    int32_t LastFinishAttempt() const { return _lastFinishAttempt; }
    float LossEarningsMultiplier() const;
    Kitchen::Windows::KitchenWindowsHelper* WindowsHelper() const { return _windowsHelper.get(); }

    // Last chance, pause and focus.
    void SetLastChanceWindowAppearance(bool allow);
    void ShowPauseWindow() override;
    void OnAppFocus(bool focus);

    // Level rewards, queued on a win.
    std::shared_ptr<Core::Config::RewardItemInfo> CreateCascadeEventReward(int32_t eventItemsCount) const;
    std::shared_ptr<Core::Config::RewardItemInfo> CreateTournamentReward(int32_t itemsCount) const;
    std::shared_ptr<Core::Config::RewardItemInfo> GetLevelEventRewards() const;
    std::shared_ptr<Core::Config::RewardItemInfo> GetTournamentRewards() const;
    std::shared_ptr<Core::Config::RewardItemInfo> CreatePrestigeReward() const;
    // (first-try rewards, event-item multiplier); `attempt` counts the earlier failed attempts.
    std::pair<Core::Config::RewardItemInfoList, int32_t> GetDifficultyRewards(
        int32_t attempt, const Core::Config::LevelInfo& levelInfo) const;
    Core::Config::RewardItemInfoList GetPrestigeBonusRewards(int32_t difficultyMultiplier) const;
    void AddLevelRewards(int32_t attempt);
    const WinWindowShowParams& Params() const { return _params; }

    // End flows.
    void ShowEndLevelWindow(bool win);
    void EndLevelWindowFlow(bool win);
    engine::Task<> WinLevelFlow();
    engine::Task<> ProcessAdsFlow();
    engine::Task<> TryShowAdBreak();
    engine::Task<> TryShowNoAdsOfferWindowAndWaitClose();
    engine::Task<> TryShowInterstitialAndWaitClose();
    engine::Task<> ShowWinWindowAndWaitClose();
    engine::Task<> OnLevelFail();
    void LevelFailFlow();
    bool NeedToSkipInterstitial() const;
    void ReturnFromLevel();
    // Loses the level for a replay with the booster: no streak change, no end flow.
    void StartCompleteLevelWithRecommendation(::Dozered::Common::Enum::BoosterType boosterType);
    bool IsInterstitialBeforeWin() const { return _isInterstitialBeforeWin; }

    // Cheat hooks.
    void DebugMaxProgress(bool calculateRewards);
    void CheatLoseByTarget();
    void CheatSetupLevelTime(float seconds);

private:
    void SetupLevelType(::Dozered::Common::LevelType type);
    void SetupLevelTarget(::Dozered::Common::LevelTarget target);
    void DeInitHandlers();
    void OnLevelFailWithRecommendation(::Dozered::Common::Enum::BoosterType boosterType);
    // Runs `then` once every visitor has left.
    void AfterVisitorsLeft(std::function<void()> then);
    void PauseGame();
    // Keeps a started flow alive with the scene; a finished one is dropped.
    void Keep(engine::Task<> flow);

    QF::Utils::CallbackHub* _updateCallbackTool;
    QF::Utils::CallbackHub::Callback _updateLevelHandler;
    std::shared_ptr<CombinedLevelTypeHandler> _curLevelTypeHandler;
    std::shared_ptr<BaseLevelTargetHandler> _levelTargetHandler;
    std::shared_ptr<Kitchen::Handlers::SoftCurrencyHandler> _softCurrencyHandler;
    std::shared_ptr<Kitchen::Handlers::ServedVisitorsHandler> _servedVisitorsHandler;
    std::shared_ptr<Kitchen::Handlers::ComboScoreHandler> _comboScoreHandler;
    ::Dozered::Common::LevelFinishReason _lastFinishReason = ::Dozered::Common::LevelFinishReason::None;
    bool _isLevelActive = false;
    int32_t _lastFinishAttempt = 0;
    std::shared_ptr<Kitchen::Windows::KitchenWindowsHelper> _windowsHelper;
    LossWindowFlowManager _lossWindowFlowManager;
    WinWindowShowParams _params;
    bool _isInterstitialBeforeWin = false;
    std::vector<engine::Task<>> _flows;
    QF::Events::Action<Events::LevelAttemptTimeLeft> _onLevelTimeLeft;
    QF::Events::Action<Events::LevelAttemptVisitorsLeft> _onLevelVisitorsLeft;
    QF::Events::Action<bool> _onAppFocus;
};

}  // namespace Dozered::Manager
