#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/codecs/VisitorEmotionType.h"
#include "core/events/LevelEvents.h"
#include "foundation/engine/CallbackHub.h"
#include "kitchen/play/KitchenEvents.h"
#include "kitchen/play/common/BaseKitchenComponent.h"
#include "kitchen/play/models/FoodModel.h"
#include "kitchen/play/pool/FoodPools.h"
#include "tests/kitchen/level/LevelFixture.h"

// What the fixture only names: the tests include what they use.
namespace Dozered::Manager {
class LevelParamsManager;
class LevelProcessManager;
class VisitorsManager;
}  // namespace Dozered::Manager

namespace Dozered::Kitchen {
class FoodPlace;
}  // namespace Dozered::Kitchen

namespace Dozered::Kitchen::Place {
class FoodsItem;
}  // namespace Dozered::Kitchen::Place

namespace Dozered::Kitchen::Visitor {
class VisitorController;
class VisitorOrderController;
class VisitorsHolder;
}  // namespace Dozered::Kitchen::Visitor

namespace Dozered::Kitchen::Visitor::Order {
class OrderItemModel;
class OrderModel;
class OrderView;
}  // namespace Dozered::Kitchen::Visitor::Order

namespace seatedvisitorstest {

using namespace leveltest;
using Dozered::Kitchen::FoodPlace;
using Dozered::Kitchen::KitchenStarterBase;
using Dozered::Kitchen::Models::FoodModel;
using Dozered::Kitchen::Place::FoodsItem;
using Dozered::Kitchen::Visitor::VisitorEmotionType;
using Dozered::Kitchen::Visitor::VisitorOrderController;
using Dozered::Kitchen::Visitor::VisitorsHolder;
using Dozered::Kitchen::Visitor::Order::OrderItemModel;
using Dozered::Kitchen::Visitor::Order::OrderModel;
using Dozered::Manager::VisitorsManager;
using QF::Events::EventManager;
namespace Events = Dozered::Events;

class Starter final : public KitchenStarterBase {
public:
    std::string RestaurantName() const override;
};

// Dishes made of foods named after the alias's ingredients.
class NamedFoodPool final : public Dozered::Kitchen::Pools::IFoodPool {
public:
    const std::unordered_map<std::string, FoodModel>& NameToModel() const override;
    Dozered::Kitchen::Food::FoodController* GetFood(const std::string&, engine::GameObject*) override;
    Dozered::Kitchen::Food::FoodController* GetFood(const FoodModel&, engine::GameObject*) override;
    std::vector<Dozered::Kitchen::Food::FoodController*> GetFoods(const std::vector<Dozered::Kitchen::Food::FoodController*>&,
                                                                  engine::GameObject*) override;
    std::vector<Dozered::Kitchen::Food::FoodController*> GetFoods(const std::vector<FoodModel>&, engine::GameObject*) override;
    std::vector<Dozered::Kitchen::Food::FoodController*> GetFoods(const std::vector<std::string>&, engine::GameObject*) override;
    FoodModel GetFoodModel(const std::string& name) const override;
    std::vector<FoodModel> FoodModels(const std::vector<Config::AliasFoodIngredient>& foods) const override;
    std::vector<FoodModel> FoodModels(const Config::AliasInfo* alias) const override;
    std::unordered_map<std::string, FoodModel> names;
};

// Seats as the kitchen scene builds them (their drawn figures walk in from the
// holder's pool, their bubbles show the orders) under a visitors holder on a
// stepped engine, with the level's managers and configuration: dishes
// "Burger" (Bun, Patty), "Cola" (Cola) and "Fries" (Fries). The bodies are in
// SeatedVisitorsFixture.cpp, compiled apart from the tests.
class VisitorsTest : public LevelFixture {
protected:
    VisitorsTest();
    ~VisitorsTest() override;
    void SetUp() override;
    void TearDown() override;
    template <class T>
    std::shared_ptr<T> Register(std::shared_ptr<T> m) {
        State().ManagerResolver()->AddManager(m, this);
        return m;
    }
    // Level `index` running with that many seats, built by the kitchen scene's
    // seat hook and set up as the kitchen's starter sets them up.
    void Begin(int index, int seats);
    void Frame(int frames = 1);
    // Steps until the predicate holds; false when maxFrames ran first.
    bool FrameUntil(const std::function<bool()>& done, int maxFrames = 600) { return FramesUntil(done, maxFrames) >= 0; }
    // The frames stepped until the predicate held; -1 when maxFrames ran first.
    int FramesUntil(const std::function<bool()>& done, int maxFrames = 600);
    // Steps until every visitor that came has walked in to its seat (a walk takes WalkDuration).
    bool UntilSeated(int maxFrames = 400);
    // Steps until the seat's visitor has left and its bubble has hidden.
    bool UntilFree(int seat);
    Dozered::Kitchen::Visitor::VisitorController& Figure(int seat);
    Dozered::Kitchen::Visitor::Order::OrderView& Bubble(int seat);
    // The mood the seated figure shows.
    std::optional<VisitorEmotionType> Mood(int seat);
    static OrderModel Order(const std::vector<std::vector<std::string>>& dishes, float wait = 10);
    // Hands the holder a dish of the foods, as a place would.
    bool Serve(const std::vector<std::string>& foods);
    float Elapsed(int seat);
    // Puts a seat's patience at a fraction of its duration, without time passing.
    void SetPatience(int seat, float fraction);

    Starter starter;
    NamedFoodPool pool;
    QF::Utils::CallbackHub hub;
    std::shared_ptr<Dozered::Manager::LevelParamsManager> params;
    std::shared_ptr<Dozered::Manager::LevelProcessManager> process;
    std::shared_ptr<VisitorsManager> visitors;
    VisitorsHolder* holder = nullptr;
    engine::GameObject* group = nullptr;
    std::vector<VisitorOrderController*> seatList;
    // Visitors on their way in, by seat: one more at each spawn, one fewer at each arrival.
    std::map<VisitorOrderController*, int> walking;

    std::vector<std::string> events;
    int lastLeft = 0;
    QF::Events::Action<Events::OrderCompleteOrderItem> onItem;
    QF::Events::Action<Events::KitchenStartCompleteOrderItem> onStart;
    QF::Events::Action<Events::VisitorLikeReceived> onLike;
    QF::Events::Action<Events::VisitorAllItemsCompleted> onAll;
    QF::Events::Action<Events::OrderCompleted> onCompleted;
    QF::Events::Action<Events::VisitorItemCompleted> onServed;
    QF::Events::Action<Events::VisitorTimerFinished> onTimeOut;
    QF::Events::Action<Events::VisitorLastVisitorLeft> onLastLeft;
    QF::Events::Action<Events::VisitorSpawned> onWalking;
    QF::Events::Action<Events::VisitorArrived> onSeated;
};

}  // namespace seatedvisitorstest
