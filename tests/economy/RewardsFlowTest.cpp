/*
 * Runs the rewards flow from start to finish against the recording blocker and checks what the
 * player would see and what is granted. Each test prepares the pending rewards or counts first,
 * then starts the flow and steps the engine until the returned task, a window or a counter reaches
 * the expected state. The flow works on shared static state (the running and suspended flags, the
 * currency views), so a test's setup must be done before the flow starts. Windows are collected
 * from the test, as nothing else closes them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "economy/ui/rewards/RewardsCollectionAnimator.h"
#include "engine/async/OperationCanceledException.h"
#include "meta/hud/CakeSeriesButton.h"
#include "meta/scene/MetaRewardsFlowHook.h"
#include "tests/events/CakeSeriesTestHooks.h"
#include "tests/economy/RewardsFixture.h"

namespace {

using namespace rewardstest;

class RewardsFlowTest : public RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        OpenMeta();
        // The views start out frozen, so the first test can see that a finished flow has unfrozen
        // them.
        Currency()->SetFreezeViews(true);
    }
    // The task comes back while the flow is still under way, and the tests must step the engine to
    // move it on. The flow reports to the fixture's own blocker, which is where the tests read the
    // released blocks.
    engine::Task<void> Run() { return Dozered::Meta::MetaRewardsFlowHook::RunFlow(blocker); }

    RecordingBlocker blocker;
};

TEST_F(RewardsFlowTest, WithNothingPendingItPassesEveryStepAndReleasesTheBlocksInOrder) {
    auto flow = Run();
    // No frame has passed since the call, so the running flag must be set by the part of the flow
    // that runs inside the call itself.
    EXPECT_TRUE(RewardsFlow::RunningMainFlow());
    ASSERT_TRUE(RunUntil([&] { return flow.IsCompleted(); }, 60));
    EXPECT_EQ(flow.Status(), engine::TaskStatus::Succeeded);
    EXPECT_FALSE(Windows().HasWindows());
    // Comparing whole vectors checks the order and also that no block is released twice.
    EXPECT_EQ(blocker.released,
              (std::vector<InputBlockSource>{InputBlockSource::ShowEventRewardWindow,
                                             InputBlockSource::ShowTournamentRewardWindow,
                                             InputBlockSource::FinishRewardFlow,
                                             InputBlockSource::ShowCakeSeriesActivationFlow}));
    EXPECT_FALSE(RewardsFlow::RunningMainFlow());
    EXPECT_FALSE(Currency()->FreezeViews());
    // No features configuration is loaded here, so partial skipping is off: the
    // flow's end holds the input until the flow finishes.
    EXPECT_EQ(RewardsFlow::GetInputBlockSources(), std::vector<InputBlockSource>{InputBlockSource::FinishRewardFlow});
}

TEST_F(RewardsFlowTest, TheFlowEndsOnlyOnceTheCakeButtonHasPlayedFromTheShownCountToTheNewOne) {
    auto& state = *GameState::Instance();
    caketest::SetCakeSeriesMinLevel(state, 0);
    // The button has shown 9 and the new count is 10, so there is one step to play. With equal
    // counts there would be no difference to animate.
    caketest::SetCounts(state, 9, 10);
    auto* button = Dozered::Meta::Hud::CakeSeriesButton::Find();
    ASSERT_NE(button, nullptr);
    Step(2);
    auto flow = Run();
    ASSERT_TRUE(RunUntil([&] { return button->IsFlowRunning(); }, 60));
    auto& cakes = state.Require<Dozered::Core::Controller::CakeSeriesController>();
    EXPECT_EQ(cakes.CurrentItemsCount(), 10);  // committed once the flow is built over 9 -> 10
    // The icon's flow, then the bonus show: the start scene's flow waits through both.
    Seconds(6);
    EXPECT_TRUE(button->IsFlowRunning());
    EXPECT_FALSE(flow.IsCompleted());
    // Only the cake block is looked for: the flow may have released the earlier blocks by now, but
    // this one has to wait for the button.
    EXPECT_TRUE(std::find(blocker.released.begin(), blocker.released.end(), InputBlockSource::ShowCakeSeriesActivationFlow) ==
                blocker.released.end());
    ASSERT_TRUE(RunUntil([&] { return flow.IsCompleted(); }, 120));
    EXPECT_FALSE(button->IsFlowRunning());
    // The cake block comes last, after the button has stopped, which ties the end of the flow to
    // the end of the button's animation.
    EXPECT_EQ(blocker.released.back(), InputBlockSource::ShowCakeSeriesActivationFlow);
}

TEST_F(RewardsFlowTest, EachTrackWithRewardsGetsItsWindowOneAfterTheOtherInTheFixedOrder) {
    // The tracks are queued in the opposite order to the one expected below, so the order of the
    // windows can't come from the order of queueing.
    Queue(RewardsTrack::ComboTournament, {Coins(20)});
    Queue(RewardsTrack::AllPurchases, {Coins(10)});
    auto flow = Run();
    std::vector<RewardsTrack> shown;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(RunUntil([&] { return TopReward() && Top()->IsVisible(); }));
        // One window in the stack means the second track's window isn't opened underneath while
        // the first is waiting to be collected.
        EXPECT_EQ(Windows().Stack().size(), 1u);
        shown.push_back(TopReward()->Track());
        ASSERT_TRUE(Collect());
        // The collected window may stay on top for some frames. Without this wait the next turn
        // could find it again and record the same track twice.
        ASSERT_TRUE(RunUntil([&] { return !TopReward() || TopReward()->Track() != shown.back(); }));
    }
    EXPECT_EQ(shown, (std::vector<RewardsTrack>{RewardsTrack::AllPurchases, RewardsTrack::ComboTournament}));
    ASSERT_TRUE(RunUntil([&] { return flow.IsCompleted(); }));
    // Both tracks are paid out: 10 from the first window and 20 from the second.
    EXPECT_EQ(Balance(), 30);
}

TEST_F(RewardsFlowTest, TheGeneralTrackIsGrantedAtOnceAndItsCoinsFlyToTheCounter) {
    Queue(RewardsTrack::General, {Coins(120)});
    // Read before the flow starts, because the grant changes the balance within the first frames
    // and the test needs the counter's old value.
    const int32_t shownBefore = ShownCoins();
    auto flow = Run();
    Step(3);
    // Granted without a window; the counter waits for the icons.
    EXPECT_FALSE(Windows().HasWindows());
    EXPECT_EQ(Balance(), 120);
    EXPECT_EQ(ShownCoins(), shownBefore);
    auto* animator = Dozered::Meta::MetaRewardsFlowHook::Animator();
    ASSERT_NE(animator, nullptr);
    int flying = 0;
    // The animator's list can hold icons that are not in use, so active objects are counted and
    // not the length of the list. The 120 coins are shown by 10 icons, not by one icon a coin.
    for (auto& icon : animator->Views) flying += icon->Object()->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(flying, 10);
    // The player looks at another screen: the flow waits after the flight.
    RewardsFlow::IsSuspended = true;
    Seconds(3);
    EXPECT_FALSE(flow.IsCompleted());
    EXPECT_TRUE(blocker.released.empty());
    // The same flow goes on from where it waited; it isn't started again.
    RewardsFlow::IsSuspended = false;
    ASSERT_TRUE(RunUntil([&] { return flow.IsCompleted(); }, 60));
    // The counter gets a wait of its own, since the end of the flow doesn't promise that it has
    // finished counting up to 120.
    ASSERT_TRUE(RunUntil([&] { return ShownCoins() == 120; }));
}

TEST_F(RewardsFlowTest, CancellingDuringTheFlightEndsTheFlowAndKeepsItMarkedRunning) {
    Queue(RewardsTrack::General, {Coins(40)});
    auto flow = Run();
    // Five frames are enough for the coins to be granted and the icons to start, but not for the
    // flight to end, so the cancel lands in the middle of it.
    Step(5);
    RewardsFlow::CancelFlow();
    ASSERT_TRUE(RunUntil([&] { return flow.IsCompleted(); }, 10));
    EXPECT_EQ(flow.Status(), engine::TaskStatus::Canceled);
    // Unlike a flow that succeeds, a canceled one leaves the flag set. Code that reads the flag
    // can't take it as proof that a flow is still moving.
    EXPECT_TRUE(RewardsFlow::RunningMainFlow());
    EXPECT_EQ(Balance(), 40);  // granted before the animations
}

TEST_F(RewardsFlowTest, TheArcheologyStartPickaxesAreHandedOutOnce) {
    // One variable stands behind both the question and the setter, so the second run below sees
    // what the first one recorded.
    bool awarded = false;
    auto& events = RewardsEventsPort::Current();
    events.archeologyNeedsInitialPickaxes = [&] { return !awarded; };
    events.archeologyInitialPickaxeCount = [] { return 5; };
    events.setArcheologyInitialPickaxesAwarded = [&] { awarded = true; };
    auto flow = Run();
    ASSERT_TRUE(RunUntil([&] { return TopReward() && Top()->IsVisible(); }));
    EXPECT_EQ(TopReward()->Track(), RewardsTrack::ArcheologyEvent);
    ASSERT_EQ(TopReward()->RewardHolder()->ActiveItems().size(), 1u);
    EXPECT_EQ(TopReward()->RewardHolder()->ActiveItems()[0]->RewardItemInfo()->Value, 5);
    // The window is already visible but the award isn't marked yet. The mark comes with
    // collecting, so a player who leaves at this point would still be owed the pickaxes.
    EXPECT_FALSE(awarded);
    ASSERT_TRUE(Collect());
    ASSERT_TRUE(RunUntil([&] { return flow.IsCompleted(); }));
    EXPECT_TRUE(awarded);

    // The question now answers no, so the second flow has to finish without opening a window.
    auto again = Run();
    ASSERT_TRUE(RunUntil([&] { return again.IsCompleted(); }, 60));
    EXPECT_FALSE(Windows().HasWindows());
}

}  // namespace
