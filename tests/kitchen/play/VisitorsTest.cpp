/*
 * Plays whole visits, from spawning through serving or lost patience to the freed seat, and then
 * the spawn queue and the counting of a visitors level. Begin loads a level by its index and sets
 * out a number of seats; changes to the level's info go before it, while changes to its orders and
 * spawn intervals go after. Time moves through Frame and the Until helpers, and the shared events
 * list keeps what was fired, in order. A served or failed order closes at once, but its seat comes
 * free only some frames later, so tests wait with UntilFree before using the seat again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/BoosterEvents.h"
#include "kitchen/play/KitchenEvents.h"
#include "economy/manager/BoosterManager.h"
#include "foundation/engine/CallbackHub.h"
#include "progress/controller/PauseController.h"
#include "kitchen/level/handlers/LevelTypeHandlers.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/level/manager/LevelParamsManager.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "kitchen/play/common/BaseKitchenComponent.h"
#include "kitchen/play/food/FoodController.h"
#include "kitchen/play/manager/KitchenPlayManagers.h"
#include "kitchen/play/pool/FoodPools.h"
#include "kitchen/play/bubble/OrderView.h"
#include "kitchen/play/visitors/VisitorController.h"
#include "kitchen/play/visitors/VisitorsHolder.h"
#include "meta/manager/MetaManagers.h"
#include "tests/foundation/LogCapture.h"
#include "kitchen/view/scene/KitchenSceneAssembler.h"
#include "tests/kitchen/play/SeatedVisitorsFixture.h"
#include "tests/kitchen/play/KitchenSeats.h"
#include "upgrades/manager/UpgradeManager.h"

namespace {

using namespace seatedvisitorstest;

TEST_F(VisitorsTest, FoodGoesToTheMostImpatientMatchingVisitorAndTheEarlierOnTies) {
    Begin(0, 3);
    holder->SpawnVisitor(seatList[0], Order({{"Cola"}}), false, false);
    holder->SpawnVisitor(seatList[1], Order({{"Cola"}}), false, false);
    ASSERT_TRUE(UntilSeated());
    // Equal patience: the item opened first.
    EXPECT_TRUE(Serve({"Cola"}));
    // Serving the last dish ends the patience timer, so a live timer shows which of the two
    // visitors was passed over.
    EXPECT_FALSE(seatList[0]->HasLiveTimer());
    EXPECT_TRUE(seatList[1]->HasLiveTimer());
    ASSERT_TRUE(UntilFree(0));

    holder->SpawnVisitor(seatList[2], Order({{"Cola"}}), false, false);
    // Half a second's lead for seat 2 gives three different waits: seat 1 the longest, then seat
    // 2, then seat 0. The servings below must follow that order.
    Frame(30);
    holder->SpawnVisitor(seatList[0], Order({{"Cola"}}), false, false);
    ASSERT_TRUE(UntilSeated());
    Frame(5);
    // Seat 1 has waited longest.
    EXPECT_TRUE(Serve({"Cola"}));
    EXPECT_FALSE(seatList[1]->HasLiveTimer());
    EXPECT_TRUE(Serve({"Cola"}));
    EXPECT_FALSE(seatList[2]->HasLiveTimer());
    // A dish nobody ordered and a dish without foods are both refused, and seat 0's order stays
    // open.
    EXPECT_FALSE(Serve({"Fries"}));
    EXPECT_FALSE(Serve({}));
    EXPECT_EQ(holder->Orders().size(), 1u);
}

TEST_F(VisitorsTest, AVisitorWalkingInCannotBeServedAPausedOneCan) {
    Begin(0, 2);
    int arrived = 0, spawned = 0;
    QF::Events::Action<Events::VisitorArrived> onArrived{[&](const Events::VisitorArrived&) { ++arrived; }};
    QF::Events::Action<Events::VisitorSpawned> onSpawned{[&](const Events::VisitorSpawned&) { ++spawned; }};
    EventManager::Subscribe<Events::VisitorArrived>(this, onArrived);
    EventManager::Subscribe<Events::VisitorSpawned>(this, onSpawned);

    holder->SpawnVisitor(seatList[0], Order({{"Cola"}}), false, false);
    EXPECT_EQ(spawned, 1);
    EXPECT_FALSE(seatList[0]->IsFree());
    // Half-way in: the figure walks, the bubble is not shown yet and nothing can be served.
    Frame(90);
    EXPECT_EQ(arrived, 0);
    ASSERT_NE(Figure(0).CurrentVisitor(), nullptr);
    EXPECT_TRUE(Figure(0).CurrentVisitor()->Object()->ActiveInHierarchy());
    ASSERT_NE(Figure(0).SpawnPromise(), nullptr);
    EXPECT_TRUE(Figure(0).SpawnPromise()->IsPending());
    EXPECT_FALSE(Bubble(0).Object()->ActiveInHierarchy());
    EXPECT_FALSE(Serve({"Cola"}));
    ASSERT_TRUE(UntilSeated());
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(Bubble(0).Object()->ActiveInHierarchy()) << "the seated visitor shows its order";

    // The last argument holds the patience: the visitor sits down and can be served, but its timer
    // does not run.
    holder->SpawnVisitor(seatList[1], Order({{"Fries"}}), false, true);
    ASSERT_TRUE(UntilSeated());
    // Held as it sits down (its timer's reset and pause each take the frame's step).
    const float held = Elapsed(1);
    // Elapsed is the used share of the patience, from 0 to 1. With 10 s of patience a frame is
    // FrameTime / 10, so this allows fewer than three frames.
    EXPECT_LT(held, 3 * FrameTime / 10);
    Frame(60);
    EXPECT_EQ(Elapsed(1), held);
    // The bar shows what is left, so it is the complement of the elapsed share.
    EXPECT_FLOAT_EQ(Bubble(1).Slider->SliderValue(), 1 - held) << "a held patience bar stays put";
    EXPECT_TRUE(Serve({"Fries"}));
    EXPECT_TRUE(Serve({"Cola"}));

    // An empty order seats nobody and fires nothing.
    holder->SpawnVisitor(seatList[0], Order({{}}), false, false);
    EXPECT_EQ(spawned, 2);
}

TEST_F(VisitorsTest, TheLastDishFiresItsEventsInOrderWithTheHeartsLeft) {
    Begin(0, 1);
    // Three seconds of patience and three hearts make one heart a second; the 70 frames below are
    // about 1.17 s, just past the first loss.
    holder->SpawnVisitor(seatList[0], Order({{"Bun", "Patty"}, {"Cola"}}, 3), false, false);
    ASSERT_TRUE(UntilSeated());
    EXPECT_EQ(seatList[0]->RemainingHearts(), 3);
    EXPECT_EQ(Bubble(0).Slider->LeftHeartsCount(), 3);
    Frame(70);  // past a third of the patience: one heart gone
    EXPECT_EQ(seatList[0]->RemainingHearts(), 2);
    EXPECT_EQ(Bubble(0).Slider->LeftHeartsCount(), 2);
    // The foods are served in the opposite order to the dish's own, and still match it.
    EXPECT_TRUE(Serve({"Patty", "Bun"}));
    EXPECT_EQ(events, (std::vector<std::string>{"item 2", "start", "served 2"}));
    // Cleared so that the next comparison holds only what the second dish fires.
    events.clear();
    EXPECT_TRUE(Serve({"Cola"}));
    EXPECT_EQ(events, (std::vector<std::string>{"item 1", "start", "like", "like", "all 2", "completed", "served last 2"}));
    EXPECT_EQ(Mood(0), VisitorEmotionType::happy);
    EXPECT_EQ(Figure(0).ComeOutMoverCount(), 0u) << "the visitor stays for its last check mark";
    // The bubble hides, then the visitor walks out and the seat is free.
    ASSERT_TRUE(UntilFree(0));
    EXPECT_EQ(Figure(0).CurrentVisitor(), nullptr);
    EXPECT_EQ(Figure(0).ComeOutMoverCount(), 1u);
    EXPECT_FALSE(Bubble(0).RootCanvasGroup->Object()->ActiveSelf());
    // The hearts are back for the next visitor.
    EXPECT_EQ(seatList[0]->RemainingHearts(), 3);
    EXPECT_EQ(Bubble(0).Slider->LeftHeartsCount(), 3);
}

TEST_F(VisitorsTest, PatienceRunningOutFailsTheDishesWithoutLikes) {
    Begin(0, 1);
    // One second of patience, so the 61 frames below end just one frame after it runs out.
    holder->SpawnVisitor(seatList[0], Order({{"Cola"}, {"Fries"}}, 1), false, false);
    ASSERT_TRUE(UntilSeated());
    Frame(61);
    // Two dishes were open, yet the visit is completed once, and no serving or like is among the
    // events.
    EXPECT_EQ(events, (std::vector<std::string>{"timeout", "completed"}));
    EXPECT_TRUE(holder->Orders().empty());
    EXPECT_EQ(Mood(0), VisitorEmotionType::angry);
    // Refused at once, while the angry visitor is still at the seat, and again below when the seat
    // is free.
    EXPECT_FALSE(Serve({"Cola"}));
    ASSERT_TRUE(UntilFree(0));
    EXPECT_EQ(Figure(0).CurrentVisitor(), nullptr) << "the visitor walked out";
    EXPECT_FALSE(Serve({"Cola"}));
}

TEST_F(VisitorsTest, ServingADishGivesBackAQuarterOfThePatienceWithinItsRange) {
    Begin(0, 1);
    struct Case {
        float at;
        float after;
    };
    // A quarter is taken off the elapsed share, never below zero: 0.8 becomes 0.55, and 0.1
    // becomes 0 instead of -0.15.
    for (const Case c : {Case{0.8f, 0.55f}, Case{0.1f, 0.0f}}) {
        holder->SpawnVisitor(seatList[0], Order({{"Cola"}, {"Fries"}}, 10), false, false);
        ASSERT_TRUE(UntilSeated());
        SetPatience(0, c.at);
        EXPECT_TRUE(Serve({"Cola"}));
        // The reset timer takes the running frame's step at once.
        EXPECT_NEAR(Elapsed(0), c.after + FrameTime / 10, 1e-4) << c.at;
        // Serving the second dish ends the visit, so the next case finds the seat free.
        EXPECT_TRUE(Serve({"Fries"}));
        ASSERT_TRUE(UntilFree(0));
    }
}

TEST_F(VisitorsTest, TheMoodTurnsAtExactlyHalfAndThreeQuartersOfThePatience) {
    Begin(0, 1);
    holder->SpawnVisitor(seatList[0], Order({{"Cola"}}, 10), false, false);
    ASSERT_TRUE(UntilSeated());
    EXPECT_EQ(Mood(0), VisitorEmotionType::idle);
    struct Case {
        float at;
        VisitorEmotionType mood;
    };
    // Each limit is tested just below and exactly on it: 0.49 is still idle and 0.5 already waits,
    // 0.74 still waits and 0.75 is angry.
    for (const Case c : {Case{0.49f, VisitorEmotionType::idle}, Case{0.5f, VisitorEmotionType::wait},
                         Case{0.74f, VisitorEmotionType::wait}, Case{0.75f, VisitorEmotionType::angry}}) {
        SetPatience(0, c.at);
        // The seat's own emotion and the mood its figure shows are checked apart, as either could
        // lag behind the other.
        EXPECT_EQ(seatList[0]->Emotion(), c.mood) << c.at;
        EXPECT_EQ(Mood(0), c.mood) << c.at;
    }
}

TEST_F(VisitorsTest, SeatsStartWithThreeHeartsOrFiveInOrlaneModeWhoseTimersRunSlower) {
    Begin(0, 1);
    EXPECT_EQ(seatList[0]->RemainingHearts(), 3);
    EXPECT_EQ(Bubble(0).InitialHeartsCount(), 3);
    // Active before the new seat is built and started, so the seat comes up with five hearts and
    // half speed.
    LevelCtl().SafeAddActiveBooster(BoosterType::OrlaneLevel, false);
    auto* seat = kitchentest::AddSceneSeat(*group, "Orlane", starter);
    ASSERT_NE(seat, nullptr);
    kitchentest::StartKitchenComponentsUnder(*seat->Object(), starter);
    EXPECT_EQ(seat->RemainingHearts(), 5);
    EXPECT_EQ(seat->Bubble()->View()->InitialHeartsCount(), 5);
    EXPECT_EQ(seat->Bubble()->View()->Slider->LeftHeartsCount(), 5);
    EXPECT_FLOAT_EQ(seat->SpeedMultiplier(), 0.5f);

    holder->SpawnVisitor(seatList[0], Order({{"Cola"}}, 10), false, false);
    ASSERT_TRUE(UntilSeated());
    // The event also reaches a visitor that is already seated: its running timer drops to half
    // speed without a new spawn.
    EventManager::Fire(Events::BoosterActivated{BoosterType::OrlaneLevel, false});
    EXPECT_FLOAT_EQ(seatList[0]->Timer()->SpeedMultiplier(), 0.5f);
}

TEST_F(VisitorsTest, ASeatBuiltWithoutItsBubbleAndFigureLogsAndSeatsNobody) {
    Begin(0, 1);
    auto& object = GetWorld().CreateObject("Bare");
    auto& seat = object.AddComponent<VisitorOrderController>();
    testlog::LogCapture log;
    // Init reports the missing parts in the log and returns, which leaves the seat unusable but
    // callable.
    seat.Init(starter);
    EXPECT_TRUE(log.Contains("The seat has no order bubble or visitor figure"));
    auto seated = seat.SpawnVisitor(Order({{"Cola"}}), false);
    EXPECT_TRUE(log.Contains("No visitor can take a seat without its order bubble and figure"));
    Frame(10);
    // Nobody ever sits down, so this promise stays pending; a caller waiting for it would wait for
    // good. FinishOrder below behaves the other way and comes back settled.
    EXPECT_TRUE(seated.IsPending());
    EXPECT_TRUE(seat.IsFree());
    EXPECT_FALSE(seat.CompleteItem(nullptr, nullptr));
    // Closing a seat that has no order must change nothing.
    seat.CloseOrder();
    EXPECT_TRUE(seat.IsFree());
    EXPECT_FALSE(seat.FinishOrder().IsPending()) << "nothing to finish without a bubble";
}

TEST_F(VisitorsTest, FinishingTheBubbleFailsTheUnservedDishesAndLeavesTheSeatToItsOwner) {
    Begin(0, 1);
    int failed = 0;
    QF::Events::Action<Events::OrderFailedOrderItem> onFailed{[&](const Events::OrderFailedOrderItem&) { ++failed; }};
    EventManager::Subscribe<Events::OrderFailedOrderItem>(this, onFailed);
    holder->SpawnVisitor(seatList[0], Order({{"Cola"}, {"Fries"}}), false, false);
    ASSERT_TRUE(UntilSeated());
    auto finished = seatList[0]->FinishOrder();
    // One failure for each unserved dish, fired inside the call before a frame has passed.
    EXPECT_EQ(failed, 2);
    EXPECT_TRUE(finished.IsPending()) << "resolves when the bubble is hidden";
    ASSERT_TRUE(FrameUntil([&] { return !finished.IsPending(); }, 200));
    // Only the bubble finished: the patience timer, the figure and the seat are the seat's own.
    EXPECT_TRUE(seatList[0]->HasLiveTimer());
    EXPECT_NE(Figure(0).CurrentVisitor(), nullptr);
    EXPECT_FALSE(seatList[0]->FinishedOrder().IsResolved());
    EXPECT_TRUE(events.empty());
}

TEST_F(VisitorsTest, ANewFoodSetIsWantedOnlyWhileALevelRunsAndOrdersOutnumberThePlacesHoldingIt) {
    testlog::LogCapture log;
    // Before the level (no kitchen level manager) there are no food places to weigh against.
    auto& bare = GetWorld().CreateObject("BareHolder").AddComponent<VisitorsHolder>();
    EXPECT_FALSE(bare.CanAddNewFoodSet({FoodModel("Cola")}));
    EXPECT_TRUE(log.Contains("CanAddNewFoodSet: Something went wrong. allFoodPlaces is null"));

    Begin(0, 1);
    holder->SpawnVisitor(seatList[0], Order({{"Cola"}}), false, false);
    ASSERT_TRUE(UntilSeated());
    // The first capture already holds the message from the bare holder, so a new one is needed to
    // show that it does not come again.
    testlog::LogCapture during;
    // One open order wants Cola and none wants Fries, so only Cola can outnumber the places that
    // hold it.
    EXPECT_TRUE(holder->CanAddNewFoodSet({FoodModel("Cola")}));
    EXPECT_FALSE(holder->CanAddNewFoodSet({FoodModel("Fries")}));
    EXPECT_FALSE(during.Contains("allFoodPlaces is null"));
}

TEST_F(VisitorsTest, CloseAllOrdersFailsWaitingAndArrivingVisitorsAndTheyAllLeave) {
    Begin(0, 3);
    holder->SpawnVisitor(seatList[0], Order({{"Cola"}}), false, false);
    ASSERT_TRUE(UntilSeated());
    // The second visitor is still on its way in.
    holder->SpawnVisitor(seatList[1], Order({{"Fries"}, {"Cola"}}), false, false);
    Frame(30);
    ASSERT_TRUE(Figure(1).SpawnPromise()->IsPending());
    bool left = false;
    // Asked while two visitors are still there, so the callback must wait; it would run too early
    // if arriving visitors were not counted.
    holder->IsAllVisitorsLeft().Then([&] { left = true; });
    EXPECT_FALSE(left);
    holder->CloseAllOrders();
    // One event a visitor, not a dish: the second order has two dishes. Both are fired inside the
    // call, even for the visitor still walking in.
    EXPECT_EQ(events, (std::vector<std::string>{"completed", "completed"}));
    EXPECT_TRUE(holder->Orders().empty());
    ASSERT_TRUE(FrameUntil([&] { return left; }, 300));
    EXPECT_EQ(holder->FreeSeats().size(), 3u);
    for (int seat : {0, 1}) {
        EXPECT_EQ(Figure(seat).CurrentVisitor(), nullptr) << seat;
        EXPECT_EQ(Figure(seat).ComeOutMoverCount(), 1u) << "walks out " << seat;
    }
    // Compared again after everyone has left: the arriving visitor must not complete a second
    // time.
    EXPECT_EQ(events, (std::vector<std::string>{"completed", "completed"}));
}

TEST_F(VisitorsTest, TheCompleteAllOrdersBoosterServesTheDearestVisitorOnly) {
    Begin(0, 2);
    holder->SpawnVisitor(seatList[0], Order({{"Cola"}}), false, false);
    holder->SpawnVisitor(seatList[1], Order({{"Cola"}}), false, false);
    ASSERT_TRUE(UntilSeated());
    EventManager::Fire(Events::BoosterActivated{BoosterType::CompleteAllOrders, false});
    // The order is done at once, but the seat itself is taken until the visitor has walked off, so
    // IsFree turns later than IsFreeOrder.
    EXPECT_TRUE(seatList[0]->IsFreeOrder());
    EXPECT_FALSE(seatList[1]->IsFreeOrder());
    // Both orders are the same, so the earlier seat wins, and just one customer with an open order
    // is left.
    EXPECT_EQ(holder->AvailableCustomersCount(), 1);
    ASSERT_TRUE(UntilFree(0));
    EXPECT_FALSE(seatList[1]->IsFree());
    EXPECT_EQ(holder->AvailableCustomersCount(), 1);
}

TEST_F(VisitorsTest, SweetDreamsGivesTheVisitorClosestToLeavingFullPatienceAndHearts) {
    Begin(0, 2);
    holder->SpawnVisitor(seatList[0], Order({{"Cola"}}, 10), false, false);
    // Seat 0 gets half a second's lead, which makes it the visitor closest to leaving.
    Frame(30);
    holder->SpawnVisitor(seatList[1], Order({{"Cola"}}, 10), false, false);
    ASSERT_TRUE(UntilSeated());
    // 210 frames are 3.5 s of the 10 s, past the first third at 3.33 s, so a heart is gone.
    Frame(210);
    EXPECT_EQ(seatList[0]->RemainingHearts(), 2);
    EventManager::Fire(Events::BoosterActivated{BoosterType::SweetDreams, false});
    // Patience is restored at once for the one visitor only; the other keeps more than a fifth
    // used.
    EXPECT_LT(Elapsed(0), 0.01f);
    EXPECT_GT(Elapsed(1), 0.2f);
    // The hearts come back after the restore's stagger.
    EXPECT_EQ(seatList[0]->RemainingHearts(), 2);
    ASSERT_TRUE(FrameUntil([&] { return seatList[0]->RemainingHearts() == 3; }, 120));
    EXPECT_EQ(Bubble(0).Slider->LeftHeartsCount(), 3);

    // The level-limit fix restarts patience without the time-out event when it ends.
    seatList[1]->FixLoseByLimit();
    EXPECT_LT(Elapsed(1), 0.01f);
    // 620 frames are more than 10 s, so both timers run out. The single time-out comes from seat
    // 0; seat 1 ends without one and still frees its seat.
    Frame(620);
    EXPECT_EQ(std::count(events.begin(), events.end(), "timeout"), 1);
    EXPECT_TRUE(UntilFree(1));
}

TEST_F(VisitorsTest, SpawnIntervalsFollowTheListAndRepeat) {
    // Four seats for three spawns, so no visitor is missed for want of a seat.
    Begin(3, 4);
    params->SetSpawns({3, 10});
    int seated = 0;
    QF::Events::Action<Events::VisitorSpawned> onSpawned{[&](const Events::VisitorSpawned&) { ++seated; }};
    EventManager::Subscribe<Events::VisitorSpawned>(this, onSpawned);
    for (auto& order : *params->MutableOrders()) order.Aliases = {"Cola"};
    visitors->StartLevel();
    // 3 s, then 10 s, then 3 s again (180, 600 and 180 frames, give or take the frame that ends each).
    Frame(178);
    EXPECT_EQ(seated, 0);
    Frame(4);
    EXPECT_EQ(seated, 1);
    Frame(594);
    EXPECT_EQ(seated, 1);
    Frame(8);
    EXPECT_EQ(seated, 2);
    Frame(172);
    EXPECT_EQ(seated, 2);
    Frame(8);
    EXPECT_EQ(seated, 3);
    // The game pause stops the clock.
    State().Require<::Dozered::Core::Controller::PauseController>().PauseBy(this);
    // Fifteen seconds is longer than either interval, so a clock still running would seat a
    // visitor.
    Frame(900);
    EXPECT_EQ(seated, 3);
}

TEST_F(VisitorsTest, MissedSpawnsCapAtEightAndDrainOnePerPassButNotWhilePaused) {
    Begin(19, 1);
    for (auto& order : *params->MutableOrders()) order.Aliases = {"Cola"};
    params->SetSpawns({0.1f});
    visitors->StartLevel();
    // The interval of 0.1 s is 6 frames, so one frame more seats the first visitor in the only
    // seat.
    Frame(7);
    ASSERT_FALSE(seatList[0]->IsFree());
    // Twelve more intervals pass with the seat taken, but only eight misses are kept.
    Frame(6 * 12);
    EXPECT_EQ(visitors->MissedSpawnCount(), 8);

    visitors->PauseSpawnVisitor();
    // Pausing the spawner drops the misses instead of saving them for later.
    EXPECT_EQ(visitors->MissedSpawnCount(), 0);
}

TEST_F(VisitorsTest, RetriesSeatOneVisitorPerPassAndIdleFirstWhileTheGameIsPaused) {
    Begin(19, 3);
    for (auto& order : *params->MutableOrders()) order.Aliases = {"Cola"};
    params->SetSpawns({0.1f});
    visitors->StartLevel();
    Frame(40);  // three seated (still walking in), the rest missed
    ASSERT_EQ(holder->FreeSeats().size(), 0u);
    // The pause clears the misses gathered so far, so the counts below start from zero.
    visitors->PauseSpawnVisitor();
    visitors->ResumeSpawnVisitor();  // one more miss
    EXPECT_EQ(visitors->MissedSpawnCount(), 1);
    // With 1000 s between spawns the interval adds no misses of its own; from here only the
    // explicit calls change the count.
    params->SetSpawns({1000});
    visitors->ResumeSpawnVisitor();
    EXPECT_EQ(visitors->MissedSpawnCount(), 2);

    // No seat comes free while they walk in and sit.
    ASSERT_TRUE(UntilSeated());
    EXPECT_EQ(visitors->MissedSpawnCount(), 2);
    // The seats empty over the next frames, and the two misses wait for them.
    holder->CloseAllOrders();
    // One visitor a pass as seats come free: the first within the idle wait
    // (0.1 s), the next a retry interval (0.2 s) later, give or take the frame
    // that ends each.
    const int first = FramesUntil([&] { return visitors->MissedSpawnCount() < 2; }, 300);
    // FramesUntil gives a negative number when its limit passes first, so this must hold before
    // the counts mean anything.
    ASSERT_GE(first, 0);
    EXPECT_EQ(visitors->MissedSpawnCount(), 1);
    const int next = FramesUntil([&] { return visitors->MissedSpawnCount() < 1; }, 60);
    // The retry interval of 0.2 s is 12 frames at 60 a second.
    EXPECT_NEAR(next, 12, 1);
    // Three seats came free and the two retries took two of them.
    ASSERT_TRUE(FrameUntil([&] { return holder->FreeSeats().size() == 1u; }, 300));

    // Under the game pause each pass waits the idle wait first, and its retry
    // still seats one visitor: a pass takes 0.3 s, each of its two waits ended
    // by the frame after it.
    visitors->ResumeSpawnVisitor();  // takes the free seat
    // No seat is left after the call above, so these two calls each add a miss.
    visitors->ResumeSpawnVisitor();
    visitors->ResumeSpawnVisitor();
    EXPECT_EQ(visitors->MissedSpawnCount(), 2);
    ASSERT_TRUE(UntilSeated());
    auto& pause = State().Require<::Dozered::Core::Controller::PauseController>();
    pause.PauseBy(this);
    holder->CloseAllOrders();
    ASSERT_GE(FramesUntil([&] { return visitors->MissedSpawnCount() < 2; }, 300), 0) << "the bubbles hide under the pause";
    const int paused = FramesUntil([&] { return visitors->MissedSpawnCount() < 1; }, 60);
    // 0.3 s is 18 frames, and the frames that end the waits bring it to about 19.
    EXPECT_NEAR(paused, 19, 1);
    pause.UnpauseBy(this);
}

TEST_F(VisitorsTest, BoosterVisitorsNeedFreeSeatsForTheirDishes) {
    Begin(0, 2);
    // The numbers fit up to three dishes a visitor, rounded up: five dishes need two visitors,
    // three need one, none needs nobody.
    EXPECT_EQ(visitors->GetNeededVisitorsAmountForBooster(5), 2);
    EXPECT_EQ(visitors->GetNeededVisitorsAmountForBooster(3), 1);
    EXPECT_EQ(visitors->GetNeededVisitorsAmountForBooster(0), 0);
    holder->SpawnVisitor(seatList[0], Order({{"Cola"}}), false, false);
    ASSERT_TRUE(UntilSeated());
    {
        testlog::LogCapture log;
        // Five dishes need two seats and only one is free, so the request is refused as a whole
        // instead of bringing fewer visitors.
        EXPECT_FALSE(visitors->TryGenerateRandomVisitors(5));
        EXPECT_TRUE(log.Contains("Can't spawn visitors - not enough free visitors"));
    }
    EXPECT_TRUE(Serve({"Cola"}));
    ASSERT_TRUE(UntilFree(0));
    // Spawning is switched on first, so that the last check can show the failed request did not
    // stop it.
    visitors->ResumeSpawnVisitor();
    // Seats enough, but no dish of the level is unlocked: nothing is seated and spawning goes on.
    testlog::LogCapture log;
    EXPECT_FALSE(visitors->TryGenerateRandomVisitors(5));
    EXPECT_TRUE(log.Contains("Can't spawn visitors - aliases are not available"));
    EXPECT_TRUE(visitors->SpawnActive());
}

TEST_F(VisitorsTest, TheQueueComesFromTheLevelsOrdersAndAnUnknownDishUsesItsOrderUp) {
    Begin(2, 3);
    // Burger stands for the foods Bun and Patty; Pizza is an alias the level does not know.
    const std::vector<std::vector<std::string>> orders{{"Burger", "Cola"}, {"Pizza"}, {"Fries"}};
    for (size_t i = 0; i < orders.size(); ++i) (*params->MutableOrders())[i].Aliases = orders[i];
    std::vector<int> left;
    QF::Events::Action<Events::LevelOrdersAmountChanged> onLeft{
        [&](const Events::LevelOrdersAmountChanged& e) { left.push_back(e.OrdersLeft); }};
    EventManager::Subscribe<Events::LevelOrdersAmountChanged>(this, onLeft);
    testlog::LogCapture log;
    // The first spawn turns every level order into a queue, which is why Pizza is reported here
    // although its order is second.
    visitors->ResumeSpawnVisitor();
    ASSERT_TRUE(visitors->LevelOrders().has_value());
    EXPECT_TRUE(log.Contains("OrderModelCreator.AliasInfo: Can't find alias: Pizza"));
    EXPECT_FALSE(seatList[0]->IsFree());
    // The unknown dish left an empty order behind. This spawn uses it up and seats nobody, so seat
    // 1 is still free for the next one.
    visitors->ResumeSpawnVisitor();
    EXPECT_TRUE(log.Contains("Order IsEmpty"));
    EXPECT_TRUE(seatList[1]->IsFree());
    visitors->ResumeSpawnVisitor();
    EXPECT_FALSE(seatList[1]->IsFree());
    // The queue runs empty: the next spawn starts again from the first order.
    visitors->ResumeSpawnVisitor();
    EXPECT_FALSE(seatList[2]->IsFree());
    // Three orders count down to 2, 1 and 0; the queue is then filled with three again and one is
    // taken, which gives 2.
    EXPECT_EQ(left, (std::vector<int>{2, 1, 0, 2}));
    // Seated, each visitor has its order and its bubble shows one slot a dish.
    ASSERT_TRUE(UntilSeated());
    const auto& first = seatList[0]->CurrentOrder();
    ASSERT_TRUE(first.OrderItems);
    EXPECT_EQ(first.ToString(), " Bun Patty\n Cola\n");
    EXPECT_EQ(first.WaitTime, TimeDelta::FromSec(10));
    EXPECT_FALSE(first.IsSpecial);
    EXPECT_EQ(seatList[1]->CurrentOrder().ToString(), " Fries\n");
    EXPECT_EQ(seatList[2]->CurrentOrder().ToString(), " Bun Patty\n Cola\n");
    // Pairs of a seat and the number of slots its bubble shows: two for Burger and Cola, one for
    // Fries.
    for (const auto& [seat, shown] : {std::pair{0, 2}, {1, 1}, {2, 2}}) {
        const auto& slots = Bubble(seat).Items();
        EXPECT_EQ(std::count_if(slots.begin(), slots.end(), [](auto* slot) { return slot->Object()->ActiveSelf(); }), shown) << seat;
    }
    // Sitting down takes nothing from the queue, so the list has not grown.
    EXPECT_EQ(left, (std::vector<int>{2, 1, 0, 2}));
}

TEST_F(VisitorsTest, TheLastVisitorLeavingIsToldOnceAfterSpawningStopsUnlessItResumed) {
    Begin(2, 2);
    for (auto& order : *params->MutableOrders()) order.Aliases = {"Cola"};
    visitors->ResumeSpawnVisitor();
    // Spawning stops while the visitor is still walking in; the signal waits for that visitor to
    // leave.
    visitors->StopSpawnVisitor();
    ASSERT_TRUE(UntilSeated());
    EXPECT_EQ(lastLeft, 0);
    EXPECT_TRUE(Serve({"Cola"}));
    EXPECT_EQ(lastLeft, 0) << "told once the visitor has left";
    ASSERT_TRUE(FrameUntil([&] { return lastLeft > 0; }, 300));
    // A further second shows that the signal does not come again.
    Frame(60);
    EXPECT_EQ(lastLeft, 1);

    visitors->ResumeSpawnVisitor();
    visitors->StopSpawnVisitor();
    // Resuming takes back the stop, so the visitors leaving below are not the last and the count
    // stays at 1.
    visitors->ResumeSpawnVisitor();
    holder->CloseAllOrders();
    Frame(120);
    EXPECT_EQ(lastLeft, 1);
}

TEST_F(VisitorsTest, FailedDishesGoToTheNextQueuedOrderOnlyWhenThereIsOne) {
    Begin(2, 1);
    for (auto& order : *params->MutableOrders()) order.Aliases = {"Cola"};
    const OrderItemModel fries(FoodModel("Fries"));
    // No spawn has built the queue yet, so the dish is dropped and no queue is made for it.
    visitors->ReplaceNextVisitorOrderWithDish(fries);
    EXPECT_FALSE(visitors->LevelOrders().has_value());
    visitors->ResumeSpawnVisitor();
    // After one spawn the front of the queue is the next visitor's order. Replacing puts Fries in
    // place of its Cola, and adding then puts a Cola behind it.
    visitors->ReplaceNextVisitorOrderWithDish(fries);
    visitors->AddDishToNextVisitor(OrderItemModel(FoodModel("Cola")));
    EXPECT_EQ(visitors->LevelOrders()->front().ToString(), " Fries\n Cola\n");
}

TEST_F(VisitorsTest, AliasesOnPlacesCountOnlyInTheirIngredientOrder) {
    const std::vector<std::string> aliases{"Burger", "Cola"};
    const std::vector<std::vector<std::string>> foods{{"Bun", "Patty"}, {"Cola"}};
    // An alias and its foods share an index in the two lists. Patty before Bun is not a Burger,
    // while each place with Cola counts, so Cola comes twice.
    EXPECT_EQ(VisitorsManager::FindAliasesForDishesOnPlaces(aliases, foods, {{"Patty", "Bun"}, {"Cola"}, {"Cola"}}, 5),
              (std::vector<std::string>{"Cola", "Cola"}));
    // The last argument limits the result: Burger fills the one place and Cola is not reached. A
    // limit of zero gives an empty list.
    EXPECT_EQ(VisitorsManager::FindAliasesForDishesOnPlaces(aliases, foods, {{"Bun", "Patty"}, {"Cola"}}, 1),
              (std::vector<std::string>{"Burger"}));
    EXPECT_TRUE(VisitorsManager::FindAliasesForDishesOnPlaces(aliases, foods, {{"Cola"}}, 0).empty());
}

TEST_F(VisitorsTest, AVisitorsLevelSeatsItsOrdersPaysTheServedDishesAndCloses) {
    // The time is zeroed before Begin, so that the level is ended by its visitors and not by a
    // clock.
    levels->KitchenLevelInfo->Levels[2]->Time = TimeDelta::Zero;
    Begin(2, 2);
    const std::vector<std::vector<std::string>> orders{{"Burger", "Cola"}, {"Fries"}, {"Cola"}};
    for (size_t i = 0; i < orders.size(); ++i) (*params->MutableOrders())[i].Aliases = orders[i];
    Register(std::make_shared<Dozered::Manager::UpgradeManager>(Level(2), PriceFoods({"Bun", "Patty", "Cola", "Fries"}, 10)));
    int left = 0;
    QF::Events::Action<Events::LevelAttemptVisitorsLeft> onLeft{[&](const Events::LevelAttemptVisitorsLeft&) { ++left; }};
    EventManager::Subscribe<Events::LevelAttemptVisitorsLeft>(this, onLeft);
    process->SetupHandlers();
    process->StartLevel();
    // Serve whatever is open each second until the level's visitors are gone.
    const std::vector<std::vector<std::string>> dishes{{"Bun", "Patty"}, {"Cola"}, {"Fries"}};
    // At most 60 s of play, so a level that never ends fails the check below instead of hanging
    // the test.
    for (int second = 0; second < 60 && left == 0; ++second) {
        Frame(60);
        for (const auto& dish : dishes) Serve(dish);
    }
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(visitors->SpawnActive());
    EXPECT_EQ(process->ServedVisitorsCount(), 3);
    // Five foods at 10 each: Bun, Patty and Cola from the first order, then Fries, then Cola.
    EXPECT_EQ(process->FoodIncome(), 50);
    EXPECT_EQ(holder->FreeSeats().size(), 2u);
}

TEST_F(VisitorsTest, AVisitorsLevelCountsOrdinaryVisitorsOnly) {
    auto& info = *levels->KitchenLevelInfo->Levels[9];
    info.Time = TimeDelta::Zero;
    info.TargetInfo->Type = Dozered::Common::LevelTarget::dish;
    // A hundred dishes are out of reach here, so the level has to end through its visitors.
    info.TargetInfo->Count = 100;
    // Every dish of the restaurant can be ordered, so visitors a booster brings can come.
    PriceFoods({"Bun", "Patty", "Cola", "Fries"}, 10);
    Begin(9, 3);
    for (auto& order : *params->MutableOrders()) order.Aliases = {"Cola"};
    std::vector<Events::LevelTypeProgress> progress;
    int visitorsLeft = 0;
    QF::Events::Action<Events::LevelTypeProgress> onProgress{[&](const Events::LevelTypeProgress& e) { progress.push_back(e); }};
    QF::Events::Action<Events::LevelAttemptVisitorsLeft> onLeft{[&](const Events::LevelAttemptVisitorsLeft&) { ++visitorsLeft; }};
    EventManager::Subscribe<Events::LevelTypeProgress>(this, onProgress);
    EventManager::Subscribe<Events::LevelAttemptVisitorsLeft>(this, onLeft);
    process->SetupHandlers();
    process->StartLevel();
    using Dozered::Kitchen::Handlers::LevelTypeHandlers::VisitorsLevelTypeHandler;
    auto* count = process->CurLevelTypeHandler()->GetHandler<VisitorsLevelTypeHandler>();
    ASSERT_NE(count, nullptr);

    // A special visitor comes and is served: the level counts neither.
    ASSERT_TRUE(visitors->SpawnSpecialOrderVisitor(true, false, seatList[0], {"Cola"}));
    ASSERT_TRUE(UntilSeated(10)) << "a forced visitor is seated at once";
    EXPECT_TRUE(seatList[0]->IsSpecial());
    EXPECT_TRUE(Serve({"Cola"}));
    EXPECT_TRUE(UntilFree(0));
    EXPECT_EQ(count->VisitorsRemaining(), 10);

    // The spawner seats an ordinary visitor; the tenth ordinary visitor stops it.
    visitors->ResumeSpawnVisitor();
    EXPECT_EQ(std::count_if(seatList.begin(), seatList.end(), [](const VisitorOrderController* seat) { return !seat->IsFree(); }), 1);
    // With the one just seated these eight make nine, and spawning goes on; the next event is the
    // tenth and stops it.
    for (int i = 0; i < 8; ++i) EventManager::Fire(Events::VisitorSpawned{});
    EXPECT_TRUE(visitors->SpawnActive());
    EventManager::Fire(Events::VisitorSpawned{});
    EXPECT_FALSE(visitors->SpawnActive());
    // Seven of the ten are completed, which leaves 3; the seated visitor, served below, brings
    // that to 2.
    for (int i = 0; i < 7; ++i) EventManager::Fire(Events::OrderCompleted{});
    EXPECT_EQ(count->VisitorsRemaining(), 3);
    // The seated one is served and leaves, the last to go: the target is not met.
    ASSERT_TRUE(UntilSeated());
    EXPECT_TRUE(Serve({"Cola"}));
    Frame();
    EXPECT_EQ(count->VisitorsRemaining(), 2);
    EXPECT_EQ(count->FormTextForVisitorView(), "<color=#695ce2>2</color>");
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(progress.back().CloseToEnd);
    ASSERT_TRUE(FrameUntil([&] { return visitorsLeft > 0; }, 300));
    EXPECT_EQ(visitorsLeft, 1);
    // Fired again by hand to show that the end of the attempt is told only once.
    EventManager::Fire(Events::VisitorLastVisitorLeft{});
    EXPECT_EQ(visitorsLeft, 1);

    // The booster's five dishes come with the two visitors that carry them.
    EventManager::Fire(Events::BoosterActivated(BoosterType::AdditionalVisitors, true));
    EXPECT_EQ(count->VisitorsRemaining(), 2);
    // The HUD is told of the visitors the booster brought at once.
    EXPECT_EQ(progress.back().InfoToDisplay, "<color=#695ce2>2</color>");
    EXPECT_FALSE(progress.back().RestaurantClosed);
    ASSERT_TRUE(UntilSeated());
    // Five dishes over two taken seats show that the booster's dishes are shared out between its
    // visitors, with none lost.
    size_t dishes = 0, taken = 0;
    for (auto* seat : seatList) {
        if (seat->IsFree()) continue;
        ++taken;
        dishes += seat->CurrentOrder().OrderItems ? seat->CurrentOrder().OrderItems->size() : 0;
    }
    EXPECT_EQ(taken, 2u);
    EXPECT_EQ(dishes, 5u);
    EventManager::Unsubscribe<Events::LevelTypeProgress>(onProgress);
    EventManager::Unsubscribe<Events::LevelAttemptVisitorsLeft>(onLeft);
}

}  // namespace
