/*
 * Runs a level with seated visitors and records what happens, so tests can compare event order and
 * timing. SetUp fills in the configuration and subscribes the handlers; Begin must follow, since
 * it creates the managers and seats that the other helpers use. Tests then advance time with Frame
 * or the waiting helpers built on it. The handlers append short strings to a shared list, count
 * last departures, or track who is still walking, which is what UntilSeated reads. TearDown shuts
 * down the managers before the world they work on.
 */
#include "tests/kitchen/play/SeatedVisitorsFixture.h"

#include <algorithm>

#include "config/model/GameplayConfig.h"
#include "config/model/KitchenConfig.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/level/manager/LevelParamsManager.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "kitchen/play/bubble/OrderView.h"
#include "kitchen/play/food/FoodController.h"
#include "kitchen/play/food/FoodsItem.h"
#include "kitchen/play/orders/OrderModel.h"
#include "kitchen/play/visitors/VisitorController.h"
#include "kitchen/play/visitors/VisitorOrderController.h"
#include "kitchen/play/visitors/VisitorsHolder.h"
#include "kitchen/play/visitors/VisitorsManager.h"
#include "kitchen/view/scene/KitchenSceneAssembler.h"
#include "progress/controller/PauseController.h"
#include "tests/kitchen/play/KitchenSeats.h"

namespace seatedvisitorstest {

std::string Starter::RestaurantName() const { return "Rest"; }

// Empty unless a test fills it; the model lookups below don't consult it.
const std::unordered_map<std::string, FoodModel>& NamedFoodPool::NameToModel() const { return names; }
// This pool deals in models only: the GetFood overloads return null and the GetFoods overloads an
// empty list, so no food object comes from it.
Dozered::Kitchen::Food::FoodController* NamedFoodPool::GetFood(const std::string&, engine::GameObject*) { return nullptr; }
Dozered::Kitchen::Food::FoodController* NamedFoodPool::GetFood(const FoodModel&, engine::GameObject*) { return nullptr; }
std::vector<Dozered::Kitchen::Food::FoodController*> NamedFoodPool::GetFoods(
    const std::vector<Dozered::Kitchen::Food::FoodController*>&, engine::GameObject*) {
    return {};
}
std::vector<Dozered::Kitchen::Food::FoodController*> NamedFoodPool::GetFoods(const std::vector<FoodModel>&, engine::GameObject*) {
    return {};
}
std::vector<Dozered::Kitchen::Food::FoodController*> NamedFoodPool::GetFoods(const std::vector<std::string>&, engine::GameObject*) {
    return {};
}
FoodModel NamedFoodPool::GetFoodModel(const std::string& name) const { return FoodModel(name); }
// Gives one model per ingredient, in order and with duplicates kept. No name is rejected as
// unknown.
std::vector<FoodModel> NamedFoodPool::FoodModels(const std::vector<Config::AliasFoodIngredient>& foods) const {
    std::vector<FoodModel> models;
    for (const auto& food : foods) models.emplace_back(food.Name);
    return models;
}
std::vector<FoodModel> NamedFoodPool::FoodModels(const Config::AliasInfo* alias) const {
    return alias ? FoodModels(alias->Foods) : std::vector<FoodModel>{};
}

namespace {

// A served food: the food objects a place would hold.
class Served {
public:
    explicit Served(const std::vector<std::string>& names) {
        for (const auto& name : names) {
            auto food = std::make_unique<Dozered::Kitchen::Food::FoodController>();
            food->Food = FoodModel(name);
            // The raw pointer is taken before ownership moves. The food itself stays at the same
            // heap address, so the pointer remains valid.
            item.Foods.push_back(food.get());
            owned.push_back(std::move(food));
        }
    }
    FoodsItem item;
    // Keeps the foods alive while the item refers to them by raw pointer, so a Served has to
    // outlive the call that uses its item.
    std::vector<std::unique_ptr<Dozered::Kitchen::Food::FoodController>> owned;
};

}  // namespace

// The handlers are only built here; they receive nothing until SetUp subscribes them.
VisitorsTest::VisitorsTest()
    : onItem([this](const Events::OrderCompleteOrderItem& e) {
          // Two foods are recorded as "item 2"; an event without a food list becomes "item 0".
          events.push_back("item " + std::to_string(e.Foods ? e.Foods->size() : 0));
      }),
      onStart([this](const Events::KitchenStartCompleteOrderItem&) { events.push_back("start"); }),
      onLike([this](const Events::VisitorLikeReceived&) { events.push_back("like"); }),
      onAll([this](const Events::VisitorAllItemsCompleted& e) { events.push_back("all " + std::to_string(e.ActiveHearts)); }),
      onCompleted([this](const Events::OrderCompleted&) { events.push_back("completed"); }),
      onServed([this](const Events::VisitorItemCompleted& e) {
          // The last dish with three hearts reads "served last 3", an earlier one "served 3".
          events.push_back(std::string("served ") + (e.IsLastDish ? "last " : "") + std::to_string(e.HeartCount));
      }),
      onTimeOut([this](const Events::VisitorTimerFinished&) { events.push_back("timeout"); }),
      onLastLeft([this](const Events::VisitorLastVisitorLeft&) { ++lastLeft; }),
      onWalking([this](const Events::VisitorSpawned& e) {
          // Events without an order controller are ignored, as they belong to no seat. A seat's
          // first spawn starts from zero.
          if (e.VisitorOrderController) ++walking[e.VisitorOrderController];
      }),
      onSeated([this](const Events::VisitorArrived& e) {
          if (e.VisitorOrderController) --walking[e.VisitorOrderController];
      }) {}

VisitorsTest::~VisitorsTest() = default;

void VisitorsTest::SetUp() {
    LevelFixture::SetUp();
    // A failure here ends SetUp at once, leaving the managers unset; TearDown copes with that
    // through its null checks.
    ASSERT_TRUE(Dozered::Kitchen::View::KitchenSceneAssembler::CurrentHooks().seat) << "the composition sets the seat hook";
    gameplay->Balance->ServeWaitRestore = 0.25f;
    gameplay->Balance->BoostersParams = std::make_shared<Config::BoosterParams>();
    gameplay->Balance->BoostersParams->OrlaneLevel = std::make_shared<Config::OrlaneLevelBoosterInfo>();
    gameplay->Balance->BoostersParams->OrlaneLevel->TimeSpeedMultiplier = 0.5f;
    for (const auto& [name, foods] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"Burger", {"Bun", "Patty"}}, {"Cola", {"Cola"}}, {"Fries", {"Fries"}}}) {
        Config::AliasInfo alias;
        alias.Name = name;
        for (const auto& food : foods) {
            Config::AliasFoodIngredient ingredient;
            ingredient.Name = food;
            alias.Foods.push_back(ingredient);
        }
        kitchen->KitchenBalance->Aliases.push_back(alias);
    }
    // Lists each ingredient used by the aliases above, so a dish with a new ingredient needs an
    // entry in both places.
    for (const char* name : {"Bun", "Patty", "Cola", "Fries"}) {
        Config::FoodInfo food;
        food.Name = name;
        kitchen->KitchenBalance->Foods.push_back(food);
    }
    // Subscribing before Begin means that visitors spawned while the level starts are counted too.
    EventManager::Subscribe<Events::OrderCompleteOrderItem>(this, onItem);
    EventManager::Subscribe<Events::KitchenStartCompleteOrderItem>(this, onStart);
    EventManager::Subscribe<Events::VisitorLikeReceived>(this, onLike);
    EventManager::Subscribe<Events::VisitorAllItemsCompleted>(this, onAll);
    EventManager::Subscribe<Events::OrderCompleted>(this, onCompleted);
    EventManager::Subscribe<Events::VisitorItemCompleted>(this, onServed);
    EventManager::Subscribe<Events::VisitorTimerFinished>(this, onTimeOut);
    EventManager::Subscribe<Events::VisitorLastVisitorLeft>(this, onLastLeft);
    EventManager::Subscribe<Events::VisitorSpawned>(this, onWalking);
    EventManager::Subscribe<Events::VisitorArrived>(this, onSeated);
}

void VisitorsTest::TearDown() {
    // Both managers are null when a test never called Begin. They go first, while the seats still
    // exist, and the base fixture goes last.
    if (process) process->DeInit();
    if (visitors) visitors->DeInit();
    GetWorld().DestroyAll();
    Step();
    LevelFixture::TearDown();
}

void VisitorsTest::Begin(int index, int seats) {
    Start();
    // Drops any pause left in place, so that the level's time can run.
    State().Get<C::PauseController>()->Clear();
    LevelCtl().StartLevel(Dozered::Common::LevelStartParams(Level(index), std::vector<BoosterType>{}));
    Register(std::make_shared<Dozered::Manager::KitchenLevelManager>(Level(index)));
    params = Register(std::make_shared<Dozered::Manager::LevelParamsManager>(Level(index)));
    process = Register(std::make_shared<Dozered::Manager::LevelProcessManager>(hub));
    visitors = Register(std::make_shared<VisitorsManager>());
    visitors->SetFoodPool(&pool);
    group = &GetWorld().CreateObject("Seats");
    for (int i = 0; i < seats; ++i) seatList.push_back(kitchentest::AddSceneSeat(*group, "Seat" + std::to_string(i), starter));
    // Nothing in this function adds the holder explicitly, so it is looked up only once the seats
    // have been put under the group.
    holder = group->GetComponent<VisitorsHolder>();
    kitchentest::StartKitchenComponentsUnder(*group, starter);
    // Comes last: by now the manager has its food pool and the seats' components have been
    // started.
    visitors->SetVisitorsHolder(holder);
}

void VisitorsTest::Frame(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The engine moves first and the hub second, so hub callbacks see this frame's state.
        // Stepping the engine alone would leave the process manager, which was given the hub,
        // without updates.
        Step(1);
        hub.Update();
    }
}

// Tests the predicate before each step, so 0 means it already held. The check after the loop
// catches one that turns true on the last frame: with a limit of 5 that returns 5, not -1.
int VisitorsTest::FramesUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return i;
        Frame();
    }
    return done() ? maxFrames : -1;
}

bool VisitorsTest::UntilSeated(int maxFrames) {
    // An empty map counts as seated, so calling this before anyone has spawned returns true at
    // once. Two spawns and one arrival leave a seat at 1, and the wait goes on.
    return FrameUntil([this] { return std::all_of(walking.begin(), walking.end(), [](const auto& w) { return w.second <= 0; }); },
                      maxFrames);
}

bool VisitorsTest::UntilFree(int seat) {
    return FrameUntil([this, seat] { return seatList[static_cast<size_t>(seat)]->IsFree(); }, 300);
}

// Seat indexes run from 0 to one less than the number given to Begin, here and in the other
// helpers; they aren't checked.
Dozered::Kitchen::Visitor::VisitorController& VisitorsTest::Figure(int seat) { return *seatList[static_cast<size_t>(seat)]->Figure(); }

Dozered::Kitchen::Visitor::Order::OrderView& VisitorsTest::Bubble(int seat) {
    return *seatList[static_cast<size_t>(seat)]->Bubble()->View();
}

std::optional<VisitorEmotionType> VisitorsTest::Mood(int seat) {
    // No visitor and a visitor without a view both give nullopt, so a test can tell an absent mood
    // from a shown one.
    auto* figure = Figure(seat).CurrentVisitor();
    auto* view = figure ? figure->View() : nullptr;
    if (!view) return std::nullopt;
    return view->CurrentEmotion();
}

// Each inner list becomes one order item: {{"Bun", "Patty"}, {"Cola"}} makes two items, with two
// foods and one. The wait is in seconds.
OrderModel VisitorsTest::Order(const std::vector<std::vector<std::string>>& dishes, float wait) {
    std::vector<OrderItemModel> items;
    for (const auto& dish : dishes) {
        std::vector<FoodModel> foods;
        for (const auto& name : dish) foods.emplace_back(name);
        items.emplace_back(foods);
    }
    return OrderModel(TimeDelta::FromSec(wait), items, false);
}

bool VisitorsTest::Serve(const std::vector<std::string>& foods) {
    // These foods are destroyed on return, so check the outcome through the result, the events or
    // the seat and don't keep pointers to them.
    Served served(foods);
    return holder->TryCompleteOrderItem(served.item, nullptr);
}

float VisitorsTest::Elapsed(int seat) { return seatList[static_cast<size_t>(seat)]->Timer()->TimerState().NormalizedTime(); }

void VisitorsTest::SetPatience(int seat, float fraction) {
    auto* timer = seatList[static_cast<size_t>(seat)]->Timer();
    // The interval is read before Reset and passed back unchanged, so only the position moves:
    // with 10 seconds and a fraction of 0.25 the call is Reset(2.5, 10).
    const float d = timer->TimerState().Interval;
    // The pause is taken and lifted under the same key, so the two calls must stay paired around
    // Reset.
    State().Require<::Dozered::Core::Controller::PauseController>().PauseBy(this);
    timer->Reset(fraction * d, d);
    State().Require<::Dozered::Core::Controller::PauseController>().UnpauseBy(this);
}

}  // namespace seatedvisitorstest
