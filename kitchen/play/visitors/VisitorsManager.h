#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/manager/BaseManager.h"
#include "economy/boosters/BoosterKitchenPorts.h"
#include "engine/async/Promise.h"
#include "engine/core/Handle.h"
#include "foundation/events/Delegate.h"
#include "kitchen/play/models/FoodModel.h"
#include "kitchen/play/orders/OrderModel.h"

namespace Dozered::Kitchen::Pools {
class IFoodPool;
}
namespace Dozered::Kitchen::PlaceFry {
class CallbackTimer;
}
namespace Dozered::Kitchen::Visitor {
class VisitorsHolder;
class VisitorOrderController;
}  // namespace Dozered::Kitchen::Visitor
namespace QF::Utils {
class CallbackHub;
}

namespace Dozered::Manager {

// Brings visitors into a running level: the spawn clock over the level's order
// queue, the spawns missed for want of a free seat (retried in the background
// while spawning runs, more slowly under the game pause), booster and scripted visitors, and the news that the
// last visitor left once spawning stopped.
class VisitorsManager : public Core::Manager::BaseManager<VisitorsManager>, public IBoosterVisitors {
public:
    static constexpr int MaxMissedVisitors = 8;
    static constexpr int MaxDishesPerVisitor = 3;
    static constexpr float RetryInterval = 0.2f;
    static constexpr float IdleInterval = 0.1f;

    VisitorsManager();
    ~VisitorsManager() override;

    // The seats and the food pools; found in the kitchen scene unless set.
    void SetVisitorsHolder(Kitchen::Visitor::VisitorsHolder* holder);
    Kitchen::Visitor::VisitorsHolder* VisitorsHolder() const;
    void SetFoodPool(Kitchen::Pools::IFoodPool* pool) { _foodPool = pool; }
    Kitchen::Pools::IFoodPool* FoodPool() const;

    // What the level rules ask of the visitors.
    bool SpawnActive() const { return _spawnActive; }
    void StopSpawnVisitor();
    void ResumeSpawnVisitor();
    // Stops spawning, closes every order and lets the visitors go; resolves
    // once every visitor has gone.
    engine::Promise<> FinishVisitors();
    // The visitors needed to carry that many dishes.
    int32_t GetNeededVisitorsAmountForBooster(int32_t totalDishes) const;
    // Brings visitors ordering that many dishes in all; false when they can't come.
    bool TryGenerateRandomVisitors(int32_t totalDishes);
    // Starts the first spawn timer.
    void StartLevel();

    void PauseSpawnVisitor();
    void PauseVisitors();
    void ResumeVisitors();
    bool SpawnSpecialOrderVisitor(bool force, bool pauseTimer, bool markAsSpecial, Kitchen::Visitor::VisitorOrderController* seat,
                                  const std::vector<std::string>& aliases);
    bool SpawnSpecialOrderVisitor(bool force, bool pauseTimer, Kitchen::Visitor::VisitorOrderController* seat,
                                  const std::vector<std::string>& aliases) {
        return SpawnSpecialOrderVisitor(force, pauseTimer, true, seat, aliases);
    }
    void AddDishToNextVisitor(const Kitchen::Visitor::Order::OrderItemModel& item);
    void ReplaceNextVisitorOrderWithDish(const Kitchen::Visitor::Order::OrderItemModel& item);
    void Cheat_CompleteOrder();
    void DeInit() override;

    // Seats whose visitor waits with a running patience timer; without seats
    // the count set last (0 at first).
    int AvailableCustomersCount() const override;
    void SetAvailableCustomersCount(int count) { _availableCustomers = count; }
    // More open orders want these foods than food places already hold them.
    bool CanAddNewFoodSet(const std::vector<Kitchen::Models::FoodModel>& foods) const;
    // How many open order items the cooked dish would satisfy: the holder's
    // answer, or the query set in its place; none without either.
    using ReadyFoodOrdersQuery = std::function<int(const std::vector<Kitchen::Models::FoodModel>&)>;
    void SetReadyFoodOrdersQuery(ReadyFoodOrdersQuery query) { _readyFoodOrdersQuery = std::move(query); }
    bool HasVisitorsHolder() const { return _readyFoodOrdersQuery || VisitorsHolder(); }
    int GetReadyFoodOrdersCount(const std::vector<Kitchen::Models::FoodModel>& ready) const;

    int MissedSpawnCount() const { return _missedSpawnCount; }
    const std::optional<std::deque<Kitchen::Visitor::Order::OrderModel>>& LevelOrders() const { return _levelOrders; }
    // The interval before the next spawn, in seconds.
    float GetNewVisitorSpawnTime();
    // The booster's dishes: aliases already lying on food places first when the
    // improved dish logic is on, then random active aliases.
    std::deque<std::string> SelectAliasesForVisitors(int totalDishes);
    static std::vector<std::string> FindAliasesForDishesOnPlaces(const std::vector<std::string>& aliases,
                                                                 const std::vector<std::vector<std::string>>& aliasFoods,
                                                                 const std::vector<std::vector<std::string>>& places,
                                                                 int maxNeededAliases);

private:
    void ArmSpawnTimer(bool first);
    void StopSpawnTimer();
    void OnSpawnerTick();
    bool SpawnNext();
    bool SpawnVisitor();
    void WhenAllLeft();
    void EnsureLoop();
    void LoopStep();

    bool _spawnActive = false;
    int _missedSpawnCount = 0;
    int _availableCustomers = 0;
    ReadyFoodOrdersQuery _readyFoodOrdersQuery;
    std::unique_ptr<Kitchen::PlaceFry::CallbackTimer> _spawnTicker;
    std::optional<std::deque<float>> _spawnTimes;
    std::optional<std::deque<Kitchen::Visitor::Order::OrderModel>> _levelOrders;
    engine::Handle<Kitchen::Visitor::VisitorsHolder> _holder;
    Kitchen::Pools::IFoodPool* _foodPool = nullptr;
    QF::Utils::CallbackHub* _loopHub = nullptr;
    QF::Events::Action<> _loop;
    float _loopWait = 0;
    // The idle wait of the current pass is over.
    bool _loopIdled = false;
    bool _cancelled = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Dozered::Manager
