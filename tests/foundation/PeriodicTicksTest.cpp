/*
 * Tests two helpers that wait in game time: an updater that repeats an action at an interval, and
 * a runner that repeats an operation with growing waits until its result is accepted. Frames are
 * stepped by hand against a clock where each lasts a quarter second, so waits turn into frame
 * counts. The tests then compare counters in the fixture with the number of calls expected by that
 * frame. Some callbacks act on the very object that is running them, by stopping, restarting or
 * finishing it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "foundation/engine/EngineContext.h"
#include "foundation/engine/IntervalAsyncUpdater.h"
#include "foundation/engine/RetryRunner.h"
#include "tests/foundation/LogCapture.h"
#include "tests/support/EngineFixture.h"

namespace {

using QF::Events::Action;
using QF::Utils::EngineContext;
using QF::Utils::TimeSpan;
using QF::Utils::AsyncUpdater::IntervalAsyncUpdater;
using QF::Utils::AsyncUpdater::SafeConverter;
using QF::Utils::Execution::IRunner;
using QF::Utils::Execution::RetryRunner;

// Frames of exactly a quarter second of game time: one second is four frames.
class Ticks : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GetEngine().SetTimeScale(QuarterSecond);
    }
    // 0.25 has an exact binary form, so adding frames up brings no rounding error and a one-second
    // wait ends on the fourth frame, not the fifth.
    static constexpr float QuarterSecond = 15.0f;  // 1/60 s of real time x 15

    Action<> Count() {
        return Action<>([this] { ++calls; });
    }
    int calls = 0;
};

TEST_F(Ticks, FiresAtOnceThenEveryGameSecondButNotWhileTimeStands) {
    // The arguments are the action, the interval in seconds and the start delay in seconds.
    IntervalAsyncUpdater updater(Count(), 1, 0);
    EXPECT_FALSE(updater.IsActive());
    updater.Start();
    EXPECT_TRUE(updater.IsActive());
    EXPECT_EQ(calls, 1);
    // Three frames make 0.75 s, which is short of the interval; the fourth completes it.
    Step(3);
    EXPECT_EQ(calls, 1);
    Step();
    EXPECT_EQ(calls, 2);
    Step(4);
    EXPECT_EQ(calls, 3);

    GetEngine().SetTimeScale(0);
    // At scale 0 these 200 frames add no game time, so a full four frames are still needed after
    // the scale is restored.
    Step(200);
    EXPECT_EQ(calls, 3);
    GetEngine().SetTimeScale(QuarterSecond);
    Step(3);
    EXPECT_EQ(calls, 3);
    Step();
    EXPECT_EQ(calls, 4);
}

TEST_F(Ticks, AStartDelayComesFirst) {
    IntervalAsyncUpdater delayed(Count(), 1, 2);
    delayed.Start();
    EXPECT_EQ(calls, 0);
    // The 2 s delay is eight frames, and the first call comes on the eighth, not one interval
    // later.
    Step(7);
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(calls, 1);

    IntervalAsyncUpdater negative(Count(), 1, -3);  // no start delay
    negative.Start();
    EXPECT_EQ(calls, 2);
}

TEST_F(Ticks, StopEndsTheTicksAndStartTwiceKeepsOneLoop) {
    IntervalAsyncUpdater updater(Count(), 1, 0);
    updater.Start();
    updater.Start();
    EXPECT_EQ(calls, 2);  // each start calls at once
    Step(4);
    EXPECT_EQ(calls, 3);  // but only one loop goes on
    // Two frames are half an interval, so Stop lands in the middle of a wait and has to cancel it.
    Step(2);
    updater.Stop();
    EXPECT_FALSE(updater.IsActive());
    Step(20);
    EXPECT_EQ(calls, 3);
    // Update runs the action directly, whether or not the loop is active.
    updater.Update();
    EXPECT_EQ(calls, 4);
}

TEST_F(Ticks, AFailingActionEndsTheLoopVisibly) {
    IntervalAsyncUpdater updater(Action<>([this] {
                                     // The first call happens inside Start, so throwing on the
                                     // second puts the failure in the loop, four frames later. It
                                     // is logged and ends the loop instead of reaching the test
                                     // through Step.
                                     if (++calls == 2) throw std::runtime_error("tick failed");
                                 }),
                                 1, 0);
    updater.Start();
    testlog::LogCapture capture;
    Step(4);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(updater.IsActive());
    EXPECT_TRUE(capture.Contains("tick failed"));
    Step(20);
    EXPECT_EQ(calls, 2);
}

TEST_F(Ticks, ANegativeIntervalFailsAfterTheFirstCall) {
    IntervalAsyncUpdater updater(Count(), -1, 0);
    // Set up before Start, unlike in the test above, because the bad interval may already be
    // reported during Start.
    testlog::LogCapture capture;
    updater.Start();
    Step(8);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(updater.IsActive());
    EXPECT_FALSE(capture.Text().empty());
}

TEST_F(Ticks, AnActionMayStopOrRestartItsOwnUpdater) {
    // Declared before it is filled so that the action can capture it by reference and reach the
    // updater that runs it.
    std::unique_ptr<IntervalAsyncUpdater> updater;
    updater = std::make_unique<IntervalAsyncUpdater>(Action<>([&] {
                                                         ++calls;
                                                         if (calls == 2) updater->Stop();
                                                         if (calls == 4) updater->Start();
                                                     }),
                                                     1, 0);
    updater->Start();
    Step(4);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(updater->IsActive());
    Step(8);
    EXPECT_EQ(calls, 2);
    updater->Start();  // calls 3
    Step(4);           // calls 4, which restarts: calls 5 at once
    EXPECT_EQ(calls, 5);
    EXPECT_TRUE(updater->IsActive());
    Step(4);
    EXPECT_EQ(calls, 6);
}

TEST_F(Ticks, ADestroyedUpdaterNeverTicksAgain) {
    // Destroyed after two of the four frames, while a wait is pending; the one call is the one
    // made by Start.
    auto updater = std::make_unique<IntervalAsyncUpdater>(Count(), 1, 0);
    updater->Start();
    Step(2);
    updater.reset();
    Step(20);
    EXPECT_EQ(calls, 1);
}

TEST(SafeConverter, ClampsHugeSpansAndRefusesNaN) {
    // A span too long for TimeSpan is clamped to its maximum, and 0.4 ms comes out as zero. NaN
    // has no place in that order, so it throws.
    EXPECT_EQ(SafeConverter::ToTimeSpan(1e30f), TimeSpan::max());
    EXPECT_EQ(SafeConverter::ToTimeSpan(1.5f), std::chrono::milliseconds(1500));
    EXPECT_EQ(SafeConverter::ToTimeSpan(0.0004f), TimeSpan::zero());
    EXPECT_THROW(SafeConverter::ToTimeSpan(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
    // The constructor takes the same huge value without throwing and ends up with the clamped
    // interval.
    const IntervalAsyncUpdater updater(Action<>(), 1e30f, 0);
    EXPECT_EQ(updater.Interval(), TimeSpan::max());
}

class Retries : public Ticks {
protected:
    std::vector<int> results;
    int attempts = 0;
    // The operation reports its result before it returns, and that result is the attempt's number,
    // so a delivered 5 means the fifth attempt. The callable captures the fixture, not the runner,
    // which is passed in.
    RetryRunner<int>::Runner Attempt() {
        return [this](IRunner<int>& runner) { runner.OnIterationFinished(++attempts); };
    }
};

TEST_F(Retries, ARejectedResultIsTriedFiveTimesAndTheLastOneDelivered) {
    RetryRunner<int> retry(EngineContext::Instance());
    EXPECT_TRUE(retry.IsFinished());
    retry.Handle(Attempt(), [](const int&) { return false; }, [this](int r) { results.push_back(r); });
    EXPECT_EQ(attempts, 1);
    EXPECT_FALSE(retry.IsFinished());
    // Waits of 1, 2.718, 7.389 and 20.09 s: the second attempt comes after four quarter-second frames.
    Step(4);
    EXPECT_EQ(attempts, 2);
    // The four waits add up to about 31.2 s, or some 125 frames, well within the limit of 400.
    ASSERT_TRUE(RunUntil([&] { return retry.IsFinished(); }, 400));
    EXPECT_EQ(attempts, 5);
    EXPECT_EQ(results, (std::vector<int>{5}));
    // Once the runner has finished, the iteration is back at -1.
    EXPECT_EQ(retry.RetryIteration(), -1);
}

TEST_F(Retries, WithoutTheLastIterationNothingIsDelivered) {
    RetryRunner<int> retry(EngineContext::Instance());
    // The final false turns off delivery of the last rejected result. After five attempts the
    // runner has nothing to hand over and stays unfinished.
    retry.Handle(Attempt(), [](const int&) { return false; }, [this](int r) { results.push_back(r); }, false);
    Step(400);
    EXPECT_EQ(attempts, 5);
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(retry.IsFinished());
}

TEST_F(Retries, AnAcceptedOrForcedResultEndsAtOnce) {
    RetryRunner<int> retry(EngineContext::Instance());
    // Results 1 and 2 are refused and 3 is accepted, so the last two attempts are never made.
    retry.Handle(Attempt(), [](const int& r) { return r == 3; }, [this](int r) { results.push_back(r); });
    ASSERT_TRUE(RunUntil([&] { return retry.IsFinished(); }, 400));
    EXPECT_EQ(results, (std::vector<int>{3}));

    // The same runner is used again after finishing. ForceFinish delivers -1 although the
    // predicate refuses everything.
    retry.Handle([](IRunner<int>& runner) { runner.ForceFinish(-1); }, [](const int&) { return false; },
                 [this](int r) { results.push_back(r); });
    EXPECT_TRUE(retry.IsFinished());
    EXPECT_EQ(results, (std::vector<int>{3, -1}));
}

TEST_F(Retries, AResetOrADeadContextStopsTheWait) {
    auto retry = std::make_unique<RetryRunner<int>>(EngineContext::Instance());
    retry->Handle(Attempt(), [](const int&) { return false; }, [this](int r) { results.push_back(r); });
    // Called during the first wait of 1 s; the 40 frames after it are 10 s, enough to show a
    // second attempt if one were still pending.
    retry->Reset();
    Step(40);
    EXPECT_EQ(attempts, 1);

    retry->Handle(Attempt(), [](const int&) { return false; }, [this](int r) { results.push_back(r); });
    // The second attempt was made at once by Handle. Destroying the context's object then ends the
    // wait that would have led to a third.
    GetWorld().Destroy(*EngineContext::Instance().Object());
    Step(40);
    EXPECT_EQ(attempts, 2);
    retry.reset();
    EXPECT_TRUE(results.empty());
}

}  // namespace
