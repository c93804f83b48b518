/*
 * Turns kitchen events into progress toward the level's target: money, likes or finished dishes.
 * Each handler subscribes in its constructor, and its callbacks pass an amount to Count, which
 * drops it while the level is inactive. Every accepted amount is announced through
 * LevelTargetProgressChanged. The subscriptions capture the handler itself, so they are removed in
 * DeInit and again on destruction.
 */
#include "kitchen/level/handlers/LevelTargetHandlers.h"

#include "config/controller/DefsController.h"
#include "config/model/GameplayConfig.h"
#include "core/events/LevelEvents.h"
#include "core/state/GameState.h"
#include "progress/common/GameStateAccess.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/level/manager/LevelProcessManager.h"

namespace Dozered::Kitchen::Handlers::LevelTargetHandlers {

using Core::State::GameState;
using QF::Events::EventManager;

namespace {

std::shared_ptr<Manager::LevelProcessManager> LevelProcess() {
    return GameState::TryGetManager<Manager::LevelProcessManager>(false);
}

}  // namespace

BaseLevelTargetHandler::BaseLevelTargetHandler(ActiveCheck isLevelActive) : _isLevelActive(std::move(isLevelActive)) {
    auto level = GameState::TryGetManager<Manager::KitchenLevelManager>(false);
    const auto target = level ? level->TargetInfo() : nullptr;
    // Without a level manager or target info the target is 0, which counts as complete from the
    // start because 0 >= 0.
    _curLevelTarget = target ? target->Count : 0;
}

void BaseLevelTargetHandler::SetCurLevelTargetProgress(int32_t progress) {
    _curLevelTargetProgress = progress;
    // Fired after the field is set, so a listener that asks the handler reads the new progress.
    EventManager::Fire(Events::LevelTargetProgressChanged{progress});
}

void BaseLevelTargetHandler::Count(int32_t amount) {
    if (!CurLevelActive()) return;
    SetCurLevelTargetProgress(_curLevelTargetProgress + amount);
}

MoneyTargetHandler::MoneyTargetHandler(ActiveCheck isLevelActive) : BaseLevelTargetHandler(std::move(isLevelActive)) {
    // A finished order item earns the base coins plus the extra, so 12 and 3 add 15. The level
    // process does the pricing, so without one the item earns nothing.
    _onItem = QF::Events::Action<Events::OrderCompleteOrderItem>([this](const Events::OrderCompleteOrderItem& e) {
        auto process = LevelProcess();
        // Count tests the activity again; testing it here as well avoids pricing foods for an
        // inactive level.
        if (!process || !CurLevelActive()) return;
        // An event without a food list is priced as an empty list.
        const auto [coins, extra] = process->CalculateMoneyForFoods(e.Foods ? *e.Foods : Events::FoodModelList());
        Count(coins + extra);
    });
    // The combo event already carries its money, so this needs no level process.
    _onCombo = QF::Events::Action<Events::ComboStepChanged>([this](const Events::ComboStepChanged& e) { Count(e.Money); });
    _onLike = QF::Events::Action<Events::VisitorLikeReceived>([this](const Events::VisitorLikeReceived&) {
        // A like adds the coins that hearts are worth, not 1 as in the like handler.
        if (LevelProcess()) Count(Progress::CoinsFromHearts());
    });
    EventManager::Subscribe<Events::OrderCompleteOrderItem>(this, _onItem);
    EventManager::Subscribe<Events::ComboStepChanged>(this, _onCombo);
    EventManager::Subscribe<Events::VisitorLikeReceived>(this, _onLike);
}

// Called from both DeInit and the destructor, so it can run twice on the same actions.
void MoneyTargetHandler::Unsubscribe() {
    EventManager::Unsubscribe<Events::OrderCompleteOrderItem>(_onItem);
    EventManager::Unsubscribe<Events::ComboStepChanged>(_onCombo);
    EventManager::Unsubscribe<Events::VisitorLikeReceived>(_onLike);
}

void MoneyTargetHandler::DeInit() {
    // Must come before the base call, which clears the activity check. A cleared check reads as
    // active, so a callback still subscribed would go on counting.
    Unsubscribe();
    BaseLevelTargetHandler::DeInit();
}

LikeLevelTargetHandler::LikeLevelTargetHandler(ActiveCheck isLevelActive)
    : BaseLevelTargetHandler(std::move(isLevelActive)) {
    // Each like counts as one, whatever it is worth in coins.
    _onLike = QF::Events::Action<Events::VisitorLikeReceived>([this](const Events::VisitorLikeReceived&) { Count(1); });
    EventManager::Subscribe<Events::VisitorLikeReceived>(this, _onLike);
}

void LikeLevelTargetHandler::Unsubscribe() { EventManager::Unsubscribe<Events::VisitorLikeReceived>(_onLike); }

void LikeLevelTargetHandler::DeInit() {
    Unsubscribe();
    BaseLevelTargetHandler::DeInit();
}

DishLevelTargetHandler::DishLevelTargetHandler(ActiveCheck isLevelActive)
    : BaseLevelTargetHandler(std::move(isLevelActive)) {
    // Each completed order item counts as one dish; the event's food list is not looked at.
    _onItem = QF::Events::Action<Events::OrderCompleteOrderItem>([this](const Events::OrderCompleteOrderItem&) { Count(1); });
    EventManager::Subscribe<Events::OrderCompleteOrderItem>(this, _onItem);
}

void DishLevelTargetHandler::Unsubscribe() { EventManager::Unsubscribe<Events::OrderCompleteOrderItem>(_onItem); }

void DishLevelTargetHandler::DeInit() {
    Unsubscribe();
    BaseLevelTargetHandler::DeInit();
}

}  // namespace Dozered::Kitchen::Handlers::LevelTargetHandlers
