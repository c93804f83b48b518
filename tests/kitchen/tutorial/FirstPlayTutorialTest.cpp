/*
 * Plays scripted kitchen tutorials on a running kitchen by firing the events that taps, booster
 * use and scene start raise, then reads the handler's step index, the visitors' timers, the
 * machines' speeds and the shown record. An index of -1 means that no step is running, so it
 * stands for a tutorial that has ended, was skipped or never started. The first-play tests follow
 * the handler that StartKitchen brings up. The booster tests skip that handler, give settings to
 * another one and fire the scene event again. The closing table test needs no kitchen and checks
 * the registered handlers by position.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "tests/foundation/LogCapture.h"
#include "tests/kitchen/tutorial/KitchenTutorialFixture.h"
#include "core/events/SceneEvents.h"
#include "core/state/GameState.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "kitchen/play/dozered/BaseDozeredPlace.h"
#include "kitchen/play/mechanics/AutoMechanics.h"
#include "kitchen/play/mechanics/KitchenMechanic.h"
#include "kitchen/play/visitors/VisitorOrderController.h"
#include "tests/support/TutorialTestSupport.h"
#include "tutorial/controller/TutorialsController.h"
#include "tutorial/manager/TutorialsManager.h"
#include "tutorial/scripted/CommonTutorialHandlers.h"
#include "tutorial/scripted/MachineTutorialHandlers.h"
#include "economy/controller/BoostersController.h"
#include "economy/manager/BoosterManager.h"
#include "core/events/BoosterEvents.h"

namespace {

// The fixture's names: the tutorials controller and manager, the kitchen's starter, machines and places.
using namespace kitchentutorialtest;
using Dozered::Tutorial::Handler::BaseTutorialHandler;

using tutorialsupport::CommonInfo;
using tutorialsupport::StepSettings;

// A new player's first level of the built-in restaurant (the fixture's).
class FirstPlayTutorialTest : public KitchenTutorialFixture {
protected:
    // Steps 2 to 4 from the ready cutlet: onto a bun, the burger and the soda served; the tutorial ends.
    void ServeFromTheReadyPan(BaseDozeredPlace* pan) {
        // An ASSERT that fails in this helper leaves just the helper, as it is a plain void
        // function; the calling test still goes on with its own checks. The three taps take the
        // index from 2 to 3, from 3 to 4 and from 4 to -1.
        pan->Place()->OnTap.Fire(pan->Place());
        ASSERT_EQ(handler->CurrentStepIndex(), 3) << "the cutlet went onto a bun; the plate is shown with its visitor";
        // The burger is looked for on the first available plate, so the cutlet has to land there
        // when the pan is tapped.
        FoodPlace* plate = frying->ReadyPlaces->AvailablePlaces().front();
        plate->OnTap.Fire(plate);
        ASSERT_EQ(handler->CurrentStepIndex(), 4) << "the burger served; the soda machine is shown with its visitor";
        // The drink is served through the event of the whole group, so no single cup has to be
        // picked here.
        drink->DozeredPlaces->OnPlaceGroupTap.Fire();
        EXPECT_EQ(handler->CurrentStepIndex(), -1);
        EXPECT_TRUE(State().Require<TutorialsController>().IsShownTutorial("BurgerFirstPlay", "BurgerPicnicParty"));
    }
};

TEST_F(FirstPlayTutorialTest, FiveStepsTeachTheBurgerAndTheSodaThenTheLevelRunsOn) {
    StartKitchen();
    ASSERT_EQ(handler->CurrentStepIndex(), 0) << "the food source is shown as soon as the kitchen is ready";
    EXPECT_TRUE(manager->TutorialView()->IsActive());
    EXPECT_TRUE(AllAt(Speeds(*drink->DozeredPlaces), Dozered::Tutorial::Handler::Implementation::InstantDozeredSpeed))
        << "drinks are ready the moment they are poured";

    // The present visitors leave; the tutorial's two sit down, the burger's on the first seat.
    ASSERT_TRUE(RunUntil([&] { return handler->SpawnedVisitors() && handler->GetCustomerWithOrder("SodaAlias"); }, 60 * 20));
    const auto seats = BaseDozeredTutorialHandler::FindVisitorOrderControllers();
    // Guards seats[0] and seats[1] below: with fewer seats the test stops here and does not read
    // past the end.
    ASSERT_GE(seats.size(), 2u);
    EXPECT_EQ(handler->GetCustomerWithOrder("BurgerAlias00"), seats[0]);
    EXPECT_EQ(handler->GetCustomerWithOrder("SodaAlias"), seats[1]);
    // Starts at 1 so that each seat has a left neighbour to compare with; two seats at the same x
    // still pass.
    for (size_t i = 1; i < seats.size(); ++i)
        EXPECT_LE(seats[i - 1]->GetTransform().Position().x, seats[i]->GetTransform().Position().x) << "left to right";

    CookOneCutlet();
    ASSERT_EQ(handler->CurrentStepIndex(), 1) << "the pan while it fries";
    // The speed-up follows the step being taught: the drinks have it from step 0, the pans are
    // checked once step 1 shows them.
    EXPECT_TRUE(AllAt(Speeds(*frying->DozeredPlaces), Dozered::Tutorial::Handler::Implementation::InstantDozeredSpeed));

    ASSERT_TRUE(RunUntil([&] { return handler->CurrentStepIndex() == 2; }, 60 * 5)) << "fried at once";
    // ReadyPan can give null, so it is asked only after the index has reached 2 and a cutlet is
    // known to be done.
    BaseDozeredPlace* pan = ReadyPan();
    ASSERT_NE(pan, nullptr);
    // Speed and pause are two separate states of the timer. Here the multiplier is already back at
    // 1.0 while the timer stands still, so lifting the pause alone lets the food cook on at normal
    // speed.
    EXPECT_TRUE(AllAt(Speeds(*frying->DozeredPlaces), 1.0f)) << "back to normal speed once done";
    EXPECT_TRUE(pan->Timer()->IsPaused()) << "the ready cutlet is held: it does not burn while the player reads";
    EXPECT_TRUE(handler->HoldsDozeredTimer(pan));
    // A long run on purpose: a ready cutlet whose timer still ran would have time to move on
    // towards burnt, and the index must stay at 2 for as long as nobody taps the pan.
    Step(60 * 20);
    EXPECT_FALSE(pan->Place()->ContainsBurnt());
    EXPECT_EQ(handler->CurrentStepIndex(), 2);

    ServeFromTheReadyPan(pan);
    EXPECT_FALSE(manager->IsActiveTutorial()) << "the overlay is gone";
    EXPECT_FALSE(handler->HoldsDozeredTimer(pan));
    for (auto* place : drink->DozeredPlaces->FryPlaces) {
        // A place may have no timer, so just those that have one are checked for a leftover speed.
        if (place->Timer()) {
            EXPECT_EQ(place->Timer()->SpeedMultiplier(), 1.0f);
        }
    }
}

// The start window's pre-level boosters chosen for the first level: the
// shield lays patties on every pan as the kitchen opens (and keeps them from
// burning), the knight fries them at once. The five steps run through all the same.
class FirstPlayWithBoostersTest : public FirstPlayTutorialTest,
                                  public ::testing::WithParamInterface<std::vector<Dozered::Common::Enum::BoosterType>> {};

TEST_P(FirstPlayWithBoostersTest, TheFiveStepsRunThrough) {
    // Set before StartKitchen, because the boosters do their work as the kitchen opens; chosen
    // later they would miss that moment.
    boosters = GetParam();
    StartKitchen();
    ASSERT_EQ(handler->CurrentStepIndex(), 0);
    // Holds for the shield's runs too, whose patties must be gone by now. With a patty left on
    // another pan, ReadyPan below could pick that one and not the cutlet cooked by this test.
    for (auto* pan : frying->DozeredPlaces->FryPlaces) EXPECT_TRUE(pan->Place()->IsEmpty()) << "the step starts from free pans";
    ASSERT_TRUE(RunUntil([&] { return handler->SpawnedVisitors() && handler->GetCustomerWithOrder("SodaAlias"); }, 60 * 20));
    CookOneCutlet();
    ASSERT_EQ(handler->CurrentStepIndex(), 1) << "the pan while it fries";
    ASSERT_TRUE(RunUntil([&] { return handler->CurrentStepIndex() == 2; }, 60 * 5));
    BaseDozeredPlace* pan = ReadyPan();
    ASSERT_NE(pan, nullptr);
    ServeFromTheReadyPan(pan);
}

using Dozered::Common::Enum::BoosterType;
// Each vector is one parameter, so the test runs four times: knight, shield, both, and both with
// the feast. A failure in a run with one booster points to that booster; one that shows up just in
// a later run points to the mix.
INSTANTIATE_TEST_SUITE_P(PreLevelBoosters, FirstPlayWithBoostersTest,
                         ::testing::Values(std::vector<BoosterType>{BoosterType::KitchenKnight},
                                           std::vector<BoosterType>{BoosterType::NonStickShield},
                                           std::vector<BoosterType>{BoosterType::KitchenKnight, BoosterType::NonStickShield},
                                           std::vector<BoosterType>{BoosterType::KingsFeast, BoosterType::KitchenKnight,
                                                                    BoosterType::NonStickShield}));

TEST_F(FirstPlayTutorialTest, SkippingUndoesEverySpeedHoldAndSubscription) {
    StartKitchen();
    ASSERT_TRUE(RunUntil([&] { return handler->GetCustomerWithOrder("SodaAlias") != nullptr; }, 60 * 20));
    CookOneCutlet();
    // Skips from step 2 because the most is in force there: a held pan, and both machines have
    // been sped up on the way.
    ASSERT_TRUE(RunUntil([&] { return handler->CurrentStepIndex() == 2; }, 60 * 5));
    BaseDozeredPlace* pan = ReadyPan();
    ASSERT_NE(pan, nullptr);
    // Without this the check after the skip would prove nothing, since a timer that was never held
    // is not paused either.
    ASSERT_TRUE(pan->Timer()->IsPaused());

    handler->SkipTutorial();
    EXPECT_EQ(handler->CurrentStepIndex(), -1);
    EXPECT_TRUE(State().Require<TutorialsController>().IsShownTutorial("BurgerFirstPlay", "BurgerPicnicParty"));
    EXPECT_FALSE(pan->Timer()->IsPaused()) << "the held cutlet cooks on";
    // Both machines are walked, as the tutorial changes the speed of the drinks at step 0 and of
    // the pans at step 1.
    for (auto* group : {frying->DozeredPlaces.Get(), drink->DozeredPlaces.Get()})
        for (auto* place : group->FryPlaces) {
            if (place->Timer()) {
                EXPECT_EQ(place->Timer()->SpeedMultiplier(), 1.0f);
            }
        }
    // The kitchen's events lead nowhere now.
    pan->Place()->OnTap.Fire(pan->Place());
    drink->DozeredPlaces->OnPlaceGroupTap.Fire();
    // The two taps just fired are the ones that steps 2 and 4 wait for in ServeFromTheReadyPan. A
    // subscription left behind could react to them; the index has to remain -1.
    EXPECT_EQ(handler->CurrentStepIndex(), -1);
    EXPECT_FALSE(manager->IsActiveTutorial());
}

// A kitchen tutorial with no script of its own: the tests use its tools.
class StagingTutorial final : public BaseDozeredTutorialHandler {
public:
    // The name also ends up in front of the handler's log lines: the test below looks for
    // "[Staging]".
    std::string TutorialName() const override { return "Staging"; }
    std::string Restaurant() const override { return "BurgerPicnicParty"; }

protected:
    // Both hooks stay empty, because the test calls the tools directly and gives this handler
    // neither settings nor steps.
    void InitTutorial() override {}
    void DeInitTutorial() override {}
};

TEST_F(FirstPlayTutorialTest, TheToolsSortSeatsDropExtraOrdersHoldPatienceAndUndoStagedFood) {
    StagingTutorial staging;
    {
        // The block ends the log capture before the kitchen starts, so the kitchen's own log lines
        // are not caught in it.
        testlog::LogCapture log;
        // Called before StartKitchen, when there is no visitors manager. The failure comes back as
        // a rejected promise and is not thrown at the caller.
        auto finish = staging.FinishVisitors();
        ASSERT_TRUE(finish.IsRejected()) << "no kitchen yet";
        auto spawn = staging.SpawnVisitors({});
        EXPECT_TRUE(spawn.IsRejected());
        EXPECT_TRUE(log.Contains("[Staging] visitors is empty"));
        EXPECT_FALSE(staging.SpawnSpecialVisitor(nullptr, {"SodaAlias"}));
        std::string message;
        // The promise is already rejected, so the callback is expected to run at once: the message
        // is compared right after, with no Step between. An exception_ptr gives its text only by
        // being rethrown and caught.
        finish.Catch([&](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                message = e.what();
            }
        });
        EXPECT_EQ(message, "VisitorsManager is null");
    }
    StartKitchen();
    handler->SkipTutorial();  // the first-play tutorial out of the way

    // Seats at 5.0, -3.0, 1.2 and 9.0 come left to right.
    auto seats = BaseDozeredTutorialHandler::FindVisitorOrderControllers();
    // The array below has exactly four positions, so this also keeps xs[i] within its bounds.
    ASSERT_EQ(seats.size(), 4u);
    const float xs[] = {5.0f, -3.0f, 1.2f, 9.0f};
    for (size_t i = 0; i < seats.size(); ++i) {
        auto p = seats[i]->GetTransform().Position();
        seats[i]->GetTransform().SetPosition({xs[i], p.y, p.z});
    }
    // The order comes from where the seats stand now, not from the earlier search: -3.0 is
    // seats[1], 1.2 is seats[2], 5.0 is seats[0] and 9.0 is seats[3].
    const auto sorted = BaseDozeredTutorialHandler::FindVisitorOrderControllers();
    EXPECT_EQ(sorted, (std::vector{seats[1], seats[2], seats[0], seats[3]}));

    // Five orders on four seats: the fifth is dropped; each sits on its seat, left to right.
    auto created = staging.CreateCustomers(std::vector<std::string>{"BurgerAlias00", "SodaAlias", "SodaAlias", "BurgerAlias00", "FriesAlias"});
    // The list is filled as soon as CreateCustomers returns, before its promise settles; the wait
    // for the visitors comes later.
    ASSERT_EQ(staging.SpawnedVisitors()->size(), 4u);
    // Two visitors want BurgerAlias00, the first and the fourth; the search gives the leftmost of
    // them.
    EXPECT_EQ(staging.GetCustomerWithOrder("BurgerAlias00"), sorted[0]);
    EXPECT_EQ(staging.GetCustomerWithOrder("FriesAlias"), nullptr);
    // Waits for the promise to settle either way and checks the outcome on its own, so a rejection
    // fails at once and not as a wait that ran out.
    ASSERT_TRUE(RunUntil([&] { return !created.IsPending(); }, 60 * 30));
    ASSERT_TRUE(created.IsResolved());
    // A resolved promise alone is not relied on for the timers: each seat must have one before it
    // is set and read below.
    ASSERT_TRUE(RunUntil([&] {
        for (auto* seat : sorted)
            if (!seat->Timer()) return false;
        return true;
    }, 60 * 10));
    staging.SetVisitorsTimer(0.25f);
    for (auto* seat : sorted) {
        const auto state = seat->Timer()->TimerState();
        // Time counts the patience already used up, so a share of 0.25 left puts it at 0.75 of the
        // interval: with an interval of 40 it would read 30.
        EXPECT_NEAR(state.Time, 0.75f * state.Interval, 1e-3f) << "a quarter of the patience left";
        EXPECT_TRUE(seat->Timer()->IsPaused());
    }

    // Staged food: a failed food empties every place filled (a plate takes its bun
    // again); food kept after the tutorial stays.
    auto plates = frying->ReadyPlaces->AvailablePlaces();
    ASSERT_GE(plates.size(), 2u);
    const auto names = [](const FoodPlace* place) {
        std::string text;
        for (const auto& food : place->FoodModels()) text += (text.empty() ? "" : ",") + food.ToString();
        return text;
    };
    ASSERT_EQ(names(plates[0]), "Bun");
    // The first plate's food is good and the second's fails at its second item, after a cutlet
    // that is good by itself. The call is all or nothing, so the first plate has to be undone as
    // well.
    EXPECT_FALSE(staging.TrySpawnFoods({{plates[0], {"BurgerCutletsReady"}}, {plates[1], {"BurgerCutletsReady", "NoSuchFood"}}}));
    EXPECT_EQ(names(plates[0]), "Bun");
    EXPECT_EQ(names(plates[1]), "Bun");
    // Nothing of the failed call stays in the count, so the next spawn starts from zero.
    EXPECT_EQ(staging.SpawnedFoodCount(), 0u);
    using Dozered::Tutorial::Handler::Implementation::TutorialSpawnFoodInfo;
    // The false is what keeps the first plate's cutlet when FreeFoodPlaces(true) runs; the second
    // entry leaves the argument out and is cleared.
    ASSERT_TRUE(staging.TrySpawnFoods({TutorialSpawnFoodInfo(plates[0], {"BurgerCutletsReady"}, false), TutorialSpawnFoodInfo(plates[1], {"BurgerCutletsReady"})}));
    EXPECT_EQ(names(plates[1]), "Bun,BurgerCutletsReady");
    staging.FreeFoodPlaces(true);
    EXPECT_EQ(names(plates[0]), "Bun,BurgerCutletsReady") << "kept after the tutorial";
    EXPECT_EQ(names(plates[1]), "Bun");

    // Once the level has ended, continuing it does nothing: it does not start again.
    auto process = Dozered::Core::State::GameState::TryGetManager<Dozered::Manager::LevelProcessManager>(false);
    ASSERT_TRUE(process);
    process->FinishLevel(Dozered::Common::LevelFinishReason::PlayerLeft);
    // The closing check needs this: only from an ended level can it show that ContinueLevel did
    // not start it again.
    ASSERT_FALSE(process->IsLevelActive());
    staging.PauseDozeredTimers(frying->DozeredPlaces->FryPlaces);
    staging.ContinueLevel();
    EXPECT_FALSE(process->IsLevelActive());
}

using Dozered::Common::Enum::BoosterType;

class KitchenBoosterTutorialTest : public FirstPlayTutorialTest {
protected:
    // The first-play tutorial out of the way, the in-level boosters opened, then
    // the scene's own handler of that name given settings of `steps` steps.
    template <class T>
    T* Stage(const std::string& name, int steps) {
        // The order matters: the kitchen comes first, then the skip, the unlocked boosters and the
        // settings, and the scene event last, so that the staged handler finds everything in place
        // when the event reaches it.
        StartKitchen();
        handler->SkipTutorial();
        // The live saved record is the controller's own.
        auto record = std::dynamic_pointer_cast<Dozered::Core::Controller::State::BoostersControllerState>(
            State().Require<Dozered::Core::Controller::BoostersController>().Save());
        // An EXPECT and not an ASSERT, because a function that returns a value cannot use ASSERT;
        // the if below keeps a null record from being used.
        EXPECT_TRUE(record);
        if (record) record->UnlockedBoosters.insert({BoosterType::CompleteAllOrders, BoosterType::SweetDreams, BoosterType::TrashCan});
        auto* found = tutorialsupport::StageCommon<T>(*manager, name, StepSettings(name, steps));
        // The null goes on to the caller, which stops its test on it.
        if (!found) return nullptr;
        QF::Events::EventManager::Fire(Events::SceneInitializedPost{"Kitchen_BurgerPicnicParty", Dozered::Core::Common::SceneType::Kitchen});
        return found;
    }
    // Records the boosters the tutorials grant.
    void SetUp() override {
        FirstPlayTutorialTest::SetUp();
        // Install replaces ports that are shared beyond this fixture, so the old set is kept whole
        // for TearDown. The recorder captures this and must not stay installed once the fixture is
        // gone.
        savedPorts = Dozered::Manager::TutorialsManagerPorts::Current();
        // A second copy with one entry changed: the other ports keep working as they did.
        auto ports = savedPorts;
        ports.AddBoosters = [this](Dozered::Common::Enum::BoosterType type, int32_t, const std::string& source) {
            granted.push_back({type, source});
        };
        Dozered::Manager::TutorialsManagerPorts::Install(ports);
    }
    void TearDown() override {
        // Put back before the base class tears down, so that nothing done there is still recorded.
        Dozered::Manager::TutorialsManagerPorts::Install(savedPorts);
        FirstPlayTutorialTest::TearDown();
    }
    static void Activate(Dozered::Common::Enum::BoosterType type) {
        // Raises just the event that tells of a used booster; the handlers move on by hearing it.
        QF::Events::EventManager::Fire(Events::BoosterActivated(type, false));
    }
    static bool IsEndlessForLevel(Dozered::Common::Enum::BoosterType type) {
        // Without a booster manager the answer is false and not a crash.
        const auto boosters = Dozered::Core::State::GameState::TryGetManager<Dozered::Manager::BoosterManager>(false);
        return boosters && boosters->IsTutorialBoosterLevel(type);
    }

    Dozered::Manager::TutorialsManagerPorts savedPorts;
    // Type and source of each grant in the order they came; the number passed between them is not
    // kept.
    std::vector<std::pair<Dozered::Common::Enum::BoosterType, std::string>> granted;
};

namespace CommonTutorials = Dozered::Tutorial::Handler::Implementation::Common;

TEST_F(KitchenBoosterTutorialTest, CompleteAllOrdersShowsThreeVisitorsHeldFullAndGrantsItsBoostersAtTheEnd) {
    auto* staged = Stage<CommonTutorials::CompleteAllOrdersTutorialHandler>("CompleteAllOrders", 3);
    ASSERT_NE(staged, nullptr);
    auto& tutorial = *staged;
    ASSERT_TRUE(RunUntil([&] { return tutorial.CurrentStepIndex() == 0; }, 60 * 30)) << "the visitors sat down";
    ASSERT_EQ(tutorial.SpawnedVisitors()->size(), 3u);
    const auto seats = BaseDozeredTutorialHandler::FindVisitorOrderControllers();
    // The spawned list runs left to right like the seats, so visitor i sits on seat i.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ((*tutorial.SpawnedVisitors())[i].OrderController, seats[i]);
    EXPECT_TRUE(IsEndlessForLevel(BoosterType::CompleteAllOrders)) << "free while the level lasts";
    // Lets the patience run if it could. Time counts what is used up, so 0 after this wait means
    // that none was lost.
    Step(60 * 3);
    for (const auto& visitor : *tutorial.SpawnedVisitors()) {
        ASSERT_NE(visitor.OrderController->Timer(), nullptr);
        EXPECT_NEAR(visitor.OrderController->Timer()->TimerState().Time, 0.0f, 1e-3f) << "patience held full";
        EXPECT_TRUE(visitor.OrderController->Timer()->IsPaused());
    }
    Activate(BoosterType::CompleteAllOrders);
    EXPECT_EQ(tutorial.CurrentStepIndex(), 1) << "the second visitor";
    Activate(BoosterType::CompleteAllOrders);
    EXPECT_EQ(tutorial.CurrentStepIndex(), 2);
    // Two of the three activations are done and nothing has been granted: the grant belongs to the
    // end of the tutorial, not to each use, which is why exactly one is found below.
    EXPECT_TRUE(granted.empty());
    Activate(BoosterType::CompleteAllOrders);
    EXPECT_EQ(tutorial.CurrentStepIndex(), -1);
    EXPECT_TRUE(State().Require<TutorialsController>().IsShownTutorial(CommonInfo("CompleteAllOrders")));
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0].first, BoosterType::CompleteAllOrders);
    EXPECT_EQ(granted[0].second, "tutorial");
}

TEST_F(KitchenBoosterTutorialTest, CompleteAllOrdersGrantsEvenWhenItsLastStepIsNeverReached) {
    // Settings for two of the three visitors.
    auto* staged = Stage<CommonTutorials::CompleteAllOrdersTutorialHandler>("CompleteAllOrders", 2);
    ASSERT_NE(staged, nullptr);
    auto& tutorial = *staged;
    ASSERT_TRUE(RunUntil([&] { return tutorial.CurrentStepIndex() == 0; }, 60 * 30));
    Activate(BoosterType::CompleteAllOrders);
    ASSERT_EQ(tutorial.CurrentStepIndex(), 1);
    // Two steps have the indices 0 and 1, so this activation asks for a third step that has no
    // settings. The grant has to come all the same, and once.
    Activate(BoosterType::CompleteAllOrders);
    EXPECT_EQ(granted.size(), 1u) << "granted though the third step could not start";
}

TEST_F(KitchenBoosterTutorialTest, PositiveFreezeHoldsTheVisitorAtFivePercentUntilTheBoosterIsUsed) {
    auto* staged = Stage<CommonTutorials::PositiveFreezeTutorialHandler>("PositiveFreeze", 1);
    ASSERT_NE(staged, nullptr);
    auto& tutorial = *staged;
    EXPECT_TRUE(IsEndlessForLevel(BoosterType::SweetDreams)) << "made free before the step";
    ASSERT_TRUE(RunUntil([&] { return tutorial.CurrentStepIndex() == 0; }, 60 * 30));
    Step(60 * 2);
    auto* timer = tutorial.SpawnedVisitors()->front().OrderController->Timer();
    ASSERT_NE(timer, nullptr);
    // Five percent left means 95 percent used up: with an interval of 40 the time stands at 38,
    // and it still does after the wait above.
    EXPECT_NEAR(timer->TimerState().Time, 0.95f * timer->TimerState().Interval, 1e-3f);
    EXPECT_TRUE(timer->IsPaused());
    Activate(BoosterType::SweetDreams);
    EXPECT_EQ(tutorial.CurrentStepIndex(), -1);
    EXPECT_TRUE(State().Require<TutorialsController>().IsShownTutorial(CommonInfo("PositiveFreeze")));
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0].first, BoosterType::SweetDreams);
}

TEST_F(KitchenBoosterTutorialTest, TrashCanEndsOnAnyBoosterAndGrantsTrashCans) {
    auto* staged = Stage<CommonTutorials::TrashCanTutorialHandler>("TrashCan", 2);
    ASSERT_NE(staged, nullptr);
    auto& tutorial = *staged;
    // Checked straight after staging, with no wait: this first step does not depend on visitors
    // sitting down.
    ASSERT_EQ(tutorial.CurrentStepIndex(), 0) << "the dark screen with no hole";
    EXPECT_TRUE(IsEndlessForLevel(BoosterType::TrashCan));
    BaseDozeredPlace* pan = frying->DozeredPlaces->FryPlaces.front();
    ASSERT_TRUE(RunUntil([&] { return pan->Place()->ContainsBurnt(); }, 60 * 30)) << "the food cooks, then races on to burnt";
    // A tap on the screen leaves the first step, and it is made only after the food has burnt, as
    // the next step shows that pan.
    tutorial.OnTutorialScreenTap();
    ASSERT_EQ(tutorial.CurrentStepIndex(), 1) << "the pan and the trash can";
    Activate(BoosterType::SweetDreams);  // not the trash can: it ends the tutorial all the same
    EXPECT_EQ(tutorial.CurrentStepIndex(), -1);
    ASSERT_EQ(granted.size(), 1u);
    // The grant is fixed by the tutorial and not by the booster used: sweet dreams was activated,
    // trash cans are given.
    EXPECT_EQ(granted[0].first, BoosterType::TrashCan);
    if (auto* timer = pan->Timer()) {
        EXPECT_EQ(timer->SpeedMultiplier(), 1.0f) << "normal speed again";
    }
}

TEST_F(KitchenBoosterTutorialTest, ASingleSeatHasNoSeatForTheDishTutorialsAndTipsNeedMoneyWithTips) {
    StartKitchen();
    handler->SkipTutorial();
    using namespace Dozered::Tutorial::Handler::Implementation;
    EXPECT_EQ(FirstOfTwoSeats(), BaseDozeredTutorialHandler::FindVisitorOrderControllers().front());
    auto seats = BaseDozeredTutorialHandler::FindVisitorOrderControllers();
    // Leaves index 0, the leftmost seat, and removes the others.
    for (size_t i = 1; i < seats.size(); ++i) GetWorld().Destroy(*seats[i]->Object());
    Step();
    // Makes sure that one seat is really left; otherwise the null expected next would say nothing
    // about a single seat.
    ASSERT_EQ(BaseDozeredTutorialHandler::FindVisitorOrderControllers().size(), 1u);
    EXPECT_EQ(FirstOfTwoSeats(), nullptr) << "gyoza, grill corn, pavlova, peking duck, eggs and kebab stay silent";
    // The first level aims at money without tips: the tips tutorial stages nothing.
    auto* tips = dynamic_cast<TipsTutorialHandler*>(manager->HandlersBox()->FindHandler("Tips", "Common"));
    // Null both when no such handler is found and when it is of another type.
    ASSERT_NE(tips, nullptr);
    // The handler gets proper settings, so its silence below comes from the level's aim and not
    // from a missing setup.
    static_cast<BaseTutorialHandler*>(tips)->Init(StepSettings("Tips", 1), CommonInfo("Tips"));
    QF::Events::EventManager::Fire(Events::SceneInitializedPost{"Kitchen_BurgerPicnicParty", Dozered::Core::Common::SceneType::Kitchen});
    Step(60);
    EXPECT_EQ(tips->CurrentStepIndex(), -1);
    // Null and not an empty list: no visitors were ever staged.
    EXPECT_EQ(tips->SpawnedVisitors(), nullptr);
}

// The game's fixed set: one handler of each configured kind, in its order, found by name and restaurant.
TEST(TutorialHandlerTableTest, TheSetHoldsEveryHandlerInItsOrderFoundByNameAndRestaurant) {
    // Registration comes before the box, which must hold the whole set as soon as it is built.
    Dozered::Tutorial::Handler::Implementation::RegisterTutorialHandlers();
    Dozered::Tutorial::Handler::TutorialHandlersBox box;
    // Stops the test on another count, since the loops below index the handlers by the 31 entries
    // of the table.
    ASSERT_EQ(box.Handlers().size(), 31u);
    const std::vector<std::pair<std::string, std::string>> expected{
        {"SponsorReward", "Common"}, {"PositiveFreeze", "Common"}, {"TrashCan", "Common"}, {"UpgradeShop", "Common"},
        {"HardLevel", "Common"}, {"KitchenKnight", "Common"}, {"KingsFeast", "Common"}, {"NonStickShield", "Common"},
        {"KitchenKnight_Replay", "Common"}, {"KingsFeast_Replay", "Common"}, {"NonStickShield_Replay", "Common"},
        {"CompleteAllOrders", "Common"}, {"Tips", "Common"}, {"Muffins", "GoodMorning"}, {"Eggs", "GoodMorning"},
        {"BurgerFirstPlay", "BurgerPicnicParty"}, {"BurgerOnly", "BurgerPicnicParty"}, {"BurgerCheese", "BurgerPicnicParty"},
        {"FrenchFries", "BurgerPicnicParty"}, {"MeatSauce", "BuffetCar"}, {"Pavlova", "BuffetCar"}, {"MatchaMilk", "HealthyDay"},
        {"Pizza", "Bellissimo"}, {"PekingDuck", "Beijing"}, {"PancakesFirstPlay", "Pancakes"}, {"PancakesAddon", "Pancakes"},
        {"Gyoza", "Sushi"}, {"Sushi", "Sushi"}, {"Kebab", "Shawarma"}, {"GrillCorn", "KebabHouse"}, {"IceJuice", "Bagels"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(box.Handlers()[i]->TutorialName(), expected[i].first) << i;
        EXPECT_EQ(box.Handlers()[i]->Restaurant(), expected[i].second) << i;
    }
    // Name and restaurant must both match: the replay tutorial is found at index 9, while a known
    // name with another restaurant gives null.
    EXPECT_EQ(box.FindHandler("KingsFeast_Replay", "Common"), box.Handlers()[9].get());
    EXPECT_EQ(box.FindHandler("KingsFeast", "Bagels"), nullptr);
    // Restarted after a lost level: the kitchen booster tutorials and the pre-level ones.
    for (size_t i = 0; i < expected.size(); ++i) {
        // Positions in the table above: 1 and 2 are PositiveFreeze and TrashCan, 5 to 7 the
        // pre-level boosters, 8 to 10 their replays and 11 CompleteAllOrders. Tips at 12 and the
        // restaurants' own tutorials after it do not restart. A handler added or moved in the
        // table shifts these numbers.
        const bool restart = i == 1 || i == 2 || (i >= 5 && i <= 11);
        EXPECT_EQ(box.Handlers()[i]->IsNeedToRestartTutorialOnLevelLose(), restart) << expected[i].first;
    }
}

}  // namespace
