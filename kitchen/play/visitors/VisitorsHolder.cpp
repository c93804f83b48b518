/*
 * Keeps the list of open dishes for a kitchen's seats and decides which seat a served food goes
 * to. A spawned visitor adds nothing to the list until the seat's promise resolves; from then on
 * each dish has one entry, which is removed when the dish is completed or fails. Serving, boosters
 * and the food counting queries all read that same list, so a dish that is missing from it can
 * neither be served nor counted. Init has to run first, because it collects the seats and connects
 * the failure and booster events that drive the rest.
 */
#include "kitchen/play/visitors/VisitorsHolder.h"

#include <algorithm>

#include "config/codecs/BoosterType.h"
#include "core/events/BoosterEvents.h"
#include "kitchen/play/KitchenEvents.h"
#include "core/state/GameState.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "kitchen/play/manager/KitchenPlayManagers.h"
#include "kitchen/play/models/FoodModelUtils.h"
#include "kitchen/play/place/FoodPlace.h"
#include "kitchen/play/visitors/KitchenFoodPlaces.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Kitchen::Visitor {

using Common::Enum::BoosterType;
using Core::State::GameState;
using Models::FoodModel;
using QF::Events::EventManager;
using QF::Utils::Logger::Log;

namespace {

// Plain membership: it tells whether the food occurs in the list, not how often.
bool Contains(const std::vector<FoodModel>& foods, const FoodModel& food) {
    return Models::FoodModelUtils::FoodsContains(foods, food);
}

// Null stands for both a missing slot and a slot without a food list, so callers need just one
// check.
const std::vector<FoodModel>* SlotFoods(const Order::OrderItemController* slot) {
    return slot && slot->Model.Foods ? slot->Model.Foods.get() : nullptr;
}

}  // namespace

VisitorsHolder::~VisitorsHolder() = default;

// May run more than once: the seats are collected and set up again each time, while the
// subscriptions below are made only while _subscribed is false.
void VisitorsHolder::Init(KitchenStarterBase& starter) {
    starter.SetOrderController(this);
    _seats = Object() ? Object()->GetComponentsInChildren<VisitorOrderController>(false) : std::vector<VisitorOrderController*>{};
    // The first half of the seats gets true and the rest false. The division rounds down, so of 5
    // seats indexes 0 and 1 get true and 2, 3 and 4 get false.
    const size_t count = _seats.size();
    // The seats are set up in run order after the holder; the kitchen scene gave them their parts.
    for (size_t i = 0; i < count; ++i) _seats[i]->InitialSetup(i < count / 2);
    if (_subscribed) return;
    _subscribed = true;
    // At most one action is added per seat, so this reservation keeps the vector from moving
    // actions that were already handed to Subscribe.
    _onFailed.reserve(count);
    for (auto* seat : _seats) {
        auto* bubble = seat->Bubble();
        if (!bubble) continue;
        // The seat is captured with the action because the event itself carries only the item, and
        // OnFailedOrderItem has to know whose dish failed.
        _onFailed.emplace_back([this, seat](Order::OrderItemController* item) { OnFailedOrderItem(seat, item); });
        bubble->OnItemFailed.Subscribe(this, _onFailed.back());
    }
    _onActivated = QF::Events::Action<Events::BoosterActivated>([this](const Events::BoosterActivated& e) { OnBoosterActivated(e); });
    _onDeactivated =
        QF::Events::Action<Events::BoosterDeactivated>([this](const Events::BoosterDeactivated& e) { OnBoosterDeactivated(e); });
    EventManager::Subscribe<Events::BoosterActivated>(this, _onActivated);
    EventManager::Subscribe<Events::BoosterDeactivated>(this, _onDeactivated);
}

void VisitorsHolder::OnDestroy() {
    if (_subscribed) {
        EventManager::Unsubscribe<Events::BoosterActivated>(_onActivated);
        EventManager::Unsubscribe<Events::BoosterDeactivated>(_onDeactivated);
        _subscribed = false;
    }
    BaseKitchenComponent::OnDestroy();
}

// Starts a visitor's arrival and returns without waiting for it. VisitorSpawned is fired from
// here, VisitorArrived from the continuation, once the dishes are in the list. A null seat or an
// empty order does nothing and fires neither event.
void VisitorsHolder::SpawnVisitor(VisitorOrderController* seat, const Order::OrderModel& order, bool force, bool pauseTimer) {
    if (!seat || order.IsEmpty()) return;
    // The continuation may run after the holder or the seat is gone, so it captures handles and
    // resolves them again instead of keeping raw pointers.
    auto alive = HandleAs<VisitorsHolder>();
    auto seatHandle = seat->HandleAs<VisitorOrderController>();
    seat->SpawnVisitor(order, force)
        .Then([alive, seatHandle, pauseTimer](const std::vector<Order::OrderItemController*>& items) {
            auto* self = alive.Get();
            auto* s = seatHandle.Get();
            if (!self || !s) return;
            // The entries go in before VisitorArrived is fired, so a listener that looks at
            // Orders() already finds the new dishes.
            self->SetupOrders(s, items, pauseTimer);
            EventManager::Fire(Events::VisitorArrived{s});
        })
        .Catch([](std::exception_ptr error) { Log::TracePromiseException(std::move(error)); });
    EventManager::Fire(Events::VisitorSpawned{seat});
}

// Adds one entry per dish, all pointing at the same seat; a visitor with three dishes takes three
// entries. The timer is paused here, after arrival, and not when the spawn is requested.
void VisitorsHolder::SetupOrders(VisitorOrderController* seat, const std::vector<Order::OrderItemController*>& items,
                                 bool pauseTimer) {
    for (auto* item : items) _orders.emplace_back(item, seat);
    if (pauseTimer) seat->PauseTimer();
}

VisitorOrderController* VisitorsHolder::FreeOrder() const {
    for (auto* seat : _seats)
        if (seat->IsFree()) return seat;
    return nullptr;
}

std::vector<VisitorOrderController*> VisitorsHolder::FreeSeats() const {
    std::vector<VisitorOrderController*> free;
    for (auto* seat : _seats)
        if (seat->IsFree()) free.push_back(seat);
    return free;
}

// A seat whose visitor has no live timer is not counted, even though it is not free either.
int VisitorsHolder::AvailableCustomersCount() const {
    return static_cast<int>(std::count_if(_seats.begin(), _seats.end(), [](auto* seat) { return !seat->IsFree() && seat->HasLiveTimer(); }));
}

std::vector<engine::Promise<>> VisitorsHolder::VisitorsFinishPromise() const {
    std::vector<engine::Promise<>> promises;
    for (auto* seat : _seats) promises.push_back(seat->FinishedOrder());
    return promises;
}

// Joins the seats' promises into one by counting down a shared number: with 4 seats it starts at
// 4, and the continuation that brings it to 0 resolves the result. The promises are collected at
// the time of the call.
engine::Promise<> VisitorsHolder::IsAllVisitorsLeft() const {
    engine::Promise<> all;
    auto promises = VisitorsFinishPromise();
    auto left = std::make_shared<size_t>(promises.size());
    // With no seats no continuation would ever run, so the result is resolved right here.
    if (promises.empty()) all.Resolve();
    for (auto& promise : promises) {
        promise
            .Then([all, left]() mutable {
                if (--*left == 0 && all.IsPending()) all.Resolve();
            })
            .Catch([all, left](std::exception_ptr error) mutable {
                // A failed promise is logged and counted like a finished one; otherwise a single
                // error would leave the joined promise pending forever.
                Log::TracePromiseException(std::move(error));
                if (--*left == 0 && all.IsPending()) all.Resolve();
            });
    }
    return all;
}

void VisitorsHolder::CloseAllOrders() {
    // Walks a copy of the list, so the loop does not depend on _seats staying untouched while
    // CloseOrder runs.
    for (auto* seat : std::vector<VisitorOrderController*>(_seats)) seat->CloseOrder();
}

// Returns 1 when a's timer has the larger normalized time, -1 when it has the smaller one and 0 on
// a tie. A missing seat or timer counts as 0.
int VisitorsHolder::CompareOrdersByTimer(const OrderStruct& a, const OrderStruct& b) {
    const auto* ta = a.VisitorController ? a.VisitorController->Timer() : nullptr;
    const auto* tb = b.VisitorController ? b.VisitorController->Timer() : nullptr;
    const float fa = ta ? ta->TimerState().NormalizedTime() : 0;
    const float fb = tb ? tb->TimerState().NormalizedTime() : 0;
    return fa > fb ? 1 : (fa < fb ? -1 : 0);
}

// Looks only for a matching dish. TryCompleteOrderItem also demands a live timer, so true here
// does not guarantee that serving will succeed.
bool VisitorsHolder::CanServe(const Place::FoodsItem& item) const {
    return std::any_of(_orders.begin(), _orders.end(), [&](const OrderStruct& o) { return o.OrderController->Equals(&item); });
}

// Picks the matching dish whose seat has the largest normalized time, then completes it. False
// means that nothing matched or that the seat refused the dish.
bool VisitorsHolder::TryCompleteOrderItem(const Place::FoodsItem& item, Place::IOrderItemCompleter* sender) {
    OrderStruct candidate;
    for (const auto& entry : _orders) {
        if (!entry.VisitorController->HasLiveTimer() || !entry.OrderController->Equals(&item)) continue;
        // Only a strictly larger time replaces the candidate, so on a tie the earlier entry wins:
        // with times 0.3, 0.7 and 0.7 the second one is served.
        if (!candidate.IsValid || CompareOrdersByTimer(entry, candidate) == 1) candidate = entry;
    }
    if (!candidate.IsValid) return false;
    return CompleteOrderStruct(candidate, sender);
}

// The entry leaves the list only after the seat has accepted the dish; a refusal leaves the list
// as it was.
bool VisitorsHolder::CompleteOrderStruct(const OrderStruct& order, Place::IOrderItemCompleter* sender) {
    if (!order.OrderController || !order.VisitorController) return false;
    if (!order.VisitorController->CompleteItem(order.OrderController, sender)) return false;
    // The entry is searched for by value after CompleteItem rather than by a position remembered
    // from before, and finding none is accepted.
    const auto it = std::find(_orders.begin(), _orders.end(), order);
    if (it != _orders.end()) _orders.erase(it);
    return true;
}

// Drops a failed dish from the list and, with the improved dish logic on, passes it to the next
// queued order. The first failure of a seat replaces that order, and further failures of the same
// seat add to it. If a seat fails A and then B, the next order becomes A and B; if another seat
// then fails C, it becomes just C.
void VisitorsHolder::OnFailedOrderItem(VisitorOrderController* seat, Order::OrderItemController* item) {
    const auto it = std::find_if(_orders.begin(), _orders.end(), [&](const OrderStruct& o) { return o.OrderController == item; });
    auto level = GameState::TryGetManager<Manager::KitchenLevelManager>(false);
    // A dish that has no entry in the list is not passed on.
    if (level && level->IsImprovedDishLogicEnabled() && it != _orders.end()) {
        auto visitors = GameState::TryGetManager<Manager::VisitorsManager>(false);
        if (visitors) {
            if (seat == _lastFailedVisitor) {
                visitors->AddDishToNextVisitor(item->Model);
            } else {
                visitors->ReplaceNextVisitorOrderWithDish(item->Model);
                _lastFailedVisitor = seat;
            }
        }
    }
    if (it != _orders.end()) _orders.erase(it);
}

void VisitorsHolder::OnBoosterActivated(const Events::BoosterActivated& e) {
    switch (e.BoosterType) {
        case BoosterType::CompleteAllOrders: CompleteAllOrders(); break;
        case BoosterType::SweetDreams: SweetDreams(); break;
        case BoosterType::OrlaneLevel:
            for (auto* seat : _seats) seat->RefreshTimerMultipliers();
            break;
        default: break;
    }
}

void VisitorsHolder::OnBoosterDeactivated(const Events::BoosterDeactivated& e) {
    if (e.BoosterType != BoosterType::OrlaneLevel) return;
    // The multipliers are refreshed on both activation and deactivation, so the seats pick up the
    // change in either direction.
    for (auto* seat : _seats) seat->RefreshTimerMultipliers();
}

// Sums the money for the seat's dishes that are still open; dishes already served have left the
// list and add nothing. Without a level process the cost is 0.
int VisitorsHolder::GetOrderCost(const VisitorOrderController* seat) const {
    auto process = GameState::TryGetManager<Manager::LevelProcessManager>(false);
    if (!process) return 0;
    int cost = 0;
    for (const auto& entry : _orders) {
        if (entry.VisitorController != seat) continue;
        const auto* foods = SlotFoods(entry.OrderController);
        if (!foods) continue;
        cost += process->CalculateMoneyForFoods(*Place::MakeFoodModelList(*foods)).first;
    }
    return cost;
}

// Completes the open dishes of one seat, the one with the highest order cost among those with a
// live timer, and then closes its order.
void VisitorsHolder::CompleteAllOrders() {
    VisitorOrderController* best = nullptr;
    int bestCost = 0;
    for (auto* seat : _seats) {
        if (!seat->HasLiveTimer()) continue;
        const int cost = GetOrderCost(seat);
        // The first live seat is taken whatever it costs, so a seat is still chosen when all costs
        // are 0. After that only a higher cost wins: of 10, 30 and 30 the second is chosen.
        if (!best || cost > bestCost) {
            best = seat;
            bestCost = cost;
        }
    }
    if (!best) return;
    FakeOrderCompleter fake;
    // The entries are copied first because CompleteOrderStruct erases from _orders, which would
    // invalidate a loop running over it.
    std::vector<OrderStruct> entries;
    for (const auto& entry : _orders)
        if (entry.VisitorController == best) entries.push_back(entry);
    for (const auto& entry : entries) CompleteOrderStruct(entry, &fake);
    best->CloseOrder();
}

// Only selects: the taken seat with the smallest share of time left is sent out in an event, and
// nothing on the seat is changed here. With no live timer no event is fired.
void VisitorsHolder::SweetDreams() {
    VisitorOrderController* chosen = nullptr;
    float least = 0;
    for (auto* seat : _seats) {
        if (seat->IsFree() || !seat->HasLiveTimer()) continue;
        const float left = seat->Timer()->TimerState().NormalizedTimeToEnd();
        if (!chosen || left < least) {
            chosen = seat;
            least = left;
        }
    }
    if (chosen) EventManager::Fire(Events::BoosterSweetDreamsVisitorSelected{chosen});
}

// The given foods are converted to their ready form before comparing, so raw foods match the
// orders they will turn into. Order within the list does not matter, but the sizes must agree.
int VisitorsHolder::GetReadyFoodOrdersCount(const std::vector<FoodModel>& foods) const {
    const auto ready = Food::FoodUtils::ConvertRawFoodToReady(foods);
    int count = 0;
    for (const auto& entry : _orders) {
        const auto* items = SlotFoods(entry.OrderController);
        if (items && AreSequenceEqualNotOrderly(*items, ready)) ++count;
    }
    return count;
}

// Tells whether every given food occurs in the dish. Without needStrictEqual the dish may hold
// more: bun and patty are part of bun, patty and salad. With it the sizes must match too.
bool VisitorsHolder::IsPartOfTheOrder(const OrderStruct& order, const std::vector<FoodModel>& foods, bool needStrictEqual) {
    const auto* items = SlotFoods(order.OrderController);
    if (!items || items->empty()) return false;
    if (needStrictEqual && items->size() != foods.size()) return false;
    return std::all_of(foods.begin(), foods.end(), [&](const FoodModel& f) { return Contains(*items, f); });
}

bool VisitorsHolder::IsPartiallyEqual(const std::vector<FoodModel>& foodsToAdd, const std::vector<FoodModel>& foodsOnPlace) {
    return std::all_of(foodsToAdd.begin(), foodsToAdd.end(), [&](const FoodModel& f) { return Contains(foodsOnPlace, f); });
}

bool VisitorsHolder::AreSequenceEqualNotOrderly(const std::vector<FoodModel>& first, const std::vector<FoodModel>& second) {
    return first.size() == second.size() && IsPartiallyEqual(first, second);
}

// Weighs demand against supply: a new set is allowed while more open dishes contain it than places
// already hold it. With 2 such dishes and 1 such place the answer is true, with 2 and 2 it is
// false.
bool VisitorsHolder::CanAddNewFoodSet(const std::vector<FoodModel>& foods) const {
    const auto ready = Food::FoodUtils::ConvertRawFoodToReady(foods);
    // The food places are the kitchen level's; outside a level there are none to weigh against.
    if (!GameState::TryGetManager<Manager::KitchenLevelManager>(false)) {
        Log::TraceError(DarividIvuDov::Kitchen, "CanAddNewFoodSet: Something went wrong. allFoodPlaces is null");
        return false;
    }
    const auto places = AllFoodPlaces();
    const int orders = static_cast<int>(
        std::count_if(_orders.begin(), _orders.end(), [&](const OrderStruct& o) { return IsPartOfTheOrder(o, ready, false); }));
    int holding = 0;
    for (auto* place : places) {
        const auto onPlace = place->FoodModels();
        // A place counts whether it holds the foods as given or already in their ready form, and
        // it counts once even if both match.
        if (IsPartiallyEqual(foods, onPlace) || IsPartiallyEqual(ready, onPlace)) ++holding;
    }
    return orders > holding;
}

void VisitorsHolder::Cheat_CompleteNextOrderItem() {
    if (_orders.empty()) return;
    CompleteOrderStruct(_orders.front(), nullptr);
}

}  // namespace Dozered::Kitchen::Visitor
