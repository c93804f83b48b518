/*
 * Decides when the next visitor comes and with which order, and hands both to the visitors holder,
 * which does the seating. A timer ends, is armed again and tries to spawn; a try that fails raises
 * a capped count of missed visitors, which a background loop works off as seats become free. The
 * spawn flag, the order queue and the missed count are shared by both paths. StartLevel sets off
 * the loop and the first timer, and DeInit stops both. Boosters and failed dishes come in from the
 * side, by spawning special orders or by changing the front of the queue.
 */
#include "kitchen/play/visitors/VisitorsManager.h"

#include <algorithm>

#include "core/events/LevelEvents.h"
#include "core/state/GameState.h"
#include "economy/util/RandomSource.h"
#include "engine/core/Engine.h"
#include "foundation/engine/CallbackHub.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "progress/controller/KitchenController.h"
#include "progress/controller/PauseController.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/level/manager/LevelParamsManager.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "kitchen/play/common/KitchenPoolsHolder.h"
#include "kitchen/play/orders/OrderModelCreator.h"
#include "kitchen/play/place/FoodPlace.h"
#include "kitchen/play/timer/CallbackTimer.h"
#include "kitchen/play/visitors/KitchenFoodPlaces.h"
#include "kitchen/play/visitors/VisitorsHolder.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Manager {

using Core::State::GameState;
using Kitchen::Visitor::VisitorOrderController;
using Kitchen::Visitor::Order::OrderItemModel;
using Kitchen::Visitor::Order::OrderModel;
using Kitchen::Visitor::Order::OrderModelCreator;
using QF::Events::EventManager;
using QF::Utils::Logger::Log;

VisitorsManager::VisitorsManager() { SetName("VisitorsManager"); }

// The level's update list may already be gone; a callback left on it finds this manager gone too.
VisitorsManager::~VisitorsManager() { *_alive = false; }

// Null clears the handle, after which the getter searches the world again on its next use.
void VisitorsManager::SetVisitorsHolder(Kitchen::Visitor::VisitorsHolder* holder) {
    _holder = holder ? holder->HandleAs<Kitchen::Visitor::VisitorsHolder>() : engine::Handle<Kitchen::Visitor::VisitorsHolder>();
}

// Uses the holder that was set and otherwise searches the world, remembering what it finds. The
// result may still be null, so callers check it.
Kitchen::Visitor::VisitorsHolder* VisitorsManager::VisitorsHolder() const {
    if (!_holder) {
        if (auto* engine = engine::Engine::TryCurrent()) {
            if (auto* found = engine->GetWorld().FindObjectOfType<Kitchen::Visitor::VisitorsHolder>())
                const_cast<VisitorsManager*>(this)->_holder = found->HandleAs<Kitchen::Visitor::VisitorsHolder>();
        }
    }
    return _holder.Get();
}

// A pool that was set wins; otherwise the pools holder is looked up anew on each call and not
// remembered.
Kitchen::Pools::IFoodPool* VisitorsManager::FoodPool() const {
    if (_foodPool) return _foodPool;
    auto* engine = engine::Engine::TryCurrent();
    auto* pools = engine ? engine->GetWorld().FindObjectOfType<Kitchen::KitchenPoolsHolder>() : nullptr;
    return pools ? pools->FoodPoolsHolder() : nullptr;
}

int VisitorsManager::AvailableCustomersCount() const {
    auto* holder = VisitorsHolder();
    return holder ? holder->AvailableCustomersCount() : _availableCustomers;
}

bool VisitorsManager::CanAddNewFoodSet(const std::vector<Kitchen::Models::FoodModel>& foods) const {
    auto* holder = VisitorsHolder();
    return holder && holder->CanAddNewFoodSet(foods);
}

// A query function, when set, takes precedence over the holder.
int VisitorsManager::GetReadyFoodOrdersCount(const std::vector<Kitchen::Models::FoodModel>& ready) const {
    if (_readyFoodOrdersQuery) return _readyFoodOrdersQuery(ready);
    auto* holder = VisitorsHolder();
    return holder ? holder->GetReadyFoodOrdersCount(ready) : 0;
}

// ---- the spawn clock

float VisitorsManager::GetNewVisitorSpawnTime() {
    // The level's list of intervals is used up from the front and loaded again when empty, so it
    // repeats: intervals 3 and 5 give 3, 5, 3, 5. Without a list the single interval of the level
    // parameters is used, then that of the level info, and finally 5.
    if (_spawnTimes && !_spawnTimes->empty()) {
        const float next = _spawnTimes->front();
        _spawnTimes->pop_front();
        return next;
    }
    if (auto params = GameState::TryGetManager<LevelParamsManager>(false)) {
        if (!params->Spawns().empty()) {
            _spawnTimes = std::deque<float>(params->Spawns().begin(), params->Spawns().end());
            const float next = _spawnTimes->front();
            _spawnTimes->pop_front();
            return next;
        }
        return params->Spawn().Sec();
    }
    if (auto level = GameState::TryGetManager<KitchenLevelManager>(false)) {
        if (auto info = level->CurrentLevelInfo()) return info->Spawn.Sec();
    }
    return 5;
}

// Replaces the running timer with a new one, taking one interval from the list each time. The
// first timer of a level ends in ResumeSpawnVisitor, which switches spawning on; later ones end in
// OnSpawnerTick, which leaves the flag alone.
void VisitorsManager::ArmSpawnTimer(bool first) {
    StopSpawnTimer();
    auto* holder = VisitorsHolder();
    // The timer may outlive this manager, so its callback checks a weak pointer before touching
    // any member.
    const std::weak_ptr<bool> alive = _alive;
    auto onEnd = [this, alive, first] {
        if (alive.expired()) return;
        first ? ResumeSpawnVisitor() : OnSpawnerTick();
    };
    // A zero interval would never tick; it ends on the next step instead.
    const float duration = std::max(GetNewVisitorSpawnTime(), 0.0001f);
    _spawnTicker = std::make_unique<Kitchen::PlaceFry::CallbackTimer>(holder ? holder->Object() : nullptr, duration, onEnd);
}

void VisitorsManager::StopSpawnTimer() {
    if (_spawnTicker) _spawnTicker->RemoveTimer();
}

// Spawning is not switched on here but when the first interval has run out.
void VisitorsManager::StartLevel() {
    EnsureLoop();
    ArmSpawnTimer(true);
}

// Tries to spawn a visitor at once instead of waiting for an interval; the tick also arms the next
// timer.
void VisitorsManager::ResumeSpawnVisitor() {
    _spawnActive = true;
    StopSpawnTimer();
    OnSpawnerTick();
}

// Clearing the count means that visitors missed before a pause are not made up for after it.
void VisitorsManager::PauseSpawnVisitor() {
    _spawnActive = false;
    _missedSpawnCount = 0;
    StopSpawnTimer();
}

void VisitorsManager::StopSpawnVisitor() {
    PauseSpawnVisitor();
    WhenAllLeft();
}

// Waits for the seats and then announces that the last visitor has left. The flag is read again at
// that moment, so no event is fired if spawning was resumed in the meantime.
void VisitorsManager::WhenAllLeft() {
    auto* holder = VisitorsHolder();
    if (!holder) return;
    const std::weak_ptr<bool> alive = _alive;
    holder->IsAllVisitorsLeft().Then([this, alive] {
        if (!alive.expired() && !_spawnActive) EventManager::Fire(Events::VisitorLastVisitorLeft{});
    });
}

// Ends the visitors at once: spawning is switched off before the orders are closed, so the seats
// that become free are not filled again. The caller gets the promise to wait on, already resolved
// if there is no holder.
engine::Promise<> VisitorsManager::FinishVisitors() {
    _spawnActive = false;
    StopSpawnTimer();
    _missedSpawnCount = 0;
    auto* holder = VisitorsHolder();
    if (!holder) return engine::Promise<>::Resolved();
    holder->CloseAllOrders();
    return holder->IsAllVisitorsLeft();
}

void VisitorsManager::OnSpawnerTick() {
    // The next timer is armed before the attempt, so the clock keeps running whether or not a
    // visitor could be seated.
    ArmSpawnTimer(false);
    // The cap limits how many visitors can be made up for after a long time without a free seat.
    if (!SpawnNext()) _missedSpawnCount = std::min(_missedSpawnCount + 1, MaxMissedVisitors);
}

bool VisitorsManager::SpawnNext() {
    // An empty queue is filled with a new set of orders, so visitors keep coming as long as
    // spawning is on. Without a food pool the queue stays empty and the next call tries again.
    if (!_levelOrders || _levelOrders->empty()) {
        auto* pool = FoodPool();
        _levelOrders = pool ? OrderModelCreator::GetOrderModels(*pool) : std::deque<OrderModel>{};
    }
    if (_spawnActive) return SpawnVisitor();
    WhenAllLeft();
    return false;
}

// Seats the front order on the first free seat. False means that nothing was taken from the queue,
// so the same order is tried again later.
bool VisitorsManager::SpawnVisitor() {
    auto* holder = VisitorsHolder();
    VisitorOrderController* seat = holder ? holder->FreeOrder() : nullptr;
    if (!seat || !_spawnActive || !_levelOrders || _levelOrders->empty()) return false;
    // Copied before pop_front, which destroys the element that front() refers to.
    const OrderModel order = _levelOrders->front();
    _levelOrders->pop_front();
    // An empty order is logged and dropped but still returns true. It therefore does not count as
    // missed, and the following attempt moves on to the next order.
    if (order.IsEmpty())
        Log::TraceError(DarividIvuDov::Visitor, holder->Object(), "Order IsEmpty");
    else
        holder->SpawnVisitor(seat, order, false, false);
    EventManager::Fire(Events::LevelOrdersAmountChanged{static_cast<int32_t>(_levelOrders->size())});
    return true;
}

// ---- the background retries

void VisitorsManager::EnsureLoop() {
    // One loop at most, and none after DeInit. If the level process is not there yet, nothing is
    // registered and a later call can try again.
    if (_loopHub || _cancelled) return;
    auto process = GameState::TryGetManager<LevelProcessManager>(false);
    _loopHub = process ? process->UpdateCallbackTool() : nullptr;
    if (!_loopHub) return;
    const std::weak_ptr<bool> alive = _alive;
    _loop = QF::Events::Action<>([this, alive] {
        if (!alive.expired()) LoopStep();
    });
    _loopHub->AddUpdateCallback(_loop);
}

void VisitorsManager::LoopStep() {
    if (_cancelled) return;
    auto* engine = engine::Engine::TryCurrent();
    // Unscaled time keeps this wait running while the game's time scale is zero.
    _loopWait -= engine ? engine->Time().unscaledDeltaTime : 0;
    if (_loopWait > 0) return;
    // A pass: an idle wait first while spawning is off or the game is paused,
    // then one retry (also under the pause), then the retry interval.
    if (!_loopIdled) {
        auto* state = GameState::Instance();
        const float timeScale = state ? state->Require<Core::Controller::PauseController>().CurTimeScale() : 1;
        if (!_spawnActive || timeScale <= 0) {
            // Remembers that this pass has had its idle wait, so the next step goes on to the
            // retry instead of idling again.
            _loopIdled = true;
            _loopWait = IdleInterval;
            return;
        }
    }
    _loopIdled = false;
    // The count drops only when a visitor was really spawned; a failed retry stays owed and is
    // tried again after the interval.
    if (_missedSpawnCount > 0 && SpawnNext()) --_missedSpawnCount;
    _loopWait = RetryInterval;
}

void VisitorsManager::DeInit() {
    BaseManager::DeInit();
    // The flag is set before the callback is removed, so a step that still gets through returns at
    // once, and EnsureLoop cannot start a new loop.
    _cancelled = true;
    if (_loopHub) _loopHub->RemoveUpdateCallback(_loop);
    _loopHub = nullptr;
    StopSpawnTimer();
}

// Stops the walking and the patience timers of the visitors on the seats. The spawn timer and the
// retry loop are not touched.
void VisitorsManager::PauseVisitors() {
    auto* holder = VisitorsHolder();
    if (!holder) return;
    for (auto* seat : holder->VisitorOrderControllers()) {
        seat->PauseWalkAnimation();
        if (auto* timer = seat->Timer()) timer->PauseTimer();
    }
}

void VisitorsManager::ResumeVisitors() {
    auto* holder = VisitorsHolder();
    if (!holder) return;
    for (auto* seat : holder->VisitorOrderControllers()) {
        seat->ResumeWalkAnimation();
        if (auto* timer = seat->Timer()) timer->PlayTimer();
    }
}

// ---- visitors on request

int32_t VisitorsManager::GetNeededVisitorsAmountForBooster(int32_t totalDishes) const {
    if (totalDishes <= 0) return 0;
    // Division rounded up: if the maximum were 3, 7 dishes would give 2 full visitors and 1 more
    // for the remaining dish, so 3.
    return totalDishes / MaxDishesPerVisitor + (totalDishes % MaxDishesPerVisitor ? 1 : 0);
}

// Spreads the dishes over the free seats, filling each visitor up before the next. Seats and
// aliases are both checked first, so a shortage of either spawns nobody. With a maximum of 3, 7
// dishes become 3, 3 and 1.
bool VisitorsManager::TryGenerateRandomVisitors(int32_t totalDishes) {
    auto* holder = VisitorsHolder();
    const auto seats = holder ? holder->FreeSeats() : std::vector<VisitorOrderController*>{};
    if (static_cast<int32_t>(seats.size()) * MaxDishesPerVisitor < totalDishes) {
        Log::TraceError(DarividIvuDov::Gameplay, "Can't spawn visitors - not enough free visitors");
        return false;
    }
    auto aliases = SelectAliasesForVisitors(totalDishes);
    if (static_cast<int32_t>(aliases.size()) < totalDishes) {
        Log::TraceError(DarividIvuDov::Gameplay, "Can't spawn visitors - not enough aliases selected");
        return false;
    }
    int remaining = totalDishes;
    for (size_t i = 0; i < seats.size() && remaining > 0; ++i) {
        std::vector<std::string> dishes;
        // remaining stays unchanged inside this loop and is reduced only afterwards, so the limit
        // holds for the whole visitor.
        for (int k = 0; k < std::min(remaining, MaxDishesPerVisitor); ++k) {
            dishes.push_back(aliases.front());
            aliases.pop_front();
        }
        remaining -= static_cast<int>(dishes.size());
        SpawnSpecialOrderVisitor(false, false, false, seats[i], dishes);
    }
    // Ends the regular spawning, so these are the last visitors, and starts the wait for everyone
    // to leave.
    StopSpawnVisitor();
    return true;
}

// Picks one alias per dish. With the improved dish logic, dishes already lying on the food places
// come first; the rest is drawn at random from the level's active aliases, so an alias can appear
// several times.
std::deque<std::string> VisitorsManager::SelectAliasesForVisitors(int totalDishes) {
    auto level = GameState::TryGetManager<KitchenLevelManager>(false);
    auto* state = GameState::Instance();
    if (!level || !state) return {};
    const auto balance =
        state->Require<Core::Controller::KitchenController>().GetBalanceConfigProvider(level->CurrentLevelId());
    const auto active = balance.GetLevelActiveAliasNames();
    // The random draw below needs at least one alias to choose from.
    if (active.empty()) {
        Log::TraceError(DarividIvuDov::Gameplay, "Can't spawn visitors - aliases are not available");
        return {};
    }
    std::deque<std::string> selected;
    if (level->IsImprovedDishLogicEnabled()) {
        std::vector<std::vector<std::string>> aliasFoods;
        for (const auto& alias : active) aliasFoods.push_back(balance.GetFoodsForAlias(alias));
        std::vector<std::vector<std::string>> places;
        for (auto* place : Kitchen::AllFoodPlaces()) {
            std::vector<std::string> names;
            for (const auto& food : place->FoodModels()) names.push_back(food.ToString());
            places.push_back(names);
        }
        for (auto& alias : FindAliasesForDishesOnPlaces(active, aliasFoods, places, totalDishes)) selected.push_back(alias);
    }
    auto random = Economy::RandomSource::Shared();
    while (static_cast<int>(selected.size()) < totalDishes) selected.push_back(active[random->Index(active.size())]);
    return selected;
}

// aliases and aliasFoods belong together by index. An alias is added once for each place holding
// exactly its foods in the same order, so two places with the same dish give its alias twice. The
// search stops at the maximum, which favours aliases early in the list.
std::vector<std::string> VisitorsManager::FindAliasesForDishesOnPlaces(const std::vector<std::string>& aliases,
                                                                       const std::vector<std::vector<std::string>>& aliasFoods,
                                                                       const std::vector<std::vector<std::string>>& places,
                                                                       int maxNeededAliases) {
    std::vector<std::string> found;
    if (maxNeededAliases <= 0) return found;
    for (size_t a = 0; a < aliases.size() && a < aliasFoods.size(); ++a) {
        for (const auto& place : places) {
            if (place != aliasFoods[a]) continue;
            found.push_back(aliases[a]);
            if (static_cast<int>(found.size()) >= maxNeededAliases) return found;
        }
    }
    return found;
}

// Bypasses the level's queue and the spawn flag, so it also works while regular spawning is off.
// True means that the order was handed to the holder, not that the visitor has arrived.
bool VisitorsManager::SpawnSpecialOrderVisitor(bool force, bool pauseTimer, bool markAsSpecial, VisitorOrderController* seat,
                                               const std::vector<std::string>& aliases) {
    auto* holder = VisitorsHolder();
    auto* pool = FoodPool();
    if (!seat || !holder || !pool) return false;
    const OrderModel order = OrderModelCreator::GetSpecialOrder(*pool, markAsSpecial, aliases);
    if (order.IsEmpty()) {
        Log::TraceError(DarividIvuDov::Visitor, holder->Object(), "Order IsEmpty");
        return false;
    }
    holder->SpawnVisitor(seat, order, force, pauseTimer);
    return true;
}

// Changes the order at the front of the queue, the one the next spawn will take. With an empty
// queue the dish is dropped. Only the foods are carried over, in a newly built item.
void VisitorsManager::AddDishToNextVisitor(const OrderItemModel& item) {
    if (!_levelOrders || _levelOrders->empty()) return;
    auto& next = _levelOrders->front();
    if (!next.OrderItems) next.OrderItems = std::make_shared<OrderModel::ItemList>();
    next.OrderItems->push_back(OrderItemModel(item.Foods ? *item.Foods : OrderItemModel::FoodList{}));
}

// Leaves the next order with this dish alone. If the order has no item list yet,
// AddDishToNextVisitor creates one.
void VisitorsManager::ReplaceNextVisitorOrderWithDish(const OrderItemModel& item) {
    if (!_levelOrders || _levelOrders->empty()) return;
    // Only the items go; the queued order's list itself stays, as copies share it.
    if (auto& items = _levelOrders->front().OrderItems) items->clear();
    AddDishToNextVisitor(item);
}

void VisitorsManager::Cheat_CompleteOrder() {
    if (auto* holder = VisitorsHolder()) holder->Cheat_CompleteNextOrderItem();
}

}  // namespace Dozered::Manager
