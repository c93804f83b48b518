/*
 * Exercises food places and what surrounds them: groups, providers, tap and swipe listeners,
 * trash, flying carriers, boosters and seated visitors. Food received or freed by a place raises
 * global events, which the fixture writes to a shared log as text, so tests can check both the
 * contents and the order of events. Serving goes through an order controller handed to the
 * starter, which must happen before a place runs Init with it. Time moves only through Step, at
 * 1/60 s a frame, and the pause controller decides which waits go on counting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/loading/ConfigsLoaderInitializer.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/codecs/EnumParsers.h"
#include "core/events/LevelEvents.h"
#include "core/manager/ManagerResolver.h"
#include "core/state/GameState.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/engine/EngineContext.h"
#include "foundation/events/EventManager.h"
#include "progress/controller/LevelController.h"
#include "progress/controller/PauseController.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/play/effects/TrashFoodEffect.h"
#include "kitchen/play/input/SwipeListener.h"
#include "kitchen/play/input/TapListener.h"
#include "kitchen/play/place/FlyingToOrderPlace.h"
#include "kitchen/play/place/FoodPlace.h"
#include "kitchen/play/place/PlaceGroup.h"
#include "economy/manager/BoosterManager.h"
#include "kitchen/view/food/FoodViewsBase.h"
#include "kitchen/play/place/FoodProvider.h"
#include "kitchen/play/bubble/OrderItem.h"
#include "kitchen/play/manager/KitchenPlayManagers.h"
#include "kitchen/play/visitors/VisitorsHolder.h"
#include "meta/manager/MetaManagers.h"
#include "tests/config/MapperFixture.h"
#include "tests/kitchen/play/KitchenLevelFixture.h"
#include "tests/kitchen/play/KitchenSeats.h"

namespace {

using Dozered::Common::LevelId;
using Dozered::Core::State::GameState;
using Dozered::Kitchen::FoodPlace;
using Dozered::Kitchen::PlaceGroup;
using Dozered::Kitchen::Models::FoodModel;
using Dozered::Kitchen::Models::MachineModel;
using Dozered::Kitchen::Place::FlyingToOrderPlace;
using kitchentest::Foods;
namespace Events = Dozered::Events;

// Serves every offer and remembers them.
class Orders : public Dozered::Kitchen::Place::IOrderController {
public:
    bool TryCompleteOrderItem(const Dozered::Kitchen::Place::FoodsItem& item,
                              Dozered::Kitchen::Place::IOrderItemCompleter*) override {
        // Keeps the number of foods in the offer, so a bun with a patty is remembered as 2. The
        // completer is ignored, which is why a test that wants the food to fly off calls
        // OnOrderComplete itself.
        served.push_back(item.FoodModels().size());
        return true;
    }
    std::vector<size_t> served;
};

// Food places made in the scene of the built-in restaurant's first level.
class PlacesTest : public kitchentest::KitchenLevelFixture {
protected:
    // The base set-up goes first, then the order controller is put into the starter, ahead of any
    // place that a test will initialise with it.
    void SetUp() override {
        KitchenLevelFixture::SetUp();
        starter.SetOrderController(&orders);
        QF::Events::EventManager::Subscribe<Events::PlaceBasePlaceFreed>(this, onFreed);
        QF::Events::EventManager::Subscribe<Events::PlaceBasePlaceReceivedFood>(this, onReceived);
    }
    // Undoes the subscriptions before the base tears its world down, so that places freed during
    // that no longer reach handlers which write into this object's log.
    void TearDown() override {
        QF::Events::EventManager::Unsubscribe<Events::PlaceBasePlaceFreed>(onFreed);
        QF::Events::EventManager::Unsubscribe<Events::PlaceBasePlaceReceivedFood>(onReceived);
        KitchenLevelFixture::TearDown();
    }

    // The place is initialised but not marked as finished with set-up, so its food does not shake
    // unless a test calls SetInitFinished. Places made with the default name share it, so they can
    // be told apart only by reference.
    FoodPlace& MakePlace(const std::string& name = "Place") {
        auto& object = GetWorld().CreateObject(name);
        auto& place = object.AddComponent<FoodPlace>();
        place.Init(starter);
        return place;
    }

    // An empty list gives an empty text, so freeing an empty place is logged as "freed[]".
    static std::string Names(const Events::FoodModelList& list) {
        std::string text;
        for (const auto* food : list) text += (text.empty() ? "" : ",") + food->ToString();
        return text;
    }

    std::vector<std::string> log;
    // The events are global, so every place in the scene writes here, not just the one under test.
    // The foods are turned into text during the call, and the log does not depend on the event's
    // lists afterwards.
    QF::Events::Action<Events::PlaceBasePlaceFreed> onFreed{
        [this](const Events::PlaceBasePlaceFreed& e) { log.push_back("freed[" + Names(*e.FoodModels) + "]"); }};
    QF::Events::Action<Events::PlaceBasePlaceReceivedFood> onReceived{
        [this](const Events::PlaceBasePlaceReceivedFood& e) { log.push_back("received[" + Names(*e.Foods) + "]"); }};
    Orders orders;
};

TEST_F(PlacesTest, TrashAndCombineRulesFollowTheKitchensAddOns) {
    struct Case {
        std::vector<std::string> foods;
        bool trash;
    };
    // An empty place and a single food that is not burnt are left alone. Burnt food is trash, and
    // so is a bun with nothing but an add-on over it.
    const std::vector<Case> cases{
        {{}, false},
        {{"Cheese"}, false},
        {{"BurgerCutletsReady"}, false},
        {{"BurgerCutletsRaw"}, false},
        {{"BurgerCutletsBurnt"}, true},
        {{"Bun", "Cheese"}, true},
    };
    // Each case gets a new place, so no food is left over from the case before.
    for (const auto& c : cases) {
        FoodPlace& place = MakePlace();
        place.ReceiveFoods(Foods(c.foods), false);
        EXPECT_EQ(place.AbleToThrowToTrash(), c.trash) << ::testing::PrintToString(c.foods);
    }
    FoodPlace& empty = MakePlace();
    // With no food there is nothing that is not ready, so the empty place passes; but it has no
    // dish to add to, and combining is refused.
    EXPECT_TRUE(empty.ContainsOnlyReady());
    EXPECT_FALSE(empty.CanCombine(Foods({"Bun"})));
    FoodPlace& bun = MakePlace();
    bun.ReceiveFoods(Foods({"Bun"}), false);
    // A second bun is refused on a bun, while a ready patty is accepted: combining depends on what
    // already lies in the place.
    EXPECT_FALSE(bun.CanCombine(Foods({"Bun"})));
    EXPECT_TRUE(bun.CanCombine(Foods({"BurgerCutletsReady"})));
    // A single add-on is asked of the orders, and no order takes it yet.
    EXPECT_FALSE(bun.CanCombine(FoodModel("Cheese")));
}

TEST_F(PlacesTest, FreeingRaisesTheGlobalEventThenThePlacesAndTheGroupRefillsFirst) {
    FoodPlace& place = MakePlace();
    auto& group = GetWorld().CreateObject("Group").AddComponent<PlaceGroup>();
    group.AllPlaces = {place.HandleAs<FoodPlace>()};
    group.UseAllPlaces = true;
    QF::Events::Action<FoodPlace*> freed([&](FoodPlace* p) { log.push_back("place freed " + std::to_string(p->Foods().size())); });
    QF::Events::Action<FoodPlace*> emptied([&](FoodPlace* p) { log.push_back("emptied " + std::to_string(p->Foods().size())); });
    // This listener is in place before the group's Setup. Its line in the log shows 0 foods, so it
    // runs while the place is still empty.
    place.OnPlaceFreed.Subscribe(this, freed);
    group.Setup(MachineModel("BurgerCutletsMachine"), FoodModel("Bun"), true, true);
    group.OnPlaceEmptied.Subscribe(this, emptied);
    // Setup has already laid the first bun, so the log is cleared to leave just the events caused
    // by the freeing.
    log.clear();

    place.FreePlace(true);
    // The global event still names the bun that was removed, the place's own event then sees 0
    // foods, the group lays a new bun, and its own event comes last with 1 food. A listener to the
    // group therefore never finds this place empty.
    EXPECT_EQ(log, (std::vector<std::string>{"freed[Bun]", "place freed 0", "received[Bun]", "emptied 1"}));

    log.clear();
    FoodPlace& other = MakePlace("Other");
    // Freeing a place that holds nothing still raises the global event. There is no "place freed"
    // line, because that listener belongs to the first place.
    other.FreePlace(true);
    other.ReceiveFoods(Foods({"Bun", "BurgerCutletsReady", "Cheese"}), false);
    EXPECT_EQ(log, (std::vector<std::string>{"freed[]", "received[Bun,BurgerCutletsReady,Cheese]"}));
}

TEST_F(PlacesTest, GroupsFillCombineAndCloseByTheMachinesUpgrade) {
    std::vector<FoodPlace*> places;
    auto& group = GetWorld().CreateObject("Group").AddComponent<PlaceGroup>();
    for (int i = 0; i < 3; ++i) {
        places.push_back(&MakePlace("Plate_" + std::to_string(i)));
        group.AllPlaces.push_back(places.back()->HandleAs<FoodPlace>());
    }
    group.UseAllPlaces = true;
    // No starting food is given, so the three places stay empty until the test fills them.
    group.Setup(MachineModel("BurgerCutletsMachine"), std::nullopt, false, true);
    ASSERT_EQ(group.AvailablePlaces().size(), 3u);

    // A count of 0 still fills one place, the first, just as the count of 1 below fills the next
    // one.
    EXPECT_TRUE(group.TryFillEmpty(FoodModel("Bun"), 0));
    EXPECT_EQ(places[0]->Foods().size(), 1u);
    EXPECT_TRUE(places[1]->IsEmpty());
    EXPECT_TRUE(group.TryFillEmpty(FoodModel("Bun"), 1));
    EXPECT_EQ(places[1]->Foods().size(), 1u);
    places[0]->FreePlace(true);
    // Plates 0 and 2 are empty here. Asking for three fills these two and still reports success,
    // so the count is an upper limit and not a demand.
    EXPECT_TRUE(group.TryFillEmpty(FoodModel("Bun"), 3));
    EXPECT_FALSE(group.HasEmptyPlaces());

    // The fullest place first, then the earlier of equals.
    places[1]->TryCombine(FoodModel("BurgerCutletsReady"));
    // Plate 1 is the fullest but already has its patty, so it cannot take another. Plates 0 and 2
    // both hold one bun, and the earlier one wins, which gives 2, 2 and 1 foods.
    EXPECT_TRUE(group.TryCombine(FoodModel("BurgerCutletsReady"), 1));
    EXPECT_EQ(places[0]->Foods().size(), 2u);
    EXPECT_EQ(places[1]->Foods().size(), 2u);
    EXPECT_EQ(places[2]->Foods().size(), 1u);

    // Portions of the plate upgrade (2) without UseAllPlaces; a closed machine has none.
    auto& plates = GetWorld().CreateObject("Plates").AddComponent<PlaceGroup>();
    for (int i = 0; i < 3; ++i) plates.AllPlaces.push_back(MakePlace().HandleAs<FoodPlace>());
    plates.Setup(MachineModel("BurgerCutletsMachine"), std::nullopt, false, true);
    EXPECT_EQ(plates.AvailablePlaces().size(), 2u);
    // A place beyond the upgrade's portions is switched off as an object, and not just left out of
    // the list.
    EXPECT_FALSE(plates.AllPlaces[2]->Object()->ActiveSelf());

    // The upgrade is closed before Setup, which reads it. UseAllPlaces does not override this, so
    // the group has no places and serving, filling and looking for room all answer false.
    upgrades->SetUpgradeOpened("SodaMachineUpgrade", false);
    auto& soda = GetWorld().CreateObject("Soda").AddComponent<PlaceGroup>();
    soda.AllPlaces.push_back(MakePlace().HandleAs<FoodPlace>());
    soda.UseAllPlaces = true;
    soda.Setup(MachineModel("SodaMachine"), FoodModel("SodaRaw"), false, false);
    EXPECT_EQ(soda.AvailablePlaces().size(), 0u);
    EXPECT_FALSE(soda.TryServe());
    EXPECT_FALSE(soda.TryFillEmpty(FoodModel("SodaRaw"), 1));
    EXPECT_FALSE(soda.HasEmptyPlaces());
}

TEST_F(PlacesTest, ServedFoodFliesToTheOrderAndTheCarrierReturnsToItsPool) {
    FoodPlace& place = MakePlace();
    // A scale of 1 and a start at the origin make the expected numbers easy to read: the carrier's
    // 0.99 is then simply its share of the place's scale.
    place.GetTransform().SetLocalScale({1, 1, 1});
    place.GetTransform().SetPosition({0, 0, 0});
    place.ReceiveFoods(Foods({"Bun", "BurgerCutletsReady"}), false);
    auto& order = GetWorld().CreateObject("Order");
    order.GetTransform().SetPosition({10, 20, 0});
    auto* pool = starter.FlyingOrdersPool();
    ASSERT_NE(pool, nullptr);
    const int freeBefore = pool->FreeCount();

    ASSERT_TRUE(place.TryServe());
    // The test plays the order's part here: the transform it passes is the target to which the
    // carrier flies.
    place.OnOrderComplete(&order.GetTransform());
    EXPECT_TRUE(place.IsEmpty());
    ASSERT_EQ(pool->FreeCount(), freeBefore - 1);
    FlyingToOrderPlace* carrier = nullptr;
    // The scene also contains the carriers waiting in the pool. These hold no food, so the one
    // that does is the one in flight.
    for (auto* c : GetWorld().FindObjectsOfType<FlyingToOrderPlace>())
        if (!c->IsEmpty()) carrier = c;
    ASSERT_NE(carrier, nullptr);
    EXPECT_NEAR(carrier->GetTransform().LocalScale().x, 0.99f, 1e-5);
    EXPECT_EQ(carrier->Foods().size(), 2u);
    const auto path = FlyingToOrderPlace::ConstructPath({0, 0, 0}, {10, 20, 0});
    // For a flight from (0, 0) to (10, 20) the first path point is (1, 10): a tenth of the way
    // across and half of the way up.
    EXPECT_NEAR(path[0].x, 1.0f, 1e-5);
    EXPECT_NEAR(path[0].y, 10.0f, 1e-5);

    // Frozen while the game is paused.
    auto& pause = GameState::Instance()->Require<::Dozered::Core::Controller::PauseController>();
    pause.PauseBy(this);
    // One second is nearly twice the 0.53 s flight, so a carrier that ignored the pause would
    // already be back in the pool.
    Step(60);
    EXPECT_EQ(pool->FreeCount(), freeBefore - 1);
    pause.UnpauseBy(this);
    Step(31);  // 0.5167 s
    // At 0.5167 s the shrinking still has about 0.009 s to go, so the scale is small but above 0.
    EXPECT_GT(carrier->GetTransform().LocalScale().x, 0.0f);
    Step(1);  // 0.5333 s: scale 0 at 0.5257 s, back in the pool at 0.53 s
    EXPECT_NEAR(carrier->GetTransform().LocalScale().x, 0.0f, 1e-5);
    EXPECT_EQ(pool->FreeCount(), freeBefore);
    EXPECT_TRUE(carrier->IsEmpty());
}

TEST_F(PlacesTest, TrashWaitsHalfASecondOfGameTimeOrATapAnywhere) {
    FoodPlace& place = MakePlace();
    auto& effectObject = GetWorld().CreateObject("Trash");
    effectObject.SetParent(place.Object());
    auto& effect = effectObject.AddComponent<Dozered::Kitchen::Place::TrashFoodEffect>();
    place.TrashFoodEffect = effect.HandleAs<Dozered::Kitchen::Place::TrashFoodEffect>();
    // MakePlace has already run Init once, when there was no effect. It is run again so that the
    // place picks up the effect assigned above.
    place.Init(starter);
    int moments = 0;
    QF::Events::Action<> counted([&] { ++moments; });
    effect.NeedToTrashMoment.Subscribe(this, counted);

    place.ReceiveFoods(Foods({"BurgerCutletsBurnt"}), false);
    // This only starts the wait; the food stays in the place until the effect raises its moment.
    place.ThrowToTrash();
    auto& pause = GameState::Instance()->Require<::Dozered::Core::Controller::PauseController>();
    pause.PauseBy(this);
    // A full second under pause is twice the wait, and the food is still there, so this wait
    // counts game time, unlike the conveyor's delay.
    Step(60);
    EXPECT_FALSE(place.IsEmpty());
    pause.UnpauseBy(this);
    // 29 frames are 0.483 s, just short of the half second; two more make 0.517 s.
    Step(29);
    EXPECT_FALSE(place.IsEmpty());
    Step(2);
    EXPECT_TRUE(place.IsEmpty());
    // A further second shows that the moment is raised once per throw and does not repeat.
    Step(60);
    EXPECT_EQ(moments, 1);

    // A press anywhere while the animation plays removes the food at once.
    place.ReceiveFoods(Foods({"BurgerCutletsBurnt"}), false);
    place.ThrowToTrash();
    // Called by hand to bring the effect into the state in which a press counts, without waiting
    // for a real animation.
    effect.OnStartAnimation();
    engine::input::InputSystem::Current().Headless()->Press({5, 5});
    Step();
    EXPECT_TRUE(place.IsEmpty());
    EXPECT_EQ(moments, 2);
    engine::input::InputSystem::Current().Headless()->Release({5, 5});
    // Runs past the half second of the second throw. If the press had not ended that wait, the
    // count would rise to 3 here.
    Step(60);
    EXPECT_EQ(moments, 2);
}

TEST_F(PlacesTest, TapsReachThePlaceThroughTheEngineUntilTheLevelFinishes) {
    auto& object = GetWorld().CreateObject("Tappable");
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0.5f, 0.5f});
    auto& listener = object.AddComponent<Dozered::Kitchen::TapListener>();
    // The listener is initialised and assigned to the place before the place's own Init, which
    // follows below.
    listener.Init(starter);
    auto& place = object.AddComponent<FoodPlace>();
    place.TapListener = listener.HandleAs<Dozered::Kitchen::TapListener>();
    place.Init(starter);
    int taps = 0;
    QF::Events::Action<FoodPlace*> tapped([&](FoodPlace*) { ++taps; });
    place.OnTap.Subscribe(this, tapped);
    auto& input = *engine::input::InputSystem::Current().Headless();
    input.Tap({10, 10});
    // Input is handled while the world steps, so the count is read only after Step. The six
    // frames, 0.1 s, also keep the two taps apart.
    Step(6);
    input.Tap({10, 10});
    Step();
    EXPECT_EQ(taps, 2);
    // Disabling the place alone is enough to drop the tap, although the listener on the same
    // object stays enabled.
    place.SetEnabled(false);
    input.Tap({10, 10});
    Step();
    EXPECT_EQ(taps, 2);
    // Enabled again before the level ends, so that the tap lost below is due to the finished level
    // and not to a disabled place.
    place.SetEnabled(true);
    QF::Events::EventManager::Fire(Events::LevelFinished{});
    input.Tap({10, 10});
    Step();
    EXPECT_EQ(taps, 2);
}

TEST_F(PlacesTest, SwipesCountThresholdsAndStayInTheirArea) {
    auto& object = GetWorld().CreateObject("Swipe");
    auto& area = GetWorld().CreateObject("Area");
    // The area's scale serves as its size: 10 x 4 around the origin, so x runs from -5 to 5 and y
    // from -2 to 2.
    area.GetTransform().SetLocalScale({10, 4, 1});
    auto& swipe = object.AddComponent<Dozered::Kitchen::SwipeListener>();
    swipe.SwipeListenerCollider = area.GetHandle();
    swipe.SwipeCompleteDistance = 1;
    swipe.Init(starter);
    int reached = 0;
    QF::Events::Action<> onReached([&] { ++reached; });
    swipe.OnSwipeThresholdReached.Subscribe(this, onReached);
    swipe.PressAt({0, 0});
    // The finger moves 2.5 against a threshold of 1. One event is raised and 1.5 is carried over,
    // so a long drag does not raise several events in one call.
    swipe.DragTo({2.5f, 0});
    EXPECT_EQ(reached, 1);
    EXPECT_FLOAT_EQ(swipe.SwipeDistanceAccumulated(), 1.5f);
    // The finger does not move, but the 1.5 carried over is still above the threshold, so a second
    // event follows and leaves 0.5.
    swipe.DragTo({2.5f, 0});
    EXPECT_EQ(reached, 2);
    EXPECT_FLOAT_EQ(swipe.SwipeDistanceAccumulated(), 0.5f);
    // Far outside the area, so each axis is cut to the nearest edge: x to 5 and y to -2.
    swipe.DragTo({30, -30});
    EXPECT_EQ(swipe.CurrentSwipePosition, (engine::Vector2{5, -2}));
    // The offsets pull the edges past each other: the lower one becomes -5 + 6 = 1 and the upper
    // one 5 - 6 = -1. For x = 0 the result is 1, the lower edge.
    swipe.OffsetMin = {6, 0};
    swipe.OffsetMax = {6, 0};
    EXPECT_FLOAT_EQ(swipe.ClampLocalToBounds({0, 0}).x, 1.0f);  // min wins over max
}

TEST_F(PlacesTest, KingsFeastMarksPlacesWithFoodThatIsNoPlate) {
    auto boosters = std::make_shared<Dozered::Manager::BoosterManager>(Dozered::Manager::BoosterManager::SceneKind::Kitchen);
    // Registered before the place exists, so that the place can find the booster manager from its
    // Init onwards.
    GameState::Instance()->ManagerResolver()->AddManager(boosters, this);
    auto& object = GetWorld().CreateObject("Place");
    auto& vfx = GetWorld().CreateObject("Vfx");
    vfx.SetParent(&object);
    auto& place = object.AddComponent<FoodPlace>();
    place.KingsFeatVfx = vfx.GetHandle();
    place.Init(starter);
    EXPECT_FALSE(vfx.ActiveSelf());
    place.ReceiveFood(FoodModel("Bun"), false);
    EXPECT_FALSE(vfx.ActiveSelf());  // not active yet
    // The place is emptied so that the same bun can be received a second time, now with the
    // booster running.
    place.FreePlace(true);
    // The level starts, as the kitchen starts it, and the booster is used in it.
    GameState::Instance()->Require<Dozered::Core::Controller::LevelController>().StartLevel(
        Dozered::Common::LevelStartParams(level, std::vector<Dozered::Common::Enum::BoosterType>{}));
    // The booster is used after StartLevel, since it has to start inside a running level; the
    // level itself begins with an empty list of boosters. The assertion below stops the test if it
    // did not start.
    boosters->UseFreeBooster(Dozered::Common::Enum::BoosterType::KingsFeast);
    ASSERT_TRUE(FoodPlace::IsKingFeatActive()) << "the booster did not start in the running level";
    // The same bun that left the mark off before now turns it on, so the booster is the only
    // difference. Freeing the place turns it off again.
    place.ReceiveFood(FoodModel("Bun"), false);
    EXPECT_TRUE(vfx.ActiveSelf());
    place.FreePlace(true);
    EXPECT_FALSE(vfx.ActiveSelf());
}

TEST_F(PlacesTest, TheOrderCheckMarkTakesTheKingsFeastSkinWhileTheBoosterRuns) {
    auto boosters = std::make_shared<Dozered::Manager::BoosterManager>(Dozered::Manager::BoosterManager::SceneKind::Kitchen);
    GameState::Instance()->ManagerResolver()->AddManager(boosters, this);
    auto& view = GetWorld().CreateObject("Slot").AddComponent<Dozered::Kitchen::Visitor::Order::OrderItemView>();
    EXPECT_EQ(view.CheckmarkSkin(), "Order_Check");
    GameState::Instance()->Require<Dozered::Core::Controller::LevelController>().StartLevel(
        Dozered::Common::LevelStartParams(level, std::vector<Dozered::Common::Enum::BoosterType>{}));
    boosters->UseFreeBooster(Dozered::Common::Enum::BoosterType::KingsFeast);
    // The view was made before the booster ran and is not set up again, so the skin is worked out
    // at each call and not stored.
    EXPECT_EQ(view.CheckmarkSkin(), "Order_Check_KingsFeast");
}

TEST_F(PlacesTest, ProvidersHandOutTheirFrontFoodAndRefill) {
    auto& object = GetWorld().CreateObject("FoodSource_Bun");
    auto& provider = object.AddComponent<Dozered::Kitchen::FoodProvider>();
    std::vector<std::string> events;
    QF::Events::Action<Dozered::Kitchen::FoodProvider*> attempted([&](auto*) { events.push_back("attempted"); });
    QF::Events::Action<Dozered::Kitchen::FoodProvider*> provided([&](auto*) { events.push_back("provided"); });
    provider.OnFoodProvideAttempted.Subscribe(this, attempted);
    provider.OnFoodProvided.Subscribe(this, provided);
    provider.Setup("Bun", "");
    EXPECT_TRUE(provider.IsSetup());
    EXPECT_EQ(provider.UpgradeName, "Bun");  // the bun's own one-level upgrade, open from the start
    // GetFood looks at the front food without taking it, so two calls give the same bun and raise
    // "attempted" twice. RemoveProvidedFood is what takes it, raises "provided" and refills the
    // queue to one.
    EXPECT_EQ(provider.GetFood().ToString(), "Bun");
    EXPECT_EQ(provider.GetFood().ToString(), "Bun");
    provider.RemoveProvidedFood();
    EXPECT_EQ(events, (std::vector<std::string>{"attempted", "attempted", "provided"}));
    EXPECT_EQ(provider.FoodModels.size(), 1u);  // refilled

    auto& manual = GetWorld().CreateObject("Manual").AddComponent<Dozered::Kitchen::FoodProvider>();
    // Turned off before Setup, so the queue is never filled and GetFood hands back an empty model
    // instead of failing.
    manual.AutoFill = false;
    manual.Setup("Cheese", "CheeseUpgrade");
    EXPECT_EQ(manual.UpgradeLevel(), 0);
    EXPECT_TRUE(manual.GetFood().IsEmpty());
    // Removing from an empty queue is refused without an event.
    QF::Events::Action<Dozered::Kitchen::FoodProvider*> manualProvided([&](auto*) { events.push_back("manual provided"); });
    manual.OnFoodProvided.Subscribe(this, manualProvided);
    manual.RemoveProvidedFood();
    // The three events are still those of the first provider; the refused removal added nothing.
    EXPECT_EQ(events.size(), 3u);
    upgrades->SetUpgradeOpened("CheeseUpgrade", false);
    // Closing the upgrade is followed by an explicit ToggleView with its name, and this call is
    // what hides the provider's object here.
    manual.ToggleView("CheeseUpgrade");
    EXPECT_FALSE(manual.Object()->ActiveSelf());

    // Without an upgrade manager and no upgrade named, it stays not set up.
    GameState::Instance()->ManagerResolver()->UnregSceneScopedManagers(this);
    auto& lone = GetWorld().CreateObject("Lone").AddComponent<Dozered::Kitchen::FoodProvider>();
    lone.Setup("Bun", "");
    EXPECT_FALSE(lone.IsSetup());
}

TEST_F(PlacesTest, FoodShakesOnlyAfterTheKitchensSetUpAndNeverRestartsAShake) {
    FoodPlace& place = MakePlace();
    place.ReceiveFood(FoodModel("Bun"), false);
    // While the kitchen is being set up, food appears without a shake; SetInitFinished below is
    // what allows one.
    EXPECT_FALSE(place.ShakeSequence);
    place.SetInitFinished(true);
    place.ReceiveFood(FoodModel("BurgerCutletsReady"), false);
    ASSERT_TRUE(place.ShakeSequence);
    const auto first = place.ShakeSequence;
    // Five frames, 0.083 s, leave the shake still running. Freeing and refilling the place within
    // it must keep the same sequence.
    Step(5);
    place.FreePlace(true);
    place.ReceiveFood(FoodModel("Bun"), false);
    EXPECT_EQ(place.ShakeSequence, first);
    // With 30 more frames the shake is over, so the next food gets a sequence of its own.
    Step(30);
    place.ReceiveFood(FoodModel("Cheese"), false);
    EXPECT_NE(place.ShakeSequence, first);
}

TEST_F(PlacesTest, ACustomViewDrawsItsFixedFoodAndHidesItWhenThePlaceIsFreed) {
    auto& object = GetWorld().CreateObject("Oven");
    auto& customObject = GetWorld().CreateObject("Custom");
    customObject.SetParent(&object);
    auto& fixed = GetWorld().CreateObject("FixedBun");
    fixed.SetParent(&customObject);
    // A 10 x 10 picture: its header is all the view reads.
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 10, 0, 0, 0, 10};
    png.resize(33, 0);
    fixed.AddComponent<Dozered::Kitchen::View::SpriteFoodView>().LevelSprites = {std::make_shared<engine::Sprite>("Bun", "png", png)};
    auto& fixedFood = fixed.AddComponent<Dozered::Kitchen::Food::FoodController>();
    // The fixed picture is matched by this food name: the place shows it when it receives a bun.
    fixedFood.Food = FoodModel("Bun");
    auto& custom = customObject.AddComponent<Dozered::Kitchen::Place::CustomPlaceView>();
    custom.Init(starter);
    auto& place = object.AddComponent<FoodPlace>();
    place.CustomView = custom.HandleAs<Dozered::Kitchen::Place::CustomPlaceView>();
    place.Init(starter);
    // After the place's Init the custom view hangs under the node that holds the foods, not simply
    // where the test attached it.
    EXPECT_EQ(customObject.Parent(), place.PlaceForFoods());

    place.ReceiveFood(FoodModel("Bun"), false);
    // The test never creates this child; the view makes it to carry the picture, so it is looked
    // up by name once the bun has been received.
    engine::GameObject* fixedSprite = fixed.FindChild("SpriteFoodView");
    ASSERT_NE(fixedSprite, nullptr);
    EXPECT_TRUE(fixedSprite->ActiveSelf());
    place.FreePlace(true);
    // Freeing hides the picture and keeps its object, so the pointer found above is still good to
    // read.
    EXPECT_FALSE(fixedSprite->ActiveSelf());
}

TEST_F(PlacesTest, ATappedPlaceServesTheSeatedVisitorAndTheTrashCanTakesOnlyFoodNoOrderWants) {
    using Dozered::Kitchen::Visitor::Order::OrderItemModel;
    using Dozered::Kitchen::Visitor::Order::OrderModel;
    // A seat as the kitchen scene builds it, with its visitors holder.
    auto& holderObject = GetWorld().CreateObject("Visitors");
    auto* seatPointer = kitchentest::AddSceneSeat(holderObject, "Seat", starter);
    ASSERT_NE(seatPointer, nullptr);
    auto& seat = *seatPointer;
    auto& holder = *holderObject.GetComponent<Dozered::Kitchen::Visitor::VisitorsHolder>();
    // Runs once the seat is under the holder object, so that the seat's components are started
    // along with the holder's.
    kitchentest::StartKitchenComponentsUnder(holderObject, starter);
    auto visitors = std::make_shared<Dozered::Manager::VisitorsManager>();
    visitors->SetVisitorsHolder(&holder);
    GameState::Instance()->ManagerResolver()->AddManager(visitors, this);
    auto trash = std::make_shared<Dozered::Manager::KitchenTrashManager>();
    GameState::Instance()->ManagerResolver()->AddManager(trash, this);

    // A serving place that serves when tapped, as the serving mechanics do.
    auto& object = GetWorld().CreateObject("Tray");
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0.5f, 0.5f});
    auto& listener = object.AddComponent<Dozered::Kitchen::TapListener>();
    listener.Init(starter);
    auto& tray = object.AddComponent<FoodPlace>();
    tray.TapListener = listener.HandleAs<Dozered::Kitchen::TapListener>();
    tray.Init(starter);
    QF::Events::Action<FoodPlace*> serve([](FoodPlace* place) { place->TryServe(); });
    tray.OnTap.Subscribe(this, serve);
    tray.ReceiveFoods(Foods({"Bun", "BurgerCutletsReady"}), false);
    FoodPlace& burnt = MakePlace("Burnt");
    burnt.ReceiveFoods(Foods({"BurgerCutletsBurnt"}), false);
    // The machines throw away what their places are asked to.
    QF::Events::Action<FoodPlace*> throwAway([](FoodPlace* place) { place->ThrowToTrash(); });
    // Both places obey a request to throw away. The tray keeping its dish therefore shows that the
    // trash manager did not ask it, not that the request went unheard.
    burnt.OnTryToThrowAway.Subscribe(this, throwAway);
    tray.OnTryToThrowAway.Subscribe(this, throwAway);

    int served = 0;
    QF::Events::Action<Events::OrderCompleteOrderItem> onServed([&](const Events::OrderCompleteOrderItem&) { ++served; });
    QF::Events::EventManager::Subscribe<Events::OrderCompleteOrderItem>(this, onServed);
    // The order names the patty first and the bun second, the reverse of the tray's layers. It is
    // still served below, so the order of the foods does not matter.
    holder.SpawnVisitor(&seat, OrderModel(QF::Utils::TimeDelta::FromSec(30), {OrderItemModel(Foods({"BurgerCutletsReady", "Bun"}))}, false),
                        false, false);
    // The order counts as open once the visitor has walked in. The trash is checked after that,
    // since the order is what protects the tray's dish.
    ASSERT_TRUE(RunUntil([&] { return holder.Orders().size() == 1u; })) << "the visitor walks in";
    EXPECT_TRUE(trash->HasBadPlaces());
    trash->RemoveBadFood();
    // 40 frames, 0.67 s, give the throwing time to finish before the places are looked at.
    Step(40);
    EXPECT_TRUE(burnt.IsEmpty());
    EXPECT_FALSE(tray.IsEmpty());
    EXPECT_FALSE(trash->HasBadPlaces());

    // The tap goes through the headless input and the tray's own listener, so it covers the whole
    // path from the screen to the visitor's order.
    engine::input::InputSystem::Current().Headless()->Tap({10, 10});
    Step(2);
    EXPECT_EQ(served, 1);
    EXPECT_TRUE(tray.IsEmpty());
    // The order is gone at once, but the seat becomes free only when the visitor has left, so the
    // two are checked separately.
    EXPECT_TRUE(seat.IsFreeOrder());
    EXPECT_TRUE(RunUntil([&] { return seat.IsFree(); }, 300)) << "the visitor leaves";
    // The handler and its counter are local to this test, so it has to leave the global event
    // manager before they go out of scope.
    QF::Events::EventManager::Unsubscribe<Events::OrderCompleteOrderItem>(onServed);
}

// The tutorial's hole over a place: centred, unscaled, at the place's world position under its parents.
TEST_F(PlacesTest, TheTutorialHighlightSitsCentredOnThePlacesWorldPosition) {
    auto& counter = GetWorld().CreateObject("Counter");
    counter.GetTransform().SetLocalPosition({2, 1, 0});
    auto& place = MakePlace();
    place.Object()->SetParent(&counter);
    // Under a parent at (2, 1) the local (1.5, -3) gives (3.5, -2) in the world. The depth of 7
    // has no part in the hole's position.
    place.GetTransform().SetLocalPosition({1.5f, -3, 7});
    const Dozered::Common::HoleScreen::HoleScreenState hole = place.GetHoleScreenState();
    EXPECT_EQ(hole.Anchor, Dozered::Common::HoleScreen::HoleAnchor::Center);
    EXPECT_EQ(hole.Scale, (engine::Vector2{1, 1}));
    EXPECT_FLOAT_EQ(hole.AnchoredPosition.x, 3.5f);
    EXPECT_FLOAT_EQ(hole.AnchoredPosition.y, -2.0f);
}

}  // namespace

