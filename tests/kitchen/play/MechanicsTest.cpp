/*
 * Plays the cooking machines by hand: a test wires places, plates and a food provider to a
 * mechanic, calls Init, fires taps and steps the engine through the cooking time. The results are
 * read from the food names on the places, the orders served and the provider's stock. Upgrade
 * levels and machine flags are set before Init, which reads them. The steps run at 60 a second, so
 * waits are written as the cooking time plus a few spare steps. The cutting tests use a board of
 * their own and record its events in order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/state/GameState.h"
#include "progress/controller/PauseController.h"
#include "kitchen/play/input/TapListener.h"
#include "kitchen/play/mechanics/AutoMechanics.h"
#include "kitchen/play/mechanics/KitchenMechanic.h"
#include "tests/kitchen/play/CookingFixture.h"

namespace {

using Dozered::Kitchen::DefaultDozeredPlace;
using Dozered::Kitchen::DozeredPlaceGroup;
using Dozered::Kitchen::FoodPlace;
using Dozered::Kitchen::FoodProvider;
using Dozered::Kitchen::PlaceGroup;
using Dozered::Kitchen::Mechanics::AddingCanBurnMechanic;
using Dozered::Kitchen::Mechanics::AutoCuttingMechanic;
using Dozered::Kitchen::Mechanics::AutoDozeredMechanic;
using Dozered::Kitchen::Mechanics::DefaultFryingMechanic;
using Dozered::Kitchen::Mechanics::ReadyFoodReplacementMechanic;
using Dozered::Kitchen::Mechanics::SeparatePlacesAutoCooker;
using Dozered::Kitchen::Models::FoodModel;
using Dozered::Kitchen::Models::MachineModel;
using Strings = std::vector<std::string>;

class MechanicsTest : public kitchentest::CookingFixture {
protected:
    // The patty grill: three pans, two plates with a bun, a crate of raw patties.
    template <class Mechanic = DefaultFryingMechanic>
    Mechanic& Fryer() {
        // Set before the caller runs Init, which takes the capacity and the cooking time from this
        // level.
        upgrades->SetCurrentUpgradeLevel("BurgerCutletsMachineUpgrade", 1);  // 3 portions, 2.5 s
        std::vector<FoodPlace*> pans;
        for (int i = 0; i < 3; ++i) pans.push_back(MakeDozeredPlace("Pan_" + std::to_string(i)).Place());
        auto& mechanic = GetWorld().CreateObject("Machine_BurgerCutlets").AddComponent<Mechanic>();
        mechanic.MachineName = MachineModel("BurgerCutletsMachine");
        mechanic.BaseDozeredFoodName = FoodModel("BurgerCutletsRaw");
        mechanic.PlateFoodName = FoodModel("Bun");
        mechanic.DozeredPlaces = MakeGroup<DozeredPlaceGroup>("Pans", pans).template HandleAs<DozeredPlaceGroup>();
        mechanic.ReadyPlaces = MakeGroup<PlaceGroup>("Plates", {&MakePlace("Plate_0"), &MakePlace("Plate_1")}).template HandleAs<PlaceGroup>();
        // Points to the newest crate only. A test that builds several fryers taps the last one's
        // crate.
        crate = &MakeProvider("FoodSource_BurgerCutletsRaw");
        crate->OnFoodProvided.Subscribe(this, onProvided);
        mechanic.DozeredFoodProvider = crate->HandleAs<FoodProvider>();
        // Returned without Init, so that the caller can still change flags or lock the machine.
        return mechanic;
    }
    // Usable only after Init of an unlocked machine, because FryPlaces is empty until then.
    FoodPlace& Pan(DefaultFryingMechanic& m, int i) { return *m.DozeredPlaces->FryPlaces[static_cast<size_t>(i)]->Place(); }
    FoodPlace& Plate(DefaultFryingMechanic& m, int i) { return *m.ReadyPlaces->AllPlaces[static_cast<size_t>(i)]; }

    FoodProvider* crate = nullptr;
    int provided = 0;
    QF::Events::Action<FoodProvider*> onProvided{[this](FoodProvider*) { ++provided; }};
};

TEST_F(MechanicsTest, AScriptedKitchenCooksServesAndBurnsThroughTheFryer) {
    auto& fryer = Fryer();
    fryer.Init(starter);
    ASSERT_TRUE(fryer.IsMachineUnlocked());
    // The three portions of upgrade level 1, matched here by three pans.
    EXPECT_EQ(fryer.DozeredCapacity(), 3);
    // Init has laid the bun, as nothing has been tapped yet.
    EXPECT_EQ(Names(Plate(fryer, 0)), "Bun");

    crate->OnTap.Fire(crate);  // one patty on the first pan
    // Fills the second pan, because the first is taken. This patty is left on the heat for the
    // burning part below.
    crate->OnTap.Fire(crate);
    EXPECT_EQ(Names(Pan(fryer, 0)), "BurgerCutletsRaw");
    EXPECT_EQ(Names(Pan(fryer, 1)), "BurgerCutletsRaw");
    Pan(fryer, 0).OnTap.Fire(&Pan(fryer, 0));  // still raw: ignored
    EXPECT_EQ(Names(Pan(fryer, 0)), "BurgerCutletsRaw");

    // 2.5 s are 150 steps; the other five are spare.
    Step(155);  // 2.5 s
    EXPECT_EQ(Names(Pan(fryer, 0)), "BurgerCutletsReady");
    Pan(fryer, 0).OnTap.Fire(&Pan(fryer, 0));
    EXPECT_TRUE(Pan(fryer, 0).IsEmpty());
    EXPECT_EQ(Names(Plate(fryer, 0)), "Bun,BurgerCutletsReady");

    // The plate serves, and an empty plate gets a new bun.
    Plate(fryer, 0).OnTap.Fire(&Plate(fryer, 0));
    // Asserted right after the tap. The new bun checked next could otherwise be mistaken for a
    // plate that was never served.
    ASSERT_EQ(orders.served.size(), 1u);
    EXPECT_EQ(Names(Plate(fryer, 0)), "Bun");

    // Left on the heat the second patty burns; only throwing it away clears the pan.
    Step(400);
    // The 400 steps add about 6.7 s after the patty was ready, enough for it to burn.
    EXPECT_EQ(Names(Pan(fryer, 1)), "BurgerCutletsBurnt");
    Pan(fryer, 1).OnTap.Fire(&Pan(fryer, 1));
    EXPECT_EQ(Names(Pan(fryer, 1)), "BurgerCutletsBurnt");
    Pan(fryer, 1).TryThrowAway();
    EXPECT_TRUE(Pan(fryer, 1).IsEmpty());
}

TEST_F(MechanicsTest, ALockedMachineIsSwitchedOffAndListensToNothing) {
    auto& fryer = Fryer();
    // Closed before Init, since that is where the machine finds out whether it is unlocked.
    upgrades->SetUpgradeOpened("BurgerCutletsMachineUpgrade", false);
    fryer.Init(starter);
    EXPECT_FALSE(fryer.IsMachineUnlocked());
    EXPECT_FALSE(fryer.Object()->ActiveSelf());
    crate->OnTap.Fire(crate);
    EXPECT_TRUE(fryer.DozeredPlaces->FryPlaces.empty());  // its pans were never set up
    // Read through AllPlaces, as the Pan helper would index the empty FryPlaces.
    EXPECT_TRUE(fryer.DozeredPlaces->AllPlaces[0]->IsEmpty());
}

TEST_F(MechanicsTest, FillingAndMovingFollowTheMachinesFlags) {
    struct Case {
        std::string name;
        bool fillAll, tapFill;
        std::vector<int> filledBefore;  // pans holding raw food first
        int tapPan;                     // -1: tap the crate
        Strings pans;
        // Counts how often the crate gave out food, not how many pans were filled: filling two
        // pans at once still counts as one.
        int provided;
    };
    // In the third case pan 2 is full and pan 1 is tapped, yet the food lands in pan 0, the first
    // empty one. The last case does the same kind of tap with the flag off and must change
    // nothing.
    const std::vector<Case> cases{
        {"capacity 3 with two empty pans fills both and takes one food", true, false, {0}, -1,
         {"BurgerCutletsRaw", "BurgerCutletsRaw", "BurgerCutletsRaw"}, 1},
        {"one pan per tap without the flag", false, false, {}, -1, {"BurgerCutletsRaw", "", ""}, 1},
        {"a tap on an empty pan fills the first empty pan", false, true, {2}, 1,
         {"BurgerCutletsRaw", "", "BurgerCutletsRaw"}, 1},
        {"a tap on an empty pan does nothing without the flag", false, false, {}, 1, {"", "", ""}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fryer for each case. The earlier ones stay in the world, but the taps go to the
        // new crate and pans.
        auto& fryer = Fryer();
        fryer.FillAllDozeredPlaces = c.fillAll;
        fryer.DozeredTapFill = c.tapFill;
        fryer.Init(starter);
        // Puts raw food straight into the pan without going through the crate.
        for (int i : c.filledBefore) Pan(fryer, i).ReceiveFood(FoodModel("BurgerCutletsRaw"), false);
        // The counter belongs to the test and runs on across the cases, so it starts again just
        // before the tap.
        provided = 0;
        if (c.tapPan < 0)
            crate->OnTap.Fire(crate);
        else
            Pan(fryer, c.tapPan).OnTap.Fire(&Pan(fryer, c.tapPan));
        EXPECT_EQ((Strings{Names(Pan(fryer, 0)), Names(Pan(fryer, 1)), Names(Pan(fryer, 2))}), c.pans);
        EXPECT_EQ(provided, c.provided);
    }
}

TEST_F(MechanicsTest, ReadyFoodStaysWhenNoPlateTakesItAndAReplacementTakesTheFirstFittingFood) {
    auto& fryer = Fryer();
    fryer.Init(starter);
    // Init has already laid the buns, so these patties complete both dishes and leave no room for
    // another.
    for (int i = 0; i < 2; ++i) Plate(fryer, i).ReceiveFood(FoodModel("BurgerCutletsReady"), false);
    Pan(fryer, 0).ReceiveFood(FoodModel("BurgerCutletsReady"), false);
    Pan(fryer, 0).OnTap.Fire(&Pan(fryer, 0));
    EXPECT_EQ(Names(Pan(fryer, 0)), "BurgerCutletsReady");  // every plate is taken: it burns in time

    // A second machine with its own pan and plate, so the full plates above do not matter to it.
    auto& replacing = GetWorld().CreateObject("Replacing").AddComponent<ReadyFoodReplacementMechanic>();
    replacing.MachineName = MachineModel("BurgerCutletsMachine");
    auto& pan = MakeDozeredPlace("Pan");
    replacing.DozeredPlaces = MakeGroup<DozeredPlaceGroup>("ReplacingPans", {pan.Place()}).HandleAs<DozeredPlaceGroup>();
    replacing.ReadyPlaces = MakeGroup<PlaceGroup>("ReplacingPlates", {&MakePlace("Plate")}).HandleAs<PlaceGroup>();
    replacing.PlateFoodName = FoodModel("Bun");
    // The order is the order of trial: the fries are tried first and refused by the bun, then the
    // patty fits.
    replacing.ReadyFoodNames = {FoodModel("FriesReady"), FoodModel("BurgerCutletsReady")};  // fries fit no bun
    replacing.Init(starter);
    pan.Place()->ReceiveFood(FoodModel("FriesReady"), false);
    pan.Place()->OnTap.Fire(pan.Place());
    EXPECT_TRUE(pan.Place()->IsEmpty());
    // Fries were in the pan, but a patty is on the plate: the mechanic chose the food from its
    // list and not from the pan.
    EXPECT_EQ(Names(*replacing.ReadyPlaces->AllPlaces[0]), "Bun,BurgerCutletsReady");
}

TEST_F(MechanicsTest, AnAddingThatCanBurnStocksItsProviderUpToItsCapacityAndAlwaysLeavesTheMachine) {
    struct Case {
        size_t stock, expected;
    };
    upgrades->SetCurrentUpgradeLevel("BurgerCutletsMachineUpgrade", 1);  // 3 portions
    // From 2 only one portion of the batch still fits, at 3 none does, and from 0 all three do.
    // The stock ends at 3 each time.
    for (const Case c : {Case{2, 3}, Case{3, 3}, Case{0, 3}}) {
        SCOPED_TRACE(c.stock);
        auto& grill = MakeDozeredPlace("AddingGrill");
        auto& provider = MakeProvider("Addings");
        // The provider must not stock itself, or the starting number set on the next line would
        // not hold.
        provider.AutoFill = false;
        provider.FoodModels.assign(c.stock, FoodModel("BurgerCutletsReady"));
        auto& mechanic = GetWorld().CreateObject("AddingMachine").AddComponent<AddingCanBurnMechanic>();
        mechanic.MachineName = MachineModel("BurgerCutletsMachine");
        mechanic.RawFoodName = FoodModel("BurgerCutletsRaw");
        mechanic.DozeredPlace = grill.HandleAs<Dozered::Kitchen::BaseDozeredPlace>();
        mechanic.FoodProvider = provider.HandleAs<FoodProvider>();
        mechanic.Init(starter);
        grill.Place()->OnTap.Fire(grill.Place());  // starts it
        EXPECT_EQ(Names(*grill.Place()), "BurgerCutletsRaw");
        Step(155);
        // The second tap takes the cooked food off the grill, where the first one only started it.
        grill.Place()->OnTap.Fire(grill.Place());
        EXPECT_EQ(provider.FoodModels.size(), c.expected);
        // Holds for the full stock too: portions that do not fit are lost and do not block the
        // grill.
        EXPECT_TRUE(grill.Place()->IsEmpty());
    }
}

TEST_F(MechanicsTest, AnAutoDozeredMachineSpreadsItsBatchOverThePlatesOrDiscardsIt) {
    upgrades->SetCurrentUpgradeLevel("BurgerCutletsMachineUpgrade", 1);  // 3 portions, 2.5 s
    auto& oven = MakeDozeredPlace("Oven");
    auto& mechanic = GetWorld().CreateObject("Machine_Oven").AddComponent<AutoDozeredMechanic>();
    mechanic.MachineName = MachineModel("BurgerCutletsMachine");
    mechanic.RawFoodName = FoodModel("BurgerCutletsRaw");
    mechanic.PlateFoodName = FoodModel("Bun");
    mechanic.DozeredPlace = oven.HandleAs<Dozered::Kitchen::BaseDozeredPlace>();
    mechanic.ReadyPlaces = MakeGroup<PlaceGroup>("Plates", {&MakePlace("Plate_0"), &MakePlace("Plate_1")}).HandleAs<PlaceGroup>();
    mechanic.Init(starter);
    oven.Place()->OnTap.Fire(oven.Place());
    // No tap follows this wait, so the oven has to empty itself when the food is ready.
    Step(155);
    EXPECT_TRUE(oven.Place()->IsEmpty());
    // The batch is three portions for two plates, so each plate gets one and the third has nowhere
    // to go.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Names(*mechanic.ReadyPlaces->AllPlaces[static_cast<size_t>(i)]), "Bun,BurgerCutletsReady");

    // Every plate holds a dish: the next batch leaves the machine without reaching one.
    oven.Place()->OnTap.Fire(oven.Place());
    // At normal speed the batch starts even though the plates are full; room for it is only looked
    // for when it is done.
    EXPECT_FALSE(oven.Place()->IsEmpty());
    Step(155);
    EXPECT_TRUE(oven.Place()->IsEmpty());
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Names(*mechanic.ReadyPlaces->AllPlaces[static_cast<size_t>(i)]), "Bun,BurgerCutletsReady");
    // Without free plates and with instant dozered, a tap on the empty oven needs room.
    boosters->ActivateBooster(BoosterType::KitchenKnight, false);
    oven.Place()->OnTap.Fire(oven.Place());
    EXPECT_TRUE(oven.Place()->IsEmpty());
}

TEST_F(MechanicsTest, SelfFillingPlacesRefillOnceServed) {
    // Two portions allow both cups to be in use.
    upgrades->SetCurrentUpgradeLevel("SodaMachineUpgrade", 1);  // 2 portions, 1.5 s
    auto& first = MakeDozeredPlace("Cup_0", "SodaMachine");
    auto& second = MakeDozeredPlace("Cup_1", "SodaMachine");
    auto& mechanic = GetWorld().CreateObject("Machine_Soda").AddComponent<SeparatePlacesAutoCooker>();
    mechanic.MachineName = MachineModel("SodaMachine");
    mechanic.RawFoodName = FoodModel("SodaRaw");
    auto& cups = MakeGroup<DozeredPlaceGroup>("Cups", {first.Place(), second.Place()});
    mechanic.DozeredPlaces = cups.HandleAs<DozeredPlaceGroup>();
    mechanic.Init(starter);
    mechanic.PostInit(starter);
    // No tap has been fired: the cups are filled by the set-up alone.
    EXPECT_EQ(Names(*first.Place()), "SodaRaw");
    EXPECT_EQ(Names(*second.Place()), "SodaRaw");
    // 1.5 s are 90 steps, with five to spare.
    Step(95);
    // Taps the group and not a single cup, leaving the choice of cup to the machine.
    cups.OnPlaceGroupTap.Fire();
    ASSERT_EQ(orders.served.size(), 1u);
    EXPECT_EQ(Names(*first.Place()), "SodaRaw");
    // Still ready, so one tap serves one cup, and only the served cup is filled again.
    EXPECT_EQ(Names(*second.Place()), "SodaReady");
}

// Adds a board whose cut food goes into a provider, and a list of the board's events. The order of
// the entries matters, as instant cuts report their end before their start.
class CuttingTest : public MechanicsTest {
protected:
    // A board cutting in 2 s into a stock of one.
    AutoCuttingMechanic& Board() {
        auto& object = GetWorld().CreateObject("Machine_Board");
        auto& board = object.AddComponent<AutoCuttingMechanic>();
        listener = &object.AddComponent<Dozered::Kitchen::TapListener>();
        stock = &MakeProvider("Stock");
        // The stock must begin empty, so that any food found in it comes from a cut.
        stock->AutoFill = false;
        board.MachineName = MachineModel("SodaMachine");
        board.FoodProviderUpgrade = Dozered::Kitchen::Models::UpgradeModel("SodaMachineUpgrade");
        board.ReadyFoodName = FoodModel("Cheese");
        board.FoodProvider = stock->HandleAs<FoodProvider>();
        board.TapListener = listener->HandleAs<Dozered::Kitchen::TapListener>();
        board.ReadyPlaces = MakeGroup<PlaceGroup>("BoardPlates", {&MakePlace("BoardPlate")}).HandleAs<PlaceGroup>();
        board.Init(starter);
        // Emptied after Init and before subscribing, so the list holds only what the taps cause.
        cuts.clear();
        // The handlers are fields because they are used long after this function returns. They are
        // assigned before Subscribe, which would otherwise be given empty ones.
        onStarted = QF::Events::Action<>([this] { cuts.push_back("initialized"); });
        onFinished = QF::Events::Action<>([this] { cuts.push_back("finished"); });
        board.OnCutInitialized.Subscribe(this, onStarted);
        board.OnCutFinished.Subscribe(this, onFinished);
        return board;
    }
    // Taps through the listener with default event data, the way the board is wired to receive it.
    void Tap() { listener->OnTap.Fire(engine::input::PointerEventData{}); }

    Dozered::Kitchen::TapListener* listener = nullptr;
    FoodProvider* stock = nullptr;
    Strings cuts;
    QF::Events::Action<> onStarted, onFinished;
};

TEST_F(CuttingTest, TapsInsideTheCuttingTimeAreIgnoredAndACutOnAFullStockIsLost) {
    auto& board = Board();
    Tap();
    Step(30);  // 0.5 s
    Tap();
    // The tap after half a second left no second entry, so it was neither obeyed nor queued.
    EXPECT_EQ(cuts, (Strings{"initialized"}));
    EXPECT_FLOAT_EQ(board.CuttingTime, 2.0f);
    Step(89);  // 1.983 s
    Tap();
    EXPECT_EQ(cuts, (Strings{"initialized"}));
    // 30, 89 and 1 steps make 120, or 2.0 s since the first tap. Had the ignored taps restarted
    // the time, the next tap would be ignored as well.
    Step(1);  // 2.0 s after the accepted tap
    Tap();
    // Counted instead of comparing the whole list, so the test does not depend on whether the
    // first cut ends before or after the second begins.
    EXPECT_EQ(std::count(cuts.begin(), cuts.end(), "initialized"), 2);
    Step(125);
    EXPECT_EQ(std::count(cuts.begin(), cuts.end(), "finished"), 2);
    // The first cut filled the stock. The second one still reported its end, but its food was
    // dropped.
    EXPECT_EQ(stock->FoodModels.size(), 1u);  // the stock of one was full for the second cut
}

TEST_F(CuttingTest, CutsRunThroughTheGamesPauseAndInstantCutsFinishBeforeTheyStart) {
    Board();
    auto& pause = Dozered::Core::State::GameState::Instance()->Require<::Dozered::Core::Controller::PauseController>();
    // The test itself is the key to the pause, and the same key lifts it below.
    pause.PauseBy(this);
    Tap();
    // 125 steps are about 2.08 s, just over the cutting time.
    Step(125);
    EXPECT_EQ(cuts, (Strings{"initialized", "finished"}));
    EXPECT_EQ(stock->FoodModels.size(), 1u);
    pause.UnpauseBy(this);

    // Makes room again, as the stock of one was filled by the first cut.
    stock->FoodModels.clear();
    boosters->ActivateBooster(BoosterType::KitchenKnight, false);
    cuts.clear();
    Tap();
    // No step lies between the tap and this check, so the whole cut runs inside the tap.
    EXPECT_EQ(cuts, (Strings{"finished", "initialized"}));
    EXPECT_EQ(stock->FoodModels.size(), 1u);
}

TEST_F(CuttingTest, ADelayedCutDiesWithItsBoard) {
    auto& board = Board();
    Tap();
    EXPECT_TRUE(board.IsCutPending());
    // The listener sits on the same object and goes with it, so Tap must not be used from here on.
    // The stock is an object of its own and can still be read.
    GetWorld().Destroy(*board.Object());
    // Three seconds, well past the moment when the cut would have ended.
    Step(180);
    EXPECT_EQ(cuts, (Strings{"initialized"}));
    EXPECT_TRUE(stock->FoodModels.empty());
}

TEST_F(CuttingTest, ABoardWithoutAnUpgradeLevelNeverCuts) {
    // Done before the board is built, so that its Init finds no upgrade level for the machine.
    Resolver().UnregSceneScopedManagers(this);
    auto& board = Board();
    EXPECT_FALSE(board.IsMachineUnlocked());
    // Called directly, past the listener, to show that the board itself refuses and is not merely
    // deaf to taps.
    board.OnTapReached();
    Step(180);
    EXPECT_TRUE(cuts.empty());
    EXPECT_TRUE(stock->FoodModels.empty());
}

}  // namespace
