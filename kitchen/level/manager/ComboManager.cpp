/*
 * Runs the combo chain: each completed order item moves it one step up, adds that step's money and
 * score to the chain totals, announces the change and restarts the cooldown. A per-frame update
 * counts the cooldown down and, once it is spent, clears the chain and announces step -1. The
 * index is -1 while no chain runs. Settings are looked up at each use, and a missing one falls
 * back to zero.
 */
#include "kitchen/level/manager/ComboManager.h"

#include "analytics/controller/AchievementsController.h"
#include "config/controller/DefsController.h"
#include "config/model/GameplayConfig.h"
#include "core/state/GameState.h"
#include "progress/common/GameStateAccess.h"
#include "foundation/engine/EngineContext.h"
#include "progress/controller/LevelController.h"
#include "progress/controller/PauseController.h"
#include "kitchen/level/manager/LevelParamsManager.h"

namespace Dozered::Manager {

namespace C = Core::Controller;
using Core::State::GameState;
using QF::Events::EventManager;

namespace {

std::shared_ptr<Core::Config::ComboInfo> ComboConfig() {
    auto* defs = GameState::TryGet<C::DefsController>();
    return defs ? defs->ComboInfo() : nullptr;
}

}  // namespace

ComboManager::ComboManager() {
    _onCompleteOrder = QF::Events::Action<Events::OrderCompleteOrderItem>::Bind(this, &ComboManager::OnCompleteOrder);
    EventManager::Subscribe<Events::OrderCompleteOrderItem>(this, _onCompleteOrder);
    _update = QF::Utils::CallbackHub::Callback([this] { Update(); });
    QF::Utils::EngineContext::AddUpdateCallbackSafe(_update);
}

ComboManager::~ComboManager() { Unsubscribe(); }

// Called by both DeInit and the destructor, so it can run twice. Both callbacks point at this
// object and must be removed before it is gone.
void ComboManager::Unsubscribe() {
    QF::Utils::EngineContext::RemoveUpdateCallbackSafe(_update);
    EventManager::Unsubscribe<Events::OrderCompleteOrderItem>(_onCompleteOrder);
}

void ComboManager::DeInit() {
    BaseManager::DeInit();
    Unsubscribe();
}

float ComboManager::Cooldown() const {
    auto* level = GameState::TryGet<C::LevelController>();
    const bool orlane = level && level->IsOrlaneModeAvailable();
    // The level's own parameters win over the shared combo config; with neither, the cooldown is
    // 0.
    if (auto params = GameState::TryGetManager<LevelParamsManager>(false))
        return (orlane ? params->CombOrlane() : params->ComboNormal()).Sec();
    const auto combo = ComboConfig();
    if (!combo) return 0;
    return (orlane ? combo->OrlaneCooldown : combo->Cooldown).Sec();
}

int32_t ComboManager::MaxStepIndex() const {
    const auto combo = ComboConfig();
    return combo ? static_cast<int32_t>(combo->Steps.size()) - 1 : 0;
}

int32_t ComboManager::GetMoneyForStep(int32_t step) const {
    const auto combo = ComboConfig();
    if (!combo || step < 0 || step >= static_cast<int32_t>(combo->Steps.size())) return 0;
    return combo->Steps[static_cast<size_t>(step)].Money;
}

int32_t ComboManager::GetScoreForStep(int32_t step) const {
    if (GetMoneyForStep(step) < 1) return 0;
    // A step that pays less than 1 has already scored 0. With four paying steps the scores are 1,
    // 1, 1 and 2.
    return step < MaxStepIndex() ? 1 : 2;
}

void ComboManager::OnCompleteOrder(const Events::OrderCompleteOrderItem&) {
    ++_currentStepIndex;
    // The payout stops at the top step while the index keeps climbing: with four steps, the sixth
    // item in a row has index 5 and is paid as step 3, and the event carries 5.
    const int32_t step = std::min(_currentStepIndex, MaxStepIndex());
    const int32_t money = GetMoneyForStep(step);
    const int32_t score = GetScoreForStep(step);
    _totalMoney += money;
    _totalScore += score;
    OnStepChanged(_currentStepIndex, money, score);
    _cooldownTimer = Cooldown();
}

void ComboManager::OnStepChanged(int32_t stepIndex, int32_t money, int32_t score) {
    EventManager::Fire(Events::ComboStepChanged{stepIndex, money, Cooldown(), score, _totalMoney, _totalScore});
    // The index counts from 0, so 10 is the eleventh item of an unbroken chain; testing for
    // equality gives one call per chain.
    if (stepIndex != 10) return;
    if (auto* achievements = GameState::TryGet<C::Achievements::AchievementsController>()) achievements->SetAsAchieved("get_megacombo");
}

void ComboManager::Update() {
    // The frame that takes the timer below 0 still returns here, so the chain breaks on the next
    // update. Without a pause controller the timer stands still.
    if (_cooldownTimer >= 0) {
        auto* pause = GameState::TryGet<C::PauseController>();
        _cooldownTimer -= (pause ? pause->CurDeltaTime() : 0.0f) * TimeScale;
        return;
    }
    // Without this the break would be announced again on every idle frame.
    if (_currentStepIndex < 0) return;
    _totalScore = 0;
    _currentStepIndex = -1;
    _totalMoney = 0;
    OnStepChanged(-1, 0, 0);
}

}  // namespace Dozered::Manager
