/*
 * Drives the conveyor, oven and instant-serve mechanics one frame at a time and checks which food
 * lies in which place after each event. A test builds places, groups and a machine object in the
 * fixture's world, fills the mechanic's fields, runs Init with the shared starter, and then fires
 * tap events or steps the clock. Food passes from a belt, raw place or provider into a ready
 * place, oven or plate, and the result is read back through the place's food names. Timings are
 * counted in frames of 1/60 s, so the order of Step and tap calls is part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/GameState.h"
#include "progress/controller/PauseController.h"
#include "kitchen/play/manager/KitchenPlayManagers.h"
#include "kitchen/play/mechanics/OrderedMechanics.h"
#include "kitchen/play/models/FoodModelUtils.h"
#include "tests/kitchen/play/CookingFixture.h"

namespace {

using Dozered::Kitchen::DozeredPlaceGroup;
using Dozered::Kitchen::FoodPlace;
using Dozered::Kitchen::FoodProvider;
using Dozered::Kitchen::PlaceGroup;
using Dozered::Kitchen::Mechanics::AddThenFryMechanic;
using Dozered::Kitchen::Mechanics::ConveyorDozeredMechanic;
using Dozered::Kitchen::Mechanics::MultiInstantFoodServeMechanic;
using Dozered::Kitchen::Models::FoodModel;
using Dozered::Kitchen::Models::MachineModel;
using kitchentest::Foods;

// Conveyor() hands back a machine that is already running. The references that it, Belt() and
// Slot() return point into objects owned by the fixture's world, so they are good only within the
// one test.
class OrderedMechanicsTest : public kitchentest::CookingFixture {
protected:
    // A conveyor cooking patties in 3 s, waiting half of that between cooks.
    ConveyorDozeredMechanic& Conveyor(int readyPlaces) {
        auto& belt = MakeDozeredPlace("Belt");
        std::vector<FoodPlace*> plates;
        for (int i = 0; i < readyPlaces; ++i) plates.push_back(&MakePlace("Slot_" + std::to_string(i)));
        auto& conveyor = GetWorld().CreateObject("Machine_Conveyor").AddComponent<ConveyorDozeredMechanic>();
        conveyor.MachineName = MachineModel("BurgerCutletsMachine");
        conveyor.RawFoodName = FoodModel("BurgerCutletsRaw");
        // Half of the 3 s cook gives a wait of 1.5 s, or 90 frames, between one patty leaving the
        // belt and the next being laid.
        conveyor.DozeredDelayMultiplier = 0.5f;
        conveyor.DozeredPlace = belt.HandleAs<Dozered::Kitchen::BaseDozeredPlace>();
        conveyor.ReadyPlaces = MakeGroup<PlaceGroup>("Slots", plates).HandleAs<PlaceGroup>();
        // The start-up calls come last, once the name, belt, slots and multiplier are assigned.
        // The first raw patty is on the belt when they return, without a single frame stepped.
        conveyor.Init(starter);
        conveyor.PostInit(starter);
        return conveyor;
    }
    FoodPlace& Belt(ConveyorDozeredMechanic& c) { return *c.DozeredPlace->Place(); }
    // The index is not checked, so it must be below the readyPlaces count given to Conveyor().
    FoodPlace& Slot(ConveyorDozeredMechanic& c, int i) { return *c.ReadyPlaces->AllPlaces[static_cast<size_t>(i)]; }
};

TEST_F(OrderedMechanicsTest, AConveyorWaitsForRoomAndForItsDelayBetweenCooks) {
    auto& conveyor = Conveyor(1);
    EXPECT_EQ(Names(Belt(conveyor)), "BurgerCutletsRaw");
    // 185 frames are 3.08 s: the 3 s cook is over and the patty has moved to the only slot, while
    // just about 5 of the 90 delay frames have passed.
    Step(185);
    EXPECT_TRUE(Belt(conveyor).IsEmpty());  // no room for the next one
    EXPECT_EQ(Names(Slot(conveyor, 0)), "BurgerCutletsReady");

    // The tap empties the slot, so room is no longer what holds the belt back. It still stays
    // empty, which shows that room and delay are both required.
    conveyor.ReadyPlaces->OnPlaceGroupTap.Fire();  // served before the delay ran out
    EXPECT_TRUE(Slot(conveyor, 0).IsEmpty());
    EXPECT_TRUE(Belt(conveyor).IsEmpty());
    EXPECT_TRUE(conveyor.IsDozeredDelayed());
    // The delay runs on engine time, also while the game is paused.
    auto& pause = Dozered::Core::State::GameState::Instance()->Require<::Dozered::Core::Controller::PauseController>();
    // The pause is held under this test object as its key, so the same key has to be passed to
    // UnpauseBy at the end.
    pause.PauseBy(this);
    // 90 frames equal the whole 1.5 s delay, so together with the frames already gone it must run
    // out here. A delay that stopped with the pause would leave the belt empty.
    Step(90);
    EXPECT_EQ(Names(Belt(conveyor)), "BurgerCutletsRaw");
    pause.UnpauseBy(this);
}

TEST_F(OrderedMechanicsTest, AConveyorWithRoomLaysTheNextFoodAfterItsDelayOrAtOnceUnderKitchenKnight) {
    auto& conveyor = Conveyor(2);
    Step(185);
    EXPECT_EQ(Names(Slot(conveyor, 0)), "BurgerCutletsReady");
    EXPECT_TRUE(Belt(conveyor).IsEmpty());
    // In total 185 + 80 = 265 frames, or 4.42 s, which is short of the 4.5 s that cook and delay
    // take together. The next 15 frames bring it to 4.67 s and past that point.
    Step(80);  // 1.33 s of the 1.5 s
    EXPECT_TRUE(Belt(conveyor).IsEmpty());
    Step(15);
    EXPECT_EQ(Names(Belt(conveyor)), "BurgerCutletsRaw");

    // The second patty has been on the belt for some 10 frames at most, far from its 3 s, so
    // finding it cooked two frames later can only be the booster's doing.
    boosters->ActivateBooster(BoosterType::KitchenKnight, false);  // the running cook ends at once
    Step(2);
    // Slot 0 still holds the first patty, so the second goes to slot 1. Both slots are now full,
    // and the belt stays empty for want of room, not because of a delay.
    EXPECT_EQ(Names(Slot(conveyor, 1)), "BurgerCutletsReady");
    EXPECT_TRUE(Belt(conveyor).IsEmpty());
    // No frame is stepped between this tap and the check, so the new raw patty is laid within the
    // tap event itself.
    conveyor.ReadyPlaces->OnPlaceGroupTap.Fire();
    EXPECT_EQ(Names(Belt(conveyor)), "BurgerCutletsRaw");  // no delay under the booster
}

TEST_F(OrderedMechanicsTest, AnAssembledDishGoesIntoAnOvenOnlyWhileAnOpenOrderStillLacksIt) {
    auto visitors = std::make_shared<Dozered::Manager::VisitorsManager>();
    Resolver().AddManager(visitors, this);
    std::vector<std::vector<FoodModel>> asked;
    // Stands in for the visitors' orders: it reports two open orders for whatever dish it is asked
    // about and keeps each question, so the test can see both whether and what the mechanic asked.
    visitors->SetReadyFoodOrdersQuery([&](const std::vector<FoodModel>& ready) {
        asked.push_back(ready);
        return 2;
    });
    auto& mechanic = GetWorld().CreateObject("Machine_Oven").AddComponent<AddThenFryMechanic>();
    mechanic.MachineName = MachineModel("BurgerCutletsMachine");
    std::vector<FoodPlace*> raw{&MakePlace("Raw_0"), &MakePlace("Raw_1")};
    mechanic.RawPlaces = MakeGroup<PlaceGroup>("RawPlaces", raw).HandleAs<PlaceGroup>();
    std::vector<FoodPlace*> ovens{MakeDozeredPlace("Oven_0").Place(), MakeDozeredPlace("Oven_1").Place()};
    mechanic.DozeredPlaces = MakeGroup<DozeredPlaceGroup>("Ovens", ovens).HandleAs<DozeredPlaceGroup>();
    mechanic.RequiredRawFoods = {FoodModel("BurgerCutletsRaw"), FoodModel("Cheese")};
    mechanic.Init(starter);

    raw[0]->ReceiveFoods(Foods({"BurgerCutletsRaw"}), false);
    // The event is fired directly with the place as its argument, as a tap would do. The empty
    // list of questions shows that the required foods are checked before the orders are consulted.
    raw[0]->OnTap.Fire(raw[0]);  // the cheese is missing
    EXPECT_FALSE(raw[0]->IsEmpty());
    EXPECT_TRUE(asked.empty());

    const auto dish = Foods({"BurgerCutletsRaw", "Cheese"});
    raw[0]->FreePlace(true);
    raw[0]->ReceiveFoods(dish, false);
    // One dish in the ovens against two orders leaves one order lacking (1 < 2), so the tap is
    // accepted, and the dish goes to oven 1 because oven 0 is taken.
    ovens[0]->ReceiveFoods(dish, false);  // one oven already holds it
    raw[0]->OnTap.Fire(raw[0]);
    EXPECT_TRUE(raw[0]->IsEmpty());
    EXPECT_EQ(Names(*ovens[1]), "BurgerCutletsRaw,Cheese");
    // Guards the back() call below, which must not run on an empty vector.
    ASSERT_FALSE(asked.empty());
    // The orders are asked about the dish as it will leave the oven: the raw patty is turned into
    // its ready form and the cheese stays as it is.
    EXPECT_EQ(Dozered::Kitchen::Models::FoodModelUtils::ConvertToString(asked.back()),
              Dozered::Kitchen::Models::FoodModelUtils::ConvertToString(Foods({"BurgerCutletsReady", "Cheese"})));

    raw[1]->ReceiveFoods(dish, false);
    // Now 2 dishes stand against 2 orders, so nothing is lacking and the dish stays in the raw
    // place. Both ovens are also occupied by this time.
    raw[1]->OnTap.Fire(raw[1]);  // two ovens hold it for two orders
    EXPECT_FALSE(raw[1]->IsEmpty());

    // Without an upgrade for the raw places there is no capacity, and nothing is cached.
    EXPECT_EQ(mechanic.RawPlacesCapacity(), 0);
}

TEST_F(OrderedMechanicsTest, SequencesMatchByLengthAndMembershipWithoutCountingRepeats) {
    struct Case {
        std::vector<std::string> first, second;
        bool equal;
    };
    // A,A,B against A,B,B passes because both have three entries and each name occurs in the other
    // list, however often. A,B against A,B,B fails on length alone, and A,C against A,B fails
    // because C has no partner.
    for (const Case& c : {Case{{"A", "A", "B"}, {"A", "B", "B"}, true}, Case{{"A", "B"}, {"B", "A"}, true},
                          Case{{"A", "B"}, {"A", "B", "B"}, false}, Case{{"A", "C"}, {"A", "B"}, false}, Case{{}, {}, true}})
        EXPECT_EQ(AddThenFryMechanic::AreSequenceEqualNotOrderly(Foods(c.first), Foods(c.second)), c.equal)
            << ::testing::PrintToString(c.first) << " " << ::testing::PrintToString(c.second);
}

TEST_F(OrderedMechanicsTest, InstantFoodGoesOntoAPlateOrStaysInItsSource) {
    auto& mechanic = GetWorld().CreateObject("Machine_Instant").AddComponent<MultiInstantFoodServeMechanic>();
    mechanic.MachineName = MachineModel("BurgerCutletsMachine");
    // The mechanic itself lays this food on the plates: no step of the test puts a bun there, yet
    // it lies under the patty and is back after serving.
    mechanic.PlateFoodName = FoodModel("Bun");
    mechanic.ReadyPlaces = MakeGroup<PlaceGroup>("Plates", {&MakePlace("Plate")}).HandleAs<PlaceGroup>();
    auto& patties = MakeProvider("FoodSource_Patties");
    auto& cheese = MakeProvider("FoodSource_Cheese");
    mechanic.DozeredVariants = {{FoodModel("BurgerCutletsReady"), {}, patties.HandleAs<FoodProvider>()},
                                {FoodModel("Cheese"), {}, cheese.HandleAs<FoodProvider>()}};
    mechanic.Init(starter);
    int provided = 0;
    QF::Events::Action<FoodProvider*> counted([&](FoodProvider*) { ++provided; });
    // Both sources feed one counter, so it tells how many foods left any source: 0 after the
    // refused cheese, 1 after the patty.
    patties.OnFoodProvided.Subscribe(this, counted);
    cheese.OnFoodProvided.Subscribe(this, counted);

    cheese.OnTap.Fire(&cheese);  // no open order takes the add-on
    EXPECT_EQ(provided, 0);
    patties.OnTap.Fire(&patties);
    EXPECT_EQ(provided, 1);
    FoodPlace& plate = *mechanic.ReadyPlaces->AllPlaces[0];
    EXPECT_EQ(Names(plate), "Bun,BurgerCutletsReady");
    // Tapping the plate offers the bun and patty to the fixture's orders. Once they are served,
    // the plate is given a fresh bun and is ready for the next dish.
    plate.OnTap.Fire(&plate);
    EXPECT_EQ(orders.served.size(), 1u);
    EXPECT_EQ(Names(plate), "Bun");
}

}  // namespace
