/*
 * Plays the built-in tutorials of three restaurants by firing tap events on boards, food providers
 * and machine places, then checks the step index, the food names and the recorded completion. A
 * subclass sets restaurantName in its constructor, and a test body calls StartKitchen before it
 * looks up any handler or mechanic, since those lookups need the running kitchen. From there a
 * test alternates taps with Step or RunUntil, which let the simulation move on between them. A
 * step index of -1 means that no step of that tutorial is running, which holds before the first
 * step as well as after the last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kitchen/play/dozered/BaseDozeredPlace.h"
#include "kitchen/play/mechanics/AutoMechanics.h"
#include "kitchen/play/mechanics/OrderedMechanics.h"
#include "kitchen/play/place/FoodProvider.h"
#include "kitchen/play/place/PlaceGroup.h"
#include "tests/kitchen/tutorial/KitchenTutorialFixture.h"
#include "core/state/GameState.h"
#include "tutorial/controller/TutorialsController.h"
#include "tutorial/manager/TutorialsManager.h"
#include "tutorial/view/TutorialView.h"
#include "tutorial/scripted/AdditionTutorialHandlers.h"
#include "tutorial/scripted/DishTutorialHandlers.h"

// The pizzeria's, the sushi bar's and the pancake house's levels on their built-in kitchens:
// their tutorials run on the machines the kitchens are built with, taken
// through by the taps the overlay lets through.
namespace {

using Dozered::Kitchen::FoodProvider;
using Dozered::Kitchen::Mechanics::AddThenFryMechanic;
using Dozered::Kitchen::Mechanics::AutoDozeredMechanic;
using Dozered::Kitchen::Mechanics::DefaultFryingMechanic;
using kitchentutorialtest::BaseDozeredPlace;
using kitchentutorialtest::BaseDozeredTutorialHandler;
using kitchentutorialtest::FoodPlace;
using kitchentutorialtest::TutorialsController;

// A template because boards and food providers are different types that both have an OnTap event
// taking a pointer to the object itself.
template <class Place>
void Tap(Place* place) {
    // A fatal assertion leaves only this helper, so after a null place the calling test still goes
    // on with its next line.
    ASSERT_NE(place, nullptr);
    place->OnTap.Fire(place);
}

// Holds the lookups that the restaurants share; the subclasses differ only in the name they set.
class RestaurantTutorialsTest : public kitchentutorialtest::KitchenTutorialFixture {
protected:
    // The cast gives null both when no handler is found under this name and restaurant and when
    // the one found has another type, so the tests assert the result before using it.
    BaseDozeredTutorialHandler* Tutorial(const std::string& name) {
        return dynamic_cast<BaseDozeredTutorialHandler*>(manager->HandlersBox()->FindHandler(name, restaurantName));
    }
    // A missing place, a missing timer and a stopped timer all give -1 in place of a multiplier.
    // Callers can compare the result without a null check, but they must read it while the machine
    // is still cooking.
    static float SpeedOf(const BaseDozeredPlace* place) {
        return place && place->Timer() && place->Timer()->IsActive() ? place->Timer()->SpeedMultiplier() : -1.0f;
    }
};

class PizzeriaTutorialTest : public RestaurantTutorialsTest {
protected:
    // GoogleTest constructs the fixture before it runs SetUp and the test body, so the name is
    // already set when either of them reads it.
    PizzeriaTutorialTest() { restaurantName = "Bellissimo"; }
};

// Step 0 is the cheese, step 1 the dressed pizza on its board, step 2 the oven, and step 3 the
// second pizza once baked. Step 2 lasts from the first baking until the second pizza is ready, so
// the index stays at 2 through most of the test.
TEST_F(PizzeriaTutorialTest, TheFirstPizzaIsDressedAndBakedStepByStepAndTheSecondWaitsForItsVisitor) {
    StartKitchen();
    auto* pizza = Tutorial("Pizza");
    ASSERT_NE(pizza, nullptr);
    auto* oven = BaseDozeredTutorialHandler::FindUnlockedMechanic<AddThenFryMechanic>("PizzaOven");
    ASSERT_NE(oven, nullptr) << "the kitchen's oven";
    // With a single adding, front() can only be the cheese; a second one would make the provider
    // below depend on the order of the list.
    ASSERT_EQ(oven->Addings.size(), 1u);
    FoodProvider* cheese = oven->Addings.front().Provider.Get();
    ASSERT_NE(cheese, nullptr);
    EXPECT_EQ(cheese->FoodName, "CheeseRaw");
    // The test follows one board and one oven to the end, the first of each, and counts on both
    // pizzas passing through them.
    FoodPlace* board = oven->RawPlaces->AvailablePlaces().front();
    EXPECT_EQ(Names(*board), "PizzaRaw") << "every board holds its dough";
    BaseDozeredPlace* firstOven = oven->DozeredPlaces->FryPlaces.front();
    ASSERT_TRUE(RunUntil([&] { return pizza->CurrentStepIndex() == 0; }, 60 * 30)) << "the cheese, once the pizza's visitor sat down";
    ASSERT_NE(pizza->GetCustomerWithOrder("PizzaAlias00"), nullptr);

    // The bare dough has to be tried before the cheese is added, because afterwards the same tap
    // is the one that sends the pizza to the oven.
    Tap(board);
    EXPECT_EQ(pizza->CurrentStepIndex(), 0) << "bare dough is not baked";
    EXPECT_EQ(Names(*board), "PizzaRaw");
    Tap(cheese);
    ASSERT_EQ(pizza->CurrentStepIndex(), 1) << "the dressed pizza";
    EXPECT_EQ(Names(*board), "PizzaRaw,CheeseRaw");
    // The oven takes it once its visitor sits and orders.
    ASSERT_TRUE(RunUntil([&] {
        // The tap is part of the condition so that it is repeated at each check: one that comes
        // too early leaves the pizza on the board, and a single tap could be lost that way. The
        // loop ends at the first check that finds step 2.
        Tap(board);
        return pizza->CurrentStepIndex() == 2;
    }, 60 * 10)) << "in the oven";
    EXPECT_EQ(Names(*board), "PizzaRaw") << "the board gets its dough again";
    // Read before any more time passes, while the oven's timer is still running; a stopped timer
    // would give -1 here.
    EXPECT_EQ(SpeedOf(firstOven), Dozered::Tutorial::Handler::Implementation::InstantPizzaSpeed);
    ASSERT_TRUE(RunUntil([&] { return firstOven->IsOverdozered(); }, 60 * 2)) << "baked at once";
    // Both parts change together: PizzaRaw,CheeseRaw went in and PizzaReady,CheeseReady is there
    // now.
    EXPECT_EQ(Names(*firstOven->Place()), "PizzaReady,CheeseReady");
    // 60 * 10 = 600 steps with the baked pizza left untouched, far more than the 120 allowed for
    // baking it.
    Step(60 * 10);
    EXPECT_FALSE(firstOven->Place()->ContainsBurnt()) << "held while the player reads";

    // Served: the level runs on, the last step waits for the second pizza.
    Tap(firstOven->Place());
    ASSERT_TRUE(firstOven->Place()->IsEmpty()) << "the visitor took it";
    // The index alone does not tell whether the player sees anything: step 2 is still current here
    // while the overlay is off. That is why the view is checked as well, here and again at step 3.
    EXPECT_EQ(pizza->CurrentStepIndex(), 2);
    EXPECT_FALSE(manager->TutorialView()->IsActive());

    // The second pizza goes into the oven once a seated visitor wants one.
    Tap(cheese);
    ASSERT_EQ(Names(*board), "PizzaRaw,CheeseRaw");
    // This loop watches the oven and not the step index, since the index stays at 2 until the
    // second pizza is baked. The wait after it covers the baking.
    ASSERT_TRUE(RunUntil([&] {
        Tap(board);
        return !firstOven->Place()->IsEmpty();
    }, 60 * 60)) << "a visitor who orders a pizza";
    ASSERT_TRUE(RunUntil([&] { return pizza->CurrentStepIndex() == 3; }, 60 * 10)) << "the baked pizza and its visitor";
    EXPECT_TRUE(manager->TutorialView()->IsActive());
    Tap(firstOven->Place());
    EXPECT_EQ(pizza->CurrentStepIndex(), -1);
    // Completion is recorded under the pair of tutorial and restaurant name, so both have to
    // match.
    EXPECT_TRUE(State().Require<TutorialsController>().IsShownTutorial("Pizza", "Bellissimo"));
    EXPECT_FALSE(manager->IsActiveTutorial());
}

class SushiBarTutorialTest : public RestaurantTutorialsTest {
protected:
    SushiBarTutorialTest() { restaurantName = "Sushi"; }
};

// Step 0 is the rice cooker, step 1 the salmon and step 2 the avocado. The tutorial ends with the
// avocado; serving the sushi comes after it and is checked separately.
TEST_F(SushiBarTutorialTest, TheRiceCooksThreeTimesFasterThenTheSalmonAndTheAvocadoAreTaughtAndTheSushiIsServed) {
    StartKitchen();
    auto* sushi = Tutorial("Sushi");
    ASSERT_NE(sushi, nullptr);
    auto* rice = BaseDozeredTutorialHandler::FindUnlockedMechanic<AutoDozeredMechanic>("RiceMachine");
    ASSERT_NE(rice, nullptr) << "the kitchen's rice cooker";
    EXPECT_EQ(BaseDozeredTutorialHandler::FindUnlockedMechanic<AutoDozeredMechanic>("GyozaMachine"), nullptr)
        << "the dumplings open from the second level on";
    // The toppings are taken by position, salmon at 0 and avocado at 1. The food names checked on
    // the boards later confirm that order.
    ASSERT_EQ(rice->Addings.size(), 2u);
    FoodProvider* salmon = rice->Addings[0].Provider.Get();
    FoodProvider* avocado = rice->Addings[1].Provider.Get();
    ASSERT_TRUE(salmon && avocado);
    ASSERT_TRUE(RunUntil([&] { return sushi->CurrentStepIndex() == 0; }, 60 * 30)) << "the rice cooker, once the visitor sat down";

    BaseDozeredPlace* basket = rice->DozeredPlace.Get();
    Tap(basket->Place());
    EXPECT_EQ(Names(*basket->Place()), "RiceRaw");
    // Two steps let the tutorial act on the cooking that the tap began, and are few enough that
    // the timer is still running when its speed is read.
    Step(2);
    EXPECT_EQ(SpeedOf(basket), Dozered::Tutorial::Handler::Implementation::BaseAutoDozeredAdditionTutorialHandler::WaitStepSpeed);
    // Taking 60 steps as a second, four seconds of cooking at triple speed need 4 / 3, about 1.3
    // seconds or 80 steps. At normal speed they would need 240 and run past the 180 allowed here.
    ASSERT_TRUE(RunUntil([&] { return sushi->CurrentStepIndex() == 1; }, 60 * 3)) << "four seconds of cooking in under two";
    FoodPlace* board = rice->ReadyPlaces->AvailablePlaces().front();
    EXPECT_EQ(Names(*board), "RiceReady") << "the rice went onto the boards";
    EXPECT_TRUE(basket->Place()->IsEmpty());

    Tap(avocado);
    EXPECT_EQ(sushi->CurrentStepIndex(), 1) << "the salmon comes first";
    Tap(salmon);
    ASSERT_EQ(sushi->CurrentStepIndex(), 2);
    Tap(avocado);
    EXPECT_EQ(sushi->CurrentStepIndex(), -1);
    EXPECT_TRUE(State().Require<TutorialsController>().IsShownTutorial("Sushi", "Sushi"));

    // The avocado tapped in the salmon's step topped a board too: the visitor's sushi is the one with both.
    FoodPlace* served = nullptr;
    // Both orders are accepted because the early avocado may lie under the salmon or the later one
    // on top of it. If several boards match, the last one is served.
    for (auto* place : rice->ReadyPlaces->AvailablePlaces())
        if (Names(*place) == "RiceReady,Salmon,Avocado" || Names(*place) == "RiceReady,Avocado,Salmon") served = place;
    ASSERT_NE(served, nullptr);
    Tap(served);
    EXPECT_TRUE(served->IsEmpty()) << "served to the visitor who ordered it";
}

// The start window's Kitchen Knight (instant cooking) and non-stick shield chosen for the
// first level: the tutorial runs through to its end all the same.
TEST_F(SushiBarTutorialTest, WithTheKnightAndTheShieldChosenTheTutorialStillRunsToItsEnd) {
    using Dozered::Common::Enum::BoosterType;
    // Chosen before StartKitchen, so the kitchen starts with both boosters already in effect.
    boosters = {BoosterType::KitchenKnight, BoosterType::NonStickShield};
    // Before the tutorial starts the player fills the boards: instant rice on
    // each, topped with salmon. With instant cooking the cooker then takes no rice.
    std::vector<FoodPlace*> boards;
    // Runs inside StartKitchen, before the tutorials begin, and fills the outer boards variable by
    // reference. An assertion that fails in here leaves only the lambda, which is why the number
    // of boards is checked again after StartKitchen.
    beforeTutorials = [&] {
        auto* rice = BaseDozeredTutorialHandler::FindUnlockedMechanic<AutoDozeredMechanic>("RiceMachine");
        ASSERT_NE(rice, nullptr);
        ASSERT_TRUE(Dozered::Kitchen::Mechanics::KitchenMechanic::IsInstantDozeredEnabled()) << "the knight is on";
        boards = rice->ReadyPlaces->AvailablePlaces();
        ASSERT_EQ(boards.size(), 2u);
        // The rice must reach a board before the salmon is tapped, hence the two steps between the
        // taps. The first pass completes boards[0] and the second boards[1], which leaves no board
        // free.
        for (size_t i = 0; i < boards.size(); ++i) {
            Tap(rice->DozeredPlace->Place());
            Step(2);
            Tap(rice->Addings[0].Provider.Get());
        }
        ASSERT_EQ(Names(*boards[0]), "RiceReady,Salmon");
        ASSERT_EQ(Names(*boards[1]), "RiceReady,Salmon");
    };
    StartKitchen();
    auto* sushi = Tutorial("Sushi");
    ASSERT_NE(sushi, nullptr);
    auto* rice = BaseDozeredTutorialHandler::FindUnlockedMechanic<AutoDozeredMechanic>("RiceMachine");
    ASSERT_TRUE(rice && boards.size() == 2u);
    FoodProvider* salmon = rice->Addings[0].Provider.Get();
    FoodProvider* avocado = rice->Addings[1].Provider.Get();
    ASSERT_TRUE(RunUntil([&] { return sushi->CurrentStepIndex() == 0; }, 60 * 30)) << "the rice cooker, once the visitor sat down";
    BaseDozeredPlace* basket = rice->DozeredPlace.Get();
    // Both boards held rice and salmon when the tutorial was about to start. Had they stayed full,
    // the cooker would take no rice and step 0 could not be finished.
    EXPECT_TRUE(boards[0]->IsEmpty() && boards[1]->IsEmpty() && basket->Place()->IsEmpty()) << "the step starts from free boards";

    Tap(basket->Place());
    ASSERT_TRUE(RunUntil([&] { return sushi->CurrentStepIndex() == 1; }, 60 * 3)) << "the rice, cooked at once, on the boards";
    // The pointers collected before the tutorial still refer to the same boards; only the food on
    // them was cleared.
    FoodPlace* board = boards.front();
    EXPECT_EQ(Names(*board), "RiceReady");
    Tap(salmon);
    ASSERT_EQ(sushi->CurrentStepIndex(), 2);
    Tap(avocado);
    EXPECT_EQ(sushi->CurrentStepIndex(), -1);
    EXPECT_TRUE(State().Require<TutorialsController>().IsShownTutorial("Sushi", "Sushi"));
    // No avocado was tapped ahead of its step here, so one exact order is expected, unlike in the
    // test above.
    EXPECT_EQ(Names(*board), "RiceReady,Salmon,Avocado");
    Tap(board);
    EXPECT_TRUE(board->IsEmpty()) << "served to the visitor who ordered it";
}

class PancakeHouseTutorialTest : public RestaurantTutorialsTest {
protected:
    PancakeHouseTutorialTest() { restaurantName = "Pancakes"; }
};

// Step 0 is the batter, 1 the pan, 2 the fried pancake, 3 the plate and 4 the coffee. The handler,
// frying and drink members come from the base fixture, so their machine names are checked first to
// show that they are this kitchen's machines.
TEST_F(PancakeHouseTutorialTest, TheFirstPlayTeachesThePancakesOnTheirPlateAndTheCoffeeOnTheKitchensMachines) {
    StartKitchen();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(frying->MachineName.ToString(), "PancakesPan");
    EXPECT_EQ(drink->MachineName.ToString(), "CoffeeMachine");
    EXPECT_EQ(BaseDozeredTutorialHandler::FindUnlockedFoodProvider(frying->Addings, "Cream"), nullptr)
        << "the cream opens at the third level";
    ASSERT_EQ(handler->CurrentStepIndex(), 0) << "the batter, as soon as the kitchen is ready";
    ASSERT_TRUE(RunUntil([&] { return handler->GetCustomerWithOrder("CoffeeAlias00") != nullptr; }, 60 * 20));
    const auto seats = BaseDozeredTutorialHandler::FindVisitorOrderControllers();
    // The pancake's visitor has to be the one in the first seat, and not merely present somewhere.
    EXPECT_EQ(handler->GetCustomerWithOrder("PancakesAlias00"), seats.front());

    // The base fixture's cooking helper works on whichever machine frying refers to; here it puts
    // a PancakesRaw on the first pan.
    CookOneCutlet();
    ASSERT_EQ(handler->CurrentStepIndex(), 1) << "the pan while the pancake fries";
    BaseDozeredPlace* pan = frying->DozeredPlaces->FryPlaces.front();
    EXPECT_EQ(Names(*pan->Place()), "PancakesRaw");
    ASSERT_TRUE(RunUntil([&] { return handler->CurrentStepIndex() == 2; }, 60 * 5)) << "fried at once";
    EXPECT_EQ(Names(*pan->Place()), "PancakesReady");
    Step(60 * 10);
    EXPECT_FALSE(pan->Place()->ContainsBurnt()) << "held while the player reads";

    Tap(pan->Place());
    ASSERT_EQ(handler->CurrentStepIndex(), 3) << "the pancake went onto a plate";
    FoodPlace* plate = frying->ReadyPlaces->AvailablePlaces().front();
    // The plate is itself an item on its place and remains after serving, so a free plate reads
    // PancakesPlate. IsEmpty would not tell that the pancake was served.
    EXPECT_EQ(Names(*plate), "PancakesPlate,PancakesReady");
    Tap(plate);
    EXPECT_EQ(Names(*plate), "PancakesPlate") << "served, and the plate laid again";
    ASSERT_EQ(handler->CurrentStepIndex(), 4) << "the coffee machine and its visitor";
    EXPECT_TRUE(RunUntil([&] { return Names(*drink->DozeredPlaces->FryPlaces.front()->Place()) == "CoffeeReady"; }, 60))
        << "the coffee is poured at once";
    // This event belongs to the whole group of places and takes no argument, unlike the taps on
    // single places. It is fired after the wait above, so the tap meets coffee that is already
    // poured.
    drink->DozeredPlaces->OnPlaceGroupTap.Fire();
    EXPECT_EQ(handler->CurrentStepIndex(), -1);
    EXPECT_TRUE(State().Require<TutorialsController>().IsShownTutorial("PancakesFirstPlay", "Pancakes"));
    EXPECT_FALSE(manager->IsActiveTutorial());
}

TEST_F(PancakeHouseTutorialTest, TheThirdLevelTeachesTheCreamOnAPancakeLaidForItsVisitor) {
    // Levels count from zero, so 2 is the third. The first-play tutorial is recorded as done
    // before StartKitchen, so that it does not start in place of the cream's.
    AtLevel(2);
    State().Require<TutorialsController>().CompleteTutorial("PancakesFirstPlay", "Pancakes");
    StartKitchen();
    auto* cream = Tutorial("PancakesAddon");
    ASSERT_NE(cream, nullptr);
    // The same lookup gives null in the first-play test, where the cream is still locked.
    FoodProvider* source = BaseDozeredTutorialHandler::FindUnlockedFoodProvider(frying->Addings, "Cream");
    ASSERT_NE(source, nullptr) << "the cream opens at the third level";
    FoodPlace* plate = frying->ReadyPlaces->AvailablePlaces().front();
    ASSERT_TRUE(RunUntil([&] { return cream->CurrentStepIndex() == 0; }, 60 * 30)) << "once its visitor sat down";
    EXPECT_EQ(handler->CurrentStepIndex(), -1) << "the first-play tutorial was shown before";
    EXPECT_EQ(Names(*plate), "PancakesPlate,PancakesReady") << "a pancake laid on the first plate";

    Tap(source);
    EXPECT_EQ(cream->CurrentStepIndex(), -1);
    EXPECT_TRUE(State().Require<TutorialsController>().IsShownTutorial("PancakesAddon", "Pancakes"));
    EXPECT_EQ(Names(*plate), "PancakesPlate,PancakesReady,Cream");
    // The tap is repeated until the visitor takes the pancake, which shows as the bare plate being
    // left.
    EXPECT_TRUE(RunUntil([&] {
        Tap(plate);
        return Names(*plate) == "PancakesPlate";
    }, 60 * 10)) << "served to the visitor who ordered it, once seated";
}

}  // namespace
