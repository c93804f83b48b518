/*
 * Plays dish tutorials inside a simulated kitchen: taps, frames and fired events go in, and the
 * tutorial's step index, the cooking timers' speeds and the stored shown flags are checked. A test
 * marks a competing tutorial as shown, starts the kitchen, takes a handler from the manager or
 * creates one, and, where the kitchen was changed, gives it settings and fires the initialisation
 * event again. Steps count from 0, and -1 means that no step is running. The pizza tests also edit
 * the shared balance before the kitchen starts and take their additions out again afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/model/KitchenConfig.h"
#include "progress/controller/KitchenController.h"
#include "core/events/LevelEvents.h"
#include "core/events/SettingsEvents.h"
#include "kitchen/play/dozered/BaseDozeredPlace.h"
#include "kitchen/play/dozered/DozeredPlaceGroup.h"
#include "kitchen/play/mechanics/OrderedMechanics.h"
#include "kitchen/play/visitors/VisitorsManager.h"
#include "kitchen/play/place/FoodProvider.h"
#include "kitchen/play/place/PlaceGroup.h"
#include "tests/kitchen/tutorial/KitchenTutorialFixture.h"
#include "config/model/TutorialsConfig.h"
#include "core/events/SceneEvents.h"
#include "game/starter/KitchenStarter.h"
#include "kitchen/play/mechanics/AutoMechanics.h"
#include "kitchen/play/visitors/VisitorOrderController.h"
#include "tests/support/TutorialTestSupport.h"
#include "tutorial/controller/TutorialsController.h"
#include "tutorial/manager/TutorialsManager.h"
#include "tutorial/view/TutorialView.h"
#include "tutorial/scripted/AdditionTutorialHandlers.h"
#include "tutorial/scripted/DishTutorialHandlers.h"

namespace {

using Dozered::Kitchen::FoodProvider;
using Dozered::Kitchen::Mechanics::AutoDozeredMechanic;
using Dozered::Tutorial::Handler::BaseTutorialHandler;
using Dozered::Tutorial::Handler::Implementation::BurgerOnlyTutorialHandler;
using Dozered::Tutorial::Handler::Implementation::InstantDozeredSpeed;
using kitchentutorialtest::BaseDozeredPlace;
using kitchentutorialtest::BaseDozeredTutorialHandler;
using kitchentutorialtest::FoodPlace;
using kitchentutorialtest::TutorialsController;
namespace Events = Dozered::Events;

// The burger kitchen's dish tutorials, each on the level that hosts it.
class DishTutorialsTest : public kitchentutorialtest::KitchenTutorialFixture {
protected:
    // The first level without its first-play tutorial: shown before.
    void StartWithoutFirstPlay() {
        // This has to come before the kitchen starts, otherwise the first-play tutorial would open
        // and the check for -1 below would fail.
        State().Require<TutorialsController>().CompleteTutorial("BurgerFirstPlay", "BurgerPicnicParty");
        StartKitchen();
        ASSERT_EQ(handler->CurrentStepIndex(), -1);
    }
    // The handler given settings of `steps` steps as the manager gives them, and
    // the kitchen's end of initialisation.
    void Stage(BaseTutorialHandler& tutorial, int steps) {
        // The settings go in before the event, so the handler already has its steps when the
        // kitchen reports that it is initialised.
        tutorial.Init(tutorialsupport::StepSettings(tutorial.TutorialName(), steps), Info(tutorial));
        KitchenInitialised();
    }
    // Name and restaurant together identify a tutorial. The same pair is used to initialise a
    // handler and later to ask whether it was shown, so both must come from the handler itself.
    static Dozered::Core::Config::TutorialInfo Info(const BaseTutorialHandler& tutorial) {
        Dozered::Core::Config::TutorialInfo info;
        info.Name = tutorial.TutorialName();
        info.Restaurant = tutorial.Restaurant();
        return info;
    }
    // The kitchen's food source of that food.
    FoodProvider* Source(const std::string& food) {
        // The first provider with an equal name wins. An unknown food gives null, which callers
        // have to check before they tap it.
        for (auto* provider : GetWorld().FindObjectsOfType<FoodProvider>())
            if (provider->FoodName == food) return provider;
        return nullptr;
    }
    // A missing place, a missing timer and an idle timer all give -1. A result of 1.0 therefore
    // proves that something is cooking at normal speed, not merely that nothing was sped up.
    static float SpeedOf(const BaseDozeredPlace* place) {
        return place && place->Timer() && place->Timer()->IsActive() ? place->Timer()->SpeedMultiplier() : -1.0f;
    }
    // Gives null while the machine is locked, so the level must be set before the kitchen starts
    // and the result checked before use.
    AutoDozeredMechanic* Fryer() { return BaseDozeredTutorialHandler::FindUnlockedMechanic<AutoDozeredMechanic>("FryerMachine"); }

    // The world's object holds the components, so the returned reference is borrowed and not to be
    // freed. With dozered set, the same object also gets a cooking component, added after the food
    // place is initialised; without it the place can only hold food.
    FoodPlace& MakePlace(const std::string& name, bool dozered) {
        auto& object = GetWorld().CreateObject(name);
        auto& place = object.AddComponent<FoodPlace>();
        place.Init(Starter());
        if (dozered) object.AddComponent<Dozered::Kitchen::DefaultDozeredPlace>().Init(Starter());
        return place;
    }
    // Works for both group types because each has AllPlaces and UseAllPlaces. The places keep the
    // order of the list, so the first one passed is the first one of the group.
    template <class Group>
    Group& MakeGroup(const std::string& name, const std::vector<FoodPlace*>& places) {
        auto& group = GetWorld().CreateObject(name).AddComponent<Group>();
        for (auto* place : places) group.AllPlaces.push_back(place->template HandleAs<FoodPlace>());
        group.UseAllPlaces = true;
        return group;
    }
    kitchentutorialtest::KitchenStarter& Starter() { return *GetWorld().FindObjectOfType<kitchentutorialtest::KitchenStarter>(); }
    // The kitchen's end of initialisation once more: the staged machines are there now.
    static void KitchenInitialised() {
        // The event is global: it reaches whatever is subscribed, not just the handler being
        // staged.
        QF::Events::EventManager::Fire(Events::SceneInitializedPost{"Kitchen_BurgerPicnicParty", Dozered::Core::Common::SceneType::Kitchen});
    }
};

// With four steps the index runs 0, 1, 2, 3 and then -1: a cutlet goes on the pan, it fries, the
// ready cutlet is tapped, and the plate is tapped.
TEST_F(DishTutorialsTest, BurgerOnlyTeachesTheBurgerInFourStepsAndSpeedsUpOnlyTheFirstPan) {
    StartWithoutFirstPlay();
    // The cast gives null both when no such handler is found and when it has another type, so one
    // assertion covers both cases.
    auto* burger = dynamic_cast<BurgerOnlyTutorialHandler*>(manager->HandlersBox()->FindHandler("BurgerOnly", "BurgerPicnicParty"));
    ASSERT_NE(burger, nullptr);
    Stage(*burger, 4);
    // Limits are counted in frames at 60 a second: 60 * 30 is 1800 frames, or half a minute for
    // the visitor to arrive.
    ASSERT_TRUE(RunUntil([&] { return burger->CurrentStepIndex() == 0; }, 60 * 30));
    const auto seats = BaseDozeredTutorialHandler::FindVisitorOrderControllers();
    EXPECT_EQ(burger->GetCustomerWithOrder("BurgerAlias00"), seats[0]);
    EXPECT_EQ(burger->GetCustomerWithOrder("SodaAlias"), seats[1]);

    // Two cutlets: only the first pan races.
    const auto& pans = frying->DozeredPlaces->FryPlaces;
    // Both pans[0] and pans[1] are read below, so fewer than two pans must end the test here.
    ASSERT_GE(pans.size(), 2u);
    CookOneCutlet();
    ASSERT_EQ(burger->CurrentStepIndex(), 1);
    // The first pan is still taken, so this cutlet lands on the second one.
    CookOneCutlet();
    EXPECT_EQ(SpeedOf(pans[0]), InstantDozeredSpeed);
    // Exactly 1.0 matters here: -1 would mean that the second cutlet never started to cook.
    EXPECT_EQ(SpeedOf(pans[1]), 1.0f);
    ASSERT_TRUE(RunUntil([&] { return burger->CurrentStepIndex() == 2; }, 60 * 5));
    EXPECT_TRUE(burger->HoldsDozeredTimer(pans[0])) << "the ready cutlet waits without burning";
    // The timer is still active at normal speed, so it is the hold that keeps this cutlet from
    // burning, not a lowered speed as in the pizza tutorial.
    EXPECT_EQ(SpeedOf(pans[0]), 1.0f);

    // Firing the tap runs its listeners at once, so the next step can be checked without letting a
    // frame pass.
    pans[0]->Place()->OnTap.Fire(pans[0]->Place());
    ASSERT_EQ(burger->CurrentStepIndex(), 3) << "the plate and the burger's visitor";
    FoodPlace* plate = frying->ReadyPlaces->AvailablePlaces().front();
    plate->OnTap.Fire(plate);
    EXPECT_EQ(burger->CurrentStepIndex(), -1) << "served: the soda visitor is served freely";
    EXPECT_TRUE(State().Require<TutorialsController>().IsShownTutorial(Info(*burger)));
    EXPECT_FALSE(manager->IsActiveTutorial());
    // Completion must release the hold, or the pan would stay held in the rest of the level.
    EXPECT_FALSE(burger->HoldsDozeredTimer(pans[0]));
}

// The fryer's tutorial as the configuration runs it: the seventh level, once the
// first-play tutorial was shown, on the kitchen's fryer, which cooks by itself.
TEST_F(DishTutorialsTest, FrenchFriesShowsTheFryerUntilItStartsThenUntilTheFriesAreOnAPlate) {
    // The level index counts from zero, so 6 is the seventh level.
    AtLevel(6);
    State().Require<TutorialsController>().CompleteTutorial("BurgerFirstPlay", "BurgerPicnicParty");
    StartKitchen();
    // This handler is not staged: starting the kitchen has to be enough for the manager to bring
    // it to step 0 with its configured settings.
    auto* fries = dynamic_cast<BaseDozeredTutorialHandler*>(manager->HandlersBox()->FindHandler("FrenchFries", "BurgerPicnicParty"));
    ASSERT_NE(fries, nullptr);
    AutoDozeredMechanic* fryer = Fryer();
    ASSERT_NE(fryer, nullptr) << "the fryer opens at the sixth level";
    ASSERT_EQ(fryer->ReadyPlaces->AvailablePlaces().size(), 2u) << "its two trays";
    ASSERT_TRUE(RunUntil([&] { return fries->CurrentStepIndex() == 0; }, 60 * 30)) << "once its visitor sat down";
    // Together with the last check of this test this shows the change: the tray is empty when the
    // tutorial opens and filled when it ends.
    EXPECT_TRUE(fryer->ReadyPlaces->AvailablePlaces().front()->IsEmpty()) << "the first tray is cleared";
    EXPECT_EQ(fries->GetCustomerWithOrder("FriesAlias"), BaseDozeredTutorialHandler::FindVisitorOrderControllers().front());
    EXPECT_EQ(handler->CurrentStepIndex(), -1) << "the first-play tutorial was shown before";

    BaseDozeredPlace* basket = fryer->DozeredPlace.Get();
    basket->Place()->OnTap.Fire(basket->Place());
    ASSERT_EQ(fries->CurrentStepIndex(), 1) << "the fries are in";
    EXPECT_EQ(SpeedOf(basket), InstantDozeredSpeed);
    // The last step needs no tap. It ends by itself when the fryer has moved the fries out of the
    // basket onto a tray.
    ASSERT_TRUE(RunUntil([&] { return fries->CurrentStepIndex() == -1; }, 60 * 5)) << "fried at once and laid on a plate";
    EXPECT_TRUE(State().Require<TutorialsController>().IsShownTutorial("FrenchFries", "BurgerPicnicParty"));
    EXPECT_FALSE(fryer->ReadyPlaces->AvailablePlaces().front()->IsEmpty());
}

// A machine that cooks by itself with two add-ons taught in turn.
class FriesWithToppings final : public Dozered::Tutorial::Handler::Implementation::BaseAutoDozeredAdditionTutorialHandler {
public:
    std::string TutorialName() const override { return "FriesWithToppings"; }
    std::string Restaurant() const override { return "BurgerPicnicParty"; }
    std::vector<std::string> ReadyFoodsOnPlace() const override { return {}; }
    std::string Machine() const override { return "FryerMachine"; }
    // The middle name has no food source and must be skipped without using up a step. Three names
    // thus give two add-on steps: cheese at index 1 and bun at index 2, after the cooking at index
    // 0.
    std::vector<std::string> AddonsFoodProviderNames() const override { return {"Cheese", "NoSuchFood", "Bun"}; }
    std::string NeededDishOrderAlias() const override { return "FriesAlias"; }
    // Without a step for handing over the order, the last add-on completes the tutorial.
    bool EnableGiveOrderStep() const override { return false; }
};

TEST_F(DishTutorialsTest, AnAutoCookerAdditionWaitsThreeTimesFasterThenTeachesEachAddonInTurn) {
    AtLevel(6);
    // The level's own fryer tutorial would otherwise open on this same fryer and compete with the
    // staged one.
    State().Require<TutorialsController>().CompleteTutorial("FrenchFries", "BurgerPicnicParty");
    StartKitchen();
    AutoDozeredMechanic* fryer = Fryer();
    ASSERT_NE(fryer, nullptr);
    FoodProvider* cheese = Source("Cheese");
    FoodProvider* bun = Source("Bun");
    ASSERT_TRUE(cheese && bun);
    // The add-ons are tied to the kitchen's own food sources, so tapping those sources is what the
    // tutorial reacts to. They are in place before the handler is staged.
    fryer->Addings = {{Dozered::Kitchen::Models::FoodModel("Cheese"), {}, cheese->HandleAs<FoodProvider>()},
                      {Dozered::Kitchen::Models::FoodModel("Bun"), {}, bun->HandleAs<FoodProvider>()}};
    // A local handler which the manager does not own; Stage does the set-up that the manager would
    // do.
    FriesWithToppings tutorial;
    Stage(tutorial, 3);
    ASSERT_TRUE(RunUntil([&] { return tutorial.CurrentStepIndex() == 0; }, 60 * 30));

    // The fryer at three times its speed: four seconds of cooking in well under two.
    BaseDozeredPlace* basket = fryer->DozeredPlace.Get();
    basket->Place()->OnTap.Fire(basket->Place());
    Step(2);
    EXPECT_EQ(SpeedOf(basket), FriesWithToppings::WaitStepSpeed);
    int frames = 0;
    // The increment is never zero, so it just counts the calls and the step check after it decides
    // the result.
    ASSERT_TRUE(RunUntil([&] { return ++frames && tutorial.CurrentStepIndex() == 1; }, 60 * 3));
    // Four seconds at triple speed take about 1.3 seconds, or 80 frames, which is below 120. At
    // normal speed it would be 240 frames, past even the 180 allowed above.
    EXPECT_LT(frames, 60 * 2);

    // The wrong add-on does nothing; the right ones move on, the last completes.
    bun->OnTap.Fire(bun);
    EXPECT_EQ(tutorial.CurrentStepIndex(), 1);
    cheese->OnTap.Fire(cheese);
    ASSERT_EQ(tutorial.CurrentStepIndex(), 2);
    // An add-on that was already taught counts as a wrong one: the tutorial now waits for the bun
    // and stays at step 2.
    cheese->OnTap.Fire(cheese);
    EXPECT_EQ(tutorial.CurrentStepIndex(), 2);
    bun->OnTap.Fire(bun);
    EXPECT_EQ(tutorial.CurrentStepIndex(), -1);
    EXPECT_TRUE(State().Require<TutorialsController>().IsShownTutorial(Info(tutorial)));
    EXPECT_EQ(SpeedOf(basket), -1.0f) << "nothing cooking, nothing sped up";
    // Undone: the taps lead nowhere now.
    cheese->OnTap.Fire(cheese);
    EXPECT_EQ(tutorial.CurrentStepIndex(), -1);
}

// The pizza tutorial on a kitchen that gains a pizza oven: the burger kitchen's
// balance learns the oven, the raw cheese and the pizza order, and its cutlets
// stand in for the dough (raw, baked, burnt on the oven's own timers).
class PizzaTutorialTest : public DishTutorialsTest {
protected:
    // Must run before the kitchen starts, because the kitchen reads this balance. The entries go
    // into the shared object itself and not into a copy, which is why TearDown has to remove them.
    void AddThePizzaToTheBalance() {
        // The balance the kitchen reads.
        ASSERT_TRUE(State().Require<Dozered::Core::Controller::KitchenController>().TryGetKitchenConfig(level, staged) && staged);
        auto& balance = *staged;
        Dozered::Core::Config::MachineInfo oven;
        oven.Name = "PizzaOven";
        // Borrows an upgrade that the burger kitchen already has, so the oven counts as unlocked
        // without an upgrade of its own.
        oven.Upgrade = "BurgerCutletsMachineUpgrade";
        balance.Machines.push_back(oven);
        Dozered::Core::Config::FoodInfo cheese;
        cheese.Name = "CheeseRaw";
        cheese.Upgrade = "Bun";
        cheese.IsAddon = true;
        balance.Foods.push_back(cheese);
        Dozered::Core::Config::AliasInfo pizza;
        pizza.Name = "PizzaAlias00";
        pizza.Foods.resize(1);
        // The order asks for what the oven really produces: a raw cutlet put in comes out as
        // BurgerCutletsReady, and that satisfies the pizza's visitor.
        pizza.Foods[0].Name = "BurgerCutletsReady";
        balance.Aliases.push_back(pizza);
    }
    // The oven with one raw place, two oven places and the raw cheese's source.
    void BuildTheOven() {
        // Needs a started kitchen, as the places and the machine are initialised with its starter.
        // The machine's name must equal the one added to the balance.
        auto& machine = GetWorld().CreateObject("Machine_PizzaOven").AddComponent<Dozered::Kitchen::Mechanics::AddThenFryMechanic>();
        machine.MachineName = Dozered::Kitchen::Models::MachineModel("PizzaOven");
        machine.RawPlaces = MakeGroup<Dozered::Kitchen::PlaceGroup>("RawPlaces", {&MakePlace("Raw_0", false)}).HandleAs<Dozered::Kitchen::PlaceGroup>();
        machine.DozeredPlaces = MakeGroup<Dozered::Kitchen::DozeredPlaceGroup>("Ovens", {&MakePlace("Oven_0", true), &MakePlace("Oven_1", true)})
                                    .HandleAs<Dozered::Kitchen::DozeredPlaceGroup>();
        // Both groups are assigned before this call, so the machine finds its places when it
        // initialises.
        machine.Init(Starter());
        ASSERT_TRUE(machine.IsMachineUnlocked());
        cheese = &GetWorld().CreateObject("FoodSource_CheeseRaw").AddComponent<FoodProvider>();
        cheese->Setup("CheeseRaw", "Bun");
        // Listed after the machine's set-up: its taps only lead the tutorial.
        machine.Addings = {{Dozered::Kitchen::Models::FoodModel("CheeseRaw"), {}, cheese->HandleAs<FoodProvider>()}};
        oven = &machine;
    }
    // Valid only after BuildTheOven has succeeded; until then the oven pointer is null.
    BaseDozeredPlace* FirstOven() { return oven->DozeredPlaces->FryPlaces.front(); }
    BaseDozeredPlace* SecondOven() { return oven->DozeredPlaces->FryPlaces.at(1); }
    // Puts the raw food straight into an oven place, past the raw place. Null stands for the first
    // oven because a default argument cannot call a non-static member function.
    void Bake(BaseDozeredPlace* place = nullptr) {
        (place ? place : FirstOven())->Place()->ReceiveFoods({Dozered::Kitchen::Models::FoodModel("BurgerCutletsRaw")}, false);
    }
    // The tutorial on its oven, taken through the cheese to the first pizza in the oven (step 2).
    void BakeTheFirstPizza() {
        // The order is fixed: the balance before the kitchen that reads it, the kitchen before the
        // oven built in its world, and the oven before Stage, whose event lets the handler find
        // it.
        AddThePizzaToTheBalance();
        StartWithoutFirstPlay();
        BuildTheOven();
        // The tutorial belongs to another restaurant, so it is looked up under that name although
        // it plays in the burger kitchen.
        pizza = dynamic_cast<BaseDozeredTutorialHandler*>(manager->HandlersBox()->FindHandler("Pizza", "Bellissimo"));
        ASSERT_NE(pizza, nullptr);
        // The four steps are the cheese (0), the raw pizza (1), the first pizza in the oven (2)
        // and the waiting pizza (3).
        Stage(*pizza, 4);
        ASSERT_TRUE(RunUntil([&] { return pizza->CurrentStepIndex() == 0; }, 60 * 30)) << "the cheese, once its visitor sat down";
        auto* visitor = pizza->GetCustomerWithOrder("PizzaAlias00");
        ASSERT_NE(visitor, nullptr);
        // A visitor can be found before it has a timer, so wait for the timer too before going on.
        ASSERT_TRUE(RunUntil([&] { return visitor->Timer() != nullptr; }, 60 * 10));

        cheese->OnTap.Fire(cheese);
        ASSERT_EQ(pizza->CurrentStepIndex(), 1) << "the raw pizza";
        Bake();
        ASSERT_EQ(pizza->CurrentStepIndex(), 2) << "in the oven";
    }
    void SetUp() override {
        DishTutorialsTest::SetUp();
        QF::Events::EventManager::Subscribe<Events::ResumeGameplayBetweenTutorialSteps>(this, onResume);
    }
    void TearDown() override {
        // The balance may outlive the test: it loses what the test gave it.
        if (staged) {
            std::erase_if(staged->Machines, [](const auto& m) { return m.Name == "PizzaOven"; });
            std::erase_if(staged->Foods, [](const auto& f) { return f.Name == "CheeseRaw"; });
            std::erase_if(staged->Aliases, [](const auto& a) { return a.Name == "PizzaAlias00"; });
        }
        // The query may hold a reference to a local variable of the finished test, so it is
        // replaced before anything can call it again.
        if (auto visitors = Dozered::Core::State::GameState::TryGetManager<Dozered::Manager::VisitorsManager>(false))
            visitors->SetReadyFoodOrdersQuery({});
        // Comes before the base tear-down, so that no late event reaches a callback that writes
        // into this object.
        QF::Events::EventManager::Unsubscribe<Events::ResumeGameplayBetweenTutorialSteps>(onResume);
        DishTutorialsTest::TearDown();
    }

    // Shared ownership keeps the edited balance alive until TearDown has restored it.
    std::shared_ptr<Dozered::Core::Config::KitchenBalance> staged;
    // The oven, the cheese and the pizza handler are borrowed pointers; the fixture does not
    // delete them.
    Dozered::Kitchen::Mechanics::AddThenFryMechanic* oven = nullptr;
    FoodProvider* cheese = nullptr;
    BaseDozeredTutorialHandler* pizza = nullptr;
    // Logs each resume event in order: true when the level runs on, false when it is halted again
    // for the tutorial.
    std::vector<bool> resumed;
    // Kept as a member because the same object must be passed to both Subscribe and Unsubscribe.
    QF::Events::Action<Events::ResumeGameplayBetweenTutorialSteps> onResume{
        [this](const Events::ResumeGameplayBetweenTutorialSteps& e) { resumed.push_back(e.IsTutorialContinued); }};
};

// The first oven's speed tells the story: instant for the first pizza, held once it is baked,
// normal for the second while it bakes, then held again.
TEST_F(PizzaTutorialTest, TheFirstPizzaBakesAtOnceTheLevelRunsOnAndTheLastStepWaitsForAVisitorWhoWantsTheWaitingPizza) {
    using Dozered::Tutorial::Handler::Implementation::HeldDozeredSpeed;
    using Dozered::Tutorial::Handler::Implementation::InstantPizzaSpeed;
    // A fatal assertion inside a helper leaves just that helper. This wrapper ends the test as
    // well, before it uses an oven or handler that was not set up.
    ASSERT_NO_FATAL_FAILURE(BakeTheFirstPizza());
    EXPECT_EQ(SpeedOf(FirstOven()), InstantPizzaSpeed);
    ASSERT_TRUE(RunUntil([&] { return FirstOven()->IsOverdozered(); }, 60 * 2)) << "baked at once";
    EXPECT_EQ(SpeedOf(FirstOven()), HeldDozeredSpeed) << "the baked pizza all but stops: it does not burn";
    EXPECT_TRUE(pizza->HoldsDozeredTimer(FirstOven()));
    Step(60 * 10);
    EXPECT_FALSE(FirstOven()->Place()->ContainsBurnt());
    EXPECT_TRUE(resumed.empty());

    // Served: the overlay goes, the level runs on, the step stays open.
    FirstOven()->Place()->OnTap.Fire(FirstOven()->Place());
    ASSERT_TRUE(FirstOven()->Place()->IsEmpty()) << "the visitor took it";
    EXPECT_EQ(resumed, std::vector<bool>{true});
    EXPECT_EQ(pizza->CurrentStepIndex(), 2);
    // The open step does not mean that the overlay is visible: during free play the index stays at
    // 2 while the view is hidden.
    EXPECT_FALSE(manager->TutorialView()->IsActive());
    EXPECT_FALSE(pizza->HoldsDozeredTimer(FirstOven()));

    // The second pizza bakes at normal speed and waits, held, for someone who wants it.
    Bake();
    EXPECT_EQ(SpeedOf(FirstOven()), 1.0f);
    ASSERT_TRUE(RunUntil([&] { return FirstOven()->IsOverdozered(); }, 60 * 6));
    EXPECT_EQ(SpeedOf(FirstOven()), HeldDozeredSpeed);
    EXPECT_EQ(resumed, (std::vector<bool>{true, false}));
    EXPECT_EQ(pizza->CurrentStepIndex(), 2) << "nobody seated wants a pizza";
    QF::Events::EventManager::Fire(Events::LevelOrdersAmountChanged{3});
    EXPECT_EQ(pizza->CurrentStepIndex(), 2);

    // A visitor who wants it: the next change of the orders left opens the last step.
    auto visitors = Dozered::Core::State::GameState::TryGetManager<Dozered::Manager::VisitorsManager>(false);
    ASSERT_TRUE(visitors);
    std::vector<std::string> asked;
    // The returned number is how many visitors want one of the ready foods: 1 lets the last step
    // open, 0 keeps it closed. The foods asked about are recorded for the check below.
    visitors->SetReadyFoodOrdersQuery([&](const std::vector<Dozered::Kitchen::Models::FoodModel>& ready) {
        for (const auto& food : ready) asked.push_back(food.ToString());
        return 1;
    });
    QF::Events::EventManager::Fire(Events::LevelOrdersAmountChanged{2});
    ASSERT_EQ(pizza->CurrentStepIndex(), 3) << "the waiting pizza";
    // A single entry proves that the query ran once and was given just the baked pizza.
    EXPECT_EQ(asked, std::vector<std::string>{"BurgerCutletsReady"});
    EXPECT_TRUE(manager->TutorialView()->IsActive());

    // Emptying the place is what ends the last step, whoever takes the pizza.
    FirstOven()->Place()->FreePlace(true);
    EXPECT_EQ(pizza->CurrentStepIndex(), -1);
    EXPECT_EQ(resumed, (std::vector<bool>{true, false, true})) << "the emptying lets the level run on first";
    EXPECT_FALSE(manager->IsActiveTutorial());
    EXPECT_FALSE(pizza->HoldsDozeredTimer(FirstOven()));
    // Undone: a third pizza bakes at normal speed, and nothing listens any more.
    Bake();
    EXPECT_EQ(SpeedOf(FirstOven()), 1.0f);
    cheese->OnTap.Fire(cheese);
    QF::Events::EventManager::Fire(Events::LevelOrdersAmountChanged{1});
    EXPECT_EQ(pizza->CurrentStepIndex(), -1);
    // The third pizza, the tap and the event have added nothing to the three earlier entries.
    EXPECT_EQ(resumed.size(), 3u);
}

// Free play between the delivered first pizza and the last step: only the
// first pizza ready after each delivery is held; another burns as usual.
TEST_F(PizzaTutorialTest, InFreePlayOnlyThePizzaFirstReadyAfterEachDeliveryIsHeld) {
    ASSERT_NO_FATAL_FAILURE(BakeTheFirstPizza());
    ASSERT_TRUE(RunUntil([&] { return FirstOven()->IsOverdozered(); }, 60 * 2));
    FirstOven()->Place()->OnTap.Fire(FirstOven()->Place());
    ASSERT_TRUE(FirstOven()->Place()->IsEmpty()) << "the first pizza served";
    // Nobody seated wants a pizza now: the last step stays closed throughout.
    auto visitors = Dozered::Core::State::GameState::TryGetManager<Dozered::Manager::VisitorsManager>(false);
    ASSERT_TRUE(visitors);
    // Zero keeps the last step closed, so the test stays in free play for its whole length.
    visitors->SetReadyFoodOrdersQuery([](const std::vector<Dozered::Kitchen::Models::FoodModel>&) { return 0; });

    Bake(FirstOven());
    ASSERT_TRUE(RunUntil([&] { return FirstOven()->IsOverdozered(); }, 60 * 6));
    EXPECT_TRUE(pizza->HoldsDozeredTimer(FirstOven())) << "the first ready after the delivery";
    // The first oven still holds its waiting pizza, so this one becomes ready while the hold is
    // already taken.
    Bake(SecondOven());
    ASSERT_TRUE(RunUntil([&] { return SecondOven()->IsOverdozered(); }, 60 * 6));
    EXPECT_FALSE(pizza->HoldsDozeredTimer(SecondOven()));
    ASSERT_TRUE(RunUntil([&] { return SecondOven()->Place()->ContainsBurnt(); }, 60 * 30)) << "burnt as usual";
    EXPECT_FALSE(FirstOven()->Place()->ContainsBurnt()) << "the held one waits";

    // Thrown away, the burnt pizza empties its oven place: the level runs on, and the next ready pizza is held.
    SecondOven()->Place()->FreePlace(true);
    // The first pizza loses its hold although it is still in the oven: emptying the other place
    // counts as a delivery too, which frees the hold for the next pizza to become ready.
    EXPECT_FALSE(pizza->HoldsDozeredTimer(FirstOven()));
    Bake(SecondOven());
    ASSERT_TRUE(RunUntil([&] { return SecondOven()->IsOverdozered(); }, 60 * 6));
    EXPECT_TRUE(pizza->HoldsDozeredTimer(SecondOven()));
    // Twenty seconds, or 1200 frames, pass without the held pizza burning.
    Step(60 * 20);
    EXPECT_FALSE(SecondOven()->Place()->ContainsBurnt());
    EXPECT_EQ(pizza->CurrentStepIndex(), 2);
}

}  // namespace
