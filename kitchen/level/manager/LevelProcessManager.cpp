/*
 * Drives a kitchen level from its setup to the recording of its result. SetupHandlers builds the
 * type, target and score handlers, StartLevel puts the type handler on the per-frame list, and
 * CompleteLevel settles the win streak, has FinishLevel record the outcome and then opens the end
 * window. The flag _isLevelActive ties these together: StartLevel sets it, FinishLevel clears it,
 * and CompleteLevel does nothing without it. SetupHandlers has to run before StartLevel, or there
 * is no type handler to update and no target that could be reached.
 */
#include "kitchen/level/manager/LevelProcessManager.h"

#include <cmath>
#include <exception>

#include "config/codecs/LevelTarget.h"
#include "config/codecs/LevelType.h"
#include "config/controller/DefsController.h"
#include "config/codecs/SaleShowTrigger.h"
#include "config/model/GameplayConfig.h"
#include "values/DarividIvuDov.h"
#include "core/state/GameState.h"
#include "economy/controller/BoostersController.h"
#include "economy/manager/BoosterManager.h"
#include "foundation/engine/EngineContext.h"
#include "foundation/logging/Log.h"
#include "progress/common/GameStateAccess.h"
#include "progress/controller/KitchenController.h"
#include "progress/controller/LevelController.h"
#include "progress/controller/ProgressController.h"
#include "progress/controller/WinStreakBalanceController.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/level/manager/LevelParamsManager.h"
#include "kitchen/play/place/IPlace.h"
#include "kitchen/play/place/PlaceUpgrades.h"
#include "kitchen/play/visitors/VisitorsManager.h"
#include "kitchen/windows/helper/KitchenWindowsHelper.h"
#include "tutorial/manager/TutorialsManager.h"

namespace Dozered::Manager {

namespace C = Core::Controller;
namespace Types = Kitchen::Handlers::LevelTypeHandlers;
namespace Targets = Kitchen::Handlers::LevelTargetHandlers;
using ::Dozered::Common::LevelFinishReason;
using ::Dozered::Common::LevelTarget;
using ::Dozered::Common::LevelType;
using Core::State::GameState;
using QF::Utils::Logger::Log;

// The helper is copied into _windowsHelper before the parameter is moved into
// _lossWindowFlowManager. That order comes from the order of the member declarations in the class,
// not from this list, so swapping the members would leave _windowsHelper empty.
LevelProcessManager::LevelProcessManager(QF::Utils::CallbackHub& updateCallbackTool,
                                         std::shared_ptr<Kitchen::Windows::KitchenWindowsHelper> windowsHelper)
    : _updateCallbackTool(&updateCallbackTool),
      _windowsHelper(windowsHelper),
      _lossWindowFlowManager(std::move(windowsHelper)) {
    SetName("LevelProcessManager");
    // The type handler is looked up on every tick, so this one callback stays valid when
    // SetupLevelType replaces the handler.
    _updateLevelHandler = QF::Utils::CallbackHub::Callback([this] {
        if (_curLevelTypeHandler) _curLevelTypeHandler->Update();
    });
    _onLevelTimeLeft = QF::Events::Action<Events::LevelAttemptTimeLeft>([this](const Events::LevelAttemptTimeLeft&) {
        if (_windowsHelper) _windowsHelper->TryShowLastChanceWindowByTime();
    });
    _onLevelVisitorsLeft =
        QF::Events::Action<Events::LevelAttemptVisitorsLeft>([this](const Events::LevelAttemptVisitorsLeft&) {
            if (_windowsHelper) _windowsHelper->TryShowLastChanceWindowByVisitor();
        });
    _onAppFocus = QF::Events::Action<bool>([this](bool focus) { OnAppFocus(focus); });
    QF::Utils::EngineContext::Instance().OnFocus.Subscribe(this, _onAppFocus);
    // Comes after the two actions are assigned, because it subscribes them.
    SetLastChanceWindowAppearance(true);
}

LevelProcessManager::~LevelProcessManager() {
    SetLastChanceWindowAppearance(false);
    // The engine context may already be gone at this point, hence SafeInstance and the null test
    // in place of Instance.
    if (auto* context = QF::Utils::EngineContext::SafeInstance()) context->OnFocus.Unsubscribe(_onAppFocus);
}

// Both actions are unsubscribed first in either case, so calling this with true twice still leaves
// one subscription each and one window attempt per event.
void LevelProcessManager::SetLastChanceWindowAppearance(bool allow) {
    QF::Events::EventManager::Unsubscribe<Events::LevelAttemptTimeLeft>(_onLevelTimeLeft);
    QF::Events::EventManager::Unsubscribe<Events::LevelAttemptVisitorsLeft>(_onLevelVisitorsLeft);
    if (!allow) return;
    QF::Events::EventManager::Subscribe<Events::LevelAttemptTimeLeft>(this, _onLevelTimeLeft);
    QF::Events::EventManager::Subscribe<Events::LevelAttemptVisitorsLeft>(this, _onLevelVisitorsLeft);
}

void LevelProcessManager::ShowPauseWindow() {
    if (_windowsHelper) _windowsHelper->TryShowPauseWindow();
}

// Opens the pause window when the app loses focus during an active level. A running tutorial or a
// window that is already shown keeps it from opening, and regaining focus does nothing.
void LevelProcessManager::OnAppFocus(bool focus) {
    if (focus || !_isLevelActive || !_windowsHelper) return;
    if (auto tutorials = GameState::TryGetManager<TutorialsManager>(false); tutorials && tutorials->IsActiveTutorial())
        return;
    if (_windowsHelper->IsWindowShown()) return;
    _windowsHelper->TryShowPauseWindow();
}

// Without a balance configuration the multiplier is 0, not 1.
float LevelProcessManager::LossEarningsMultiplier() const {
    const auto balance = Progress::Balance();
    return balance ? balance->CoinsOnLose : 0.0f;
}

// Without a level manager or target info this returns before touching any handler.
void LevelProcessManager::SetupHandlers() {
    auto level = GameState::TryGetManager<KitchenLevelManager>(false);
    if (!level) return;
    const auto target = level->TargetInfo();
    if (!target) return;
    SetupLevelType(level->LevelType());
    SetupLevelTarget(target->Type);
    // The handlers receive a question, not a value: each call asks the current type handler
    // whether the level still runs. That state is separate from _isLevelActive.
    auto active = [this] { return IsCurrentLevelActive(); };
    _softCurrencyHandler = std::make_shared<Kitchen::Handlers::SoftCurrencyHandler>(active);
    _servedVisitorsHandler = std::make_shared<Kitchen::Handlers::ServedVisitorsHandler>(active);
    _comboScoreHandler = std::make_shared<Kitchen::Handlers::ComboScoreHandler>(active);
}

void LevelProcessManager::SetupLevelType(LevelType type) {
    auto level = GameState::TryGetManager<KitchenLevelManager>(false);
    std::shared_ptr<Types::BaseLevelTypeHandler> handler;
    if (type == LevelType::Time) {
        auto params = GameState::TryGetManager<LevelParamsManager>(false);
        // The time already scaled for difficulty comes first; the raw level time is used only
        // without a params manager, and 0 without either.
        const float time = params ? params->Timer().Sec() : level ? level->LevelTime().Sec() : 0.0f;
        const auto balance = level ? level->KitchenBalance() : nullptr;
        handler = std::make_shared<Types::TimeLevelTypeHandler>(time, balance ? balance->SpawnBlockTime.Sec() : 0.0f);
    } else if (type == LevelType::Visitors) {
        handler = std::make_shared<Types::VisitorsLevelTypeHandler>(level ? level->VisitorsAmount() : 0);
    } else {
        Log::TraceError(DarividIvuDov::Manager,
                        "Unsupported level type: " + ::Dozered::Common::LevelTypeFactoryExtensions::ConvertToString(type));
        // An unsupported type leaves _curLevelTypeHandler as it was. If none was set before,
        // IsCurrentLevelActive stays false.
        return;
    }
    // The single rule is wrapped in a combined handler because the rest of the class works with
    // that type; CheatSetupLevelTime picks the time rule out of it again with GetHandler.
    _curLevelTypeHandler =
        std::make_shared<CombinedLevelTypeHandler>(std::vector<std::shared_ptr<Types::BaseLevelTypeHandler>>{handler});
}

void LevelProcessManager::SetupLevelTarget(LevelTarget target) {
    auto active = [this] { return IsCurrentLevelActive(); };
    switch (target) {
        case LevelTarget::dish: _levelTargetHandler = std::make_shared<Targets::DishLevelTargetHandler>(active); break;
        case LevelTarget::like: _levelTargetHandler = std::make_shared<Targets::LikeLevelTargetHandler>(active); break;
        case LevelTarget::money: _levelTargetHandler = std::make_shared<Targets::MoneyTargetHandler>(active); break;
        default:
            Log::TraceError(DarividIvuDov::Manager, "Unsupported level target type: " +
                                                        ::Dozered::Common::LevelTargetFactoryExtensions::ConvertToString(target));
    }
}

void LevelProcessManager::StartLevel() {
    // Removing before adding keeps the callback on the list once even if the level is started
    // again; a second entry would update the type handler twice per frame.
    _updateCallbackTool->RemoveUpdateCallback(_updateLevelHandler);
    _updateCallbackTool->AddUpdateCallback(_updateLevelHandler);
    // The status goes out while _isLevelActive is still false, so listeners that ask IsLevelActive
    // during this call do not see a started level yet.
    if (_curLevelTypeHandler) _curLevelTypeHandler->FireStatus();
    _isLevelActive = true;
    if (auto visitors = GameState::TryGetManager<VisitorsManager>(false)) visitors->StartLevel();
    if (auto* streak = GameState::TryGet<C::WinStreakBalanceController>()) streak->ResetIsLevelCompletedState();
}

// A limit loss outweighs the target: with the target reached and limit true the result is still
// LevelLost.
void LevelProcessManager::StartCompleteLevel(bool limit) {
    CompleteLevel(IsCompleteLevelTarget() && !limit ? LevelFinishReason::LevelWon : LevelFinishReason::LevelLost);
}

// When the warning is wanted, due and actually shown, the level simply goes on. In every other
// case it ends as PlayerLeft, which CompleteLevel books as a streak loss.
void LevelProcessManager::LeaveLevel(bool tryShowWarning) {
    auto* level = GameState::TryGet<C::LevelController>();
    if (tryShowWarning && level && level->ShouldWarnOnLeave(level->CurLevelId()) &&
        level->ShowLeaveWarning(level->CurLevelId()))
        return;
    CompleteLevel(LevelFinishReason::PlayerLeft);
}

void LevelProcessManager::CompleteLevel(LevelFinishReason finishReason) {
    // FinishLevel clears the flag, so a second call, for example when time runs out just after the
    // target was reached, changes neither the streak nor the result.
    if (!_isLevelActive) return;
    if (auto* streak = GameState::TryGet<C::WinStreakBalanceController>()) {
        finishReason == LevelFinishReason::LevelWon ? streak->OnWin() : streak->OnLoss();
        streak->SetIsLevelCompletedState();
    }
    // The result is recorded before the end window is requested, because the end flows read
    // _lastFinishReason and the rewards queued on a win.
    FinishLevel(finishReason);
    ShowEndLevelWindow(finishReason == LevelFinishReason::LevelWon);
}

// Does not test _isLevelActive itself; CompleteLevel and StartCompleteLevelWithRecommendation do
// so before calling it. A direct second call would count another attempt.
void LevelProcessManager::FinishLevel(LevelFinishReason finishReason) {
    _isLevelActive = false;
    _lastFinishReason = finishReason;
    if (auto* boosters = GameState::TryGet<C::BoostersController>()) boosters->NextReplayFreeBoosters.clear();
    _updateCallbackTool->RemoveUpdateCallback(_updateLevelHandler);
    {
        GameState* state = GameState::Instance();
        // The group lives until the end of this block, so the steps inside share one save, and
        // DeInitHandlers runs after the group has been destroyed.
        Core::State::UnsaveGroup group;
        if (state) group = state->BeginGroupSave();
        const bool won = finishReason == LevelFinishReason::LevelWon;
        auto* progress = GameState::TryGet<C::ProgressController>();
        // Read before CountLevelAttempt, so the finished attempt is not included. AddLevelRewards
        // gets this earlier number as well, not the updated one.
        _lastFinishAttempt = progress ? progress->LevelTryAttempts() : 0;
        if (won) {
            // Only the win trigger is raised here; the one for a loss follows later, in
            // OnLevelFail.
            if (const auto& sales = LevelOutsideServices::Current().TryShowNewRegularSales)
                sales(Core::Config::SaleShowTrigger::LevelWon);
        }
        if (progress) progress->CountLevelAttempt(won);
        if (!won) {
            if (auto tutorials = GameState::TryGetManager<TutorialsManager>(false))
                tutorials->ResetCurrentLevelTutorialsOnLevelLose();
        }
        if (auto* level = GameState::TryGet<C::LevelController>()) level->FinishLevel(won, finishReason);
        if (won) AddLevelRewards(_lastFinishAttempt);
    }
    // The handlers are shut down but stay in place, since the loss flow still reads the soft
    // currency reward afterwards.
    DeInitHandlers();
}

namespace {
// A served food pays its upgrade's price at the player's level of that upgrade;
// nothing without an upgrade or an upgrade manager to ask.
int32_t FoodPrice(const std::string& food) {
    const auto level = Kitchen::PlaceUpgrades::CurrentLevelInfo(Kitchen::PlaceUpgrades::GetFoodUpgrade(food));
    return level ? level->FoodPrice : 0;
}
}  // namespace

std::pair<int32_t, int32_t> LevelProcessManager::CalculateMoneyForFoods(const Events::FoodModelList& foods) const {
    float coefficient = 1.0f;
    if (auto boosters = GameState::TryGetManager<BoosterManager>(false);
        boosters && boosters->IsBoosterActive({::Dozered::Common::Enum::BoosterType::KingsFeast})) {
        const auto params = Progress::BoosterParams();
        if (params && params->KingsFeast) coefficient = params->KingsFeast->PriceIncrease;
    }
    auto* kitchenController = GameState::TryGet<C::KitchenController>();
    auto* level = GameState::TryGet<C::LevelController>();
    int32_t sum = 0;
    float total = 0;
    for (const Kitchen::Food::FoodModel* food : foods) {
        const std::string name = food ? food->ToString() : std::string();
        // A free food is left out of both sums, so the booster adds nothing for it either.
        if (kitchenController && level && kitchenController->IsFreeFood(level->CurLevelId(), name)) continue;
        const int32_t price = FoodPrice(name);
        sum += price;
        total += coefficient * static_cast<float>(price);
    }
    // A non-finite or unrepresentable boosted sum pays no extra.
    const float ceiling = std::ceil(total);
    // 2147483648 is 2^31, one more than the largest int32_t, and converting a float of that size
    // would be undefined behaviour. Infinity and NaN are caught by the first test.
    if (!std::isfinite(ceiling) || std::fabs(ceiling) >= 2147483648.0f) return {sum, 0};
    return {sum, static_cast<int32_t>(ceiling) - sum};
}

void LevelProcessManager::UpdateTypeProgress() {
    if (_curLevelTypeHandler) _curLevelTypeHandler->FireStatus();
}

// Stops only the per-frame updates; _isLevelActive stays set, so the level can still be completed
// while paused this way.
void LevelProcessManager::PauseUpdateLevelHandler() {
    if (_curLevelTypeHandler) _updateCallbackTool->RemoveUpdateCallback(_updateLevelHandler);
}

void LevelProcessManager::ContinueUpdateLevelHandler() {
    if (!_curLevelTypeHandler) return;
    // Removed first so that continuing without an earlier pause does not register the callback
    // twice.
    _updateCallbackTool->RemoveUpdateCallback(_updateLevelHandler);
    _updateCallbackTool->AddUpdateCallback(_updateLevelHandler);
}

void LevelProcessManager::DebugMaxProgress(bool calculateRewards) {
    if (!_levelTargetHandler) return;
    _levelTargetHandler->DebugMaxProgress();
    if (!calculateRewards) return;
    // Only for a money target is the progress itself an amount of money, so only then is it copied
    // into the reward to keep the two equal.
    if (dynamic_cast<Targets::MoneyTargetHandler*>(_levelTargetHandler.get()) && _softCurrencyHandler &&
        _softCurrencyHandler->SoftCurrencyReward())
        _softCurrencyHandler->SoftCurrencyReward()->Value = _levelTargetHandler->CurLevelTargetProgress();
    auto level = GameState::TryGetManager<KitchenLevelManager>(false);
    const int32_t visitors = level ? level->VisitorsAmount() : 0;
    // For 10 visitors this sets 30 hearts, and the next line a combo score of 20.
    if (_servedVisitorsHandler) _servedVisitorsHandler->DebugSetupTotalHearts(3 * visitors);
    if (_comboScoreHandler) _comboScoreHandler->DebugSetupComboScore(2 * visitors);
}

void LevelProcessManager::CheatLoseByTarget() {
    if (_curLevelTypeHandler) _curLevelTypeHandler->LoseByTarget();
}

void LevelProcessManager::CheatSetupLevelTime(float seconds) {
    // Yields null for a level without a time rule, and the cheat then does nothing.
    if (auto* time = _curLevelTypeHandler ? _curLevelTypeHandler->GetHandler<Types::TimeLevelTypeHandler>() : nullptr)
        time->UpdateTimer(seconds);
}

// Runs at the end of a level and again from DeInit, so each handler's own DeInit has to bear a
// second call.
void LevelProcessManager::DeInitHandlers() {
    _updateCallbackTool->RemoveUpdateCallback(_updateLevelHandler);
    if (_curLevelTypeHandler) _curLevelTypeHandler->DeInit();
    if (_levelTargetHandler) _levelTargetHandler->DeInit();
    if (_softCurrencyHandler) _softCurrencyHandler->DeInit();
    if (_servedVisitorsHandler) _servedVisitorsHandler->DeInit();
    if (_comboScoreHandler) _comboScoreHandler->DeInit();
}

void LevelProcessManager::DeInit() {
    BaseManager::DeInit();
    DeInitHandlers();
    _curLevelTypeHandler.reset();
    _levelTargetHandler.reset();
    _softCurrencyHandler.reset();
    _servedVisitorsHandler.reset();
    // The destructor does the same, but ending the subscriptions here already keeps focus and
    // last-chance events away from the manager between DeInit and its destruction.
    SetLastChanceWindowAppearance(false);
    if (auto* context = QF::Utils::EngineContext::SafeInstance()) context->OnFocus.Unsubscribe(_onAppFocus);
}

}  // namespace Dozered::Manager
