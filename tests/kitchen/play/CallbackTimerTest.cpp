/*
 * Checks CallbackTimer frame by frame: when it ticks, when it ends, and what pausing, resetting,
 * removing or destroying things does to it. LevelLoop updates a hub once per engine frame, and the
 * timer hangs on that hub through the registered LevelProcessManager. The two callbacks only count
 * into ends and ticks, so the tests compare those counters with the number of frames stepped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/manager/ManagerResolver.h"
#include "core/state/GameState.h"
#include "engine/core/World.h"
#include "foundation/engine/CallbackHub.h"
#include "progress/controller/PauseController.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "kitchen/play/timer/CallbackTimer.h"
#include "tests/support/EngineFixture.h"

namespace {

using Dozered::Core::State::GameState;
using Dozered::Kitchen::PlaceFry::CallbackTimer;

// Drives the level's update list once a frame, as the kitchen's starter does.
class LevelLoop : public engine::Component {
public:
    QF::Utils::CallbackHub hub;

protected:
    void Update() override { hub.Update(); }
};

class CallbackTimerTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameState::DestroyInstanceForTests();
        GameState::TryCreate();
        owner = &GetWorld().CreateObject("Owner");
        loop = &GetWorld().CreateObject("Level").AddComponent<LevelLoop>();
        // The fixture pointer is the scope key; the last test passes the same pointer to
        // unregister the manager again.
        GameState::Instance()->ManagerResolver()->AddManager(std::make_shared<Dozered::Manager::LevelProcessManager>(loop->hub), this);
        Step();
    }
    void TearDown() override {
        // The timer goes first, while the game state and the hub it may still be registered with
        // exist.
        timer.reset();
        GameState::DestroyInstanceForTests();
        EngineFixture::TearDown();
    }
    void Start(float duration) {
        // The counters are not cleared here, so a second Start in one test goes on counting from
        // the earlier values.
        timer = std::make_unique<CallbackTimer>(owner, duration, [this] { ++ends; }, [this] { ++ticks; });
    }
    Dozered::Core::Controller::PauseController& Pause() {
        return GameState::Instance()->Require<::Dozered::Core::Controller::PauseController>();
    }
    // Frames until the end callback, at most `limit`.
    int FramesToEnd(int limit) {
        // Frames count from 1, and -1 means the limit ran out. The result is meaningful only if
        // ends was 0 on entry.
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            if (ends) return frame;
        }
        return -1;
    }

    engine::GameObject* owner = nullptr;
    LevelLoop* loop = nullptr;
    std::unique_ptr<CallbackTimer> timer;
    int ends = 0, ticks = 0;
};

TEST_F(CallbackTimerTest, DoubleSpeedEndsAThreeSecondTimerAtHalfTime) {
    Start(3);
    timer->SetDeltaTimeMultiplier(2);
    // 1.5 s at 60 frames a second, give or take the float sum's last step.
    const int frames = FramesToEnd(200);
    EXPECT_GE(frames, 90);
    EXPECT_LE(frames, 91);
    // The frame that ends the timer calls the end callback instead of the tick callback, hence one
    // tick fewer than frames.
    EXPECT_EQ(ticks, frames - 1);
    EXPECT_FALSE(timer->IsActive());
    EXPECT_TRUE(timer->IsPaused());
    EXPECT_EQ(timer->TimerState().Time, 0);
    EXPECT_EQ(timer->TimerState().Interval, 1);
    EXPECT_EQ(timer->ToString(), "0/1");
    Step(5);
    EXPECT_EQ(ends, 1);
}

TEST_F(CallbackTimerTest, PausedGameTicksWithUnchangedStateWhileEngineTimeRuns) {
    Start(1);
    Step(10);
    const float before = timer->TimerState().Time;
    Pause().PauseBy(this);
    const int ticksBefore = ticks;
    // 120 frames are two seconds, twice the interval, so the timer would have ended if engine time
    // counted during the pause.
    Step(120);
    EXPECT_EQ(timer->TimerState().Time, before);
    EXPECT_EQ(ticks, ticksBefore + 120);
    EXPECT_EQ(ends, 0);
    // Elapsed equal to the interval has not finished.
    timer->Reset(1, 1);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(timer->TimerState().Time, 1);
    Pause().UnpauseBy(this);
    Step();
    EXPECT_EQ(ends, 1);
}

TEST_F(CallbackTimerTest, EngineTimeScaleZeroStopsGameRuleTime) {
    // Even a zero duration needs elapsed time above zero, so frames of zero length never end it
    // and the first real frame does.
    Start(0);
    GetEngine().SetTimeScale(0);
    Step(30);
    EXPECT_EQ(ends, 0);
    GetEngine().SetTimeScale(1);
    Step();
    EXPECT_EQ(ends, 1);
}

TEST_F(CallbackTimerTest, DestroyedOwnerClearsWithoutEnding) {
    Start(1);
    Step(3);
    GetWorld().Destroy(*owner);
    Step(120);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(timer->IsActive());
    EXPECT_EQ(ticks, 3);
}

TEST_F(CallbackTimerTest, PauseRunsOneMoreStepThatMayEndIt) {
    Start(1);
    Step();
    Pause().PauseBy(this);
    // Reset runs a step of its own, which adds no time while the game is paused, so 0.995 is kept
    // exactly. After unpausing, the step inside PauseTimer adds about 0.0167 and passes 1.
    timer->Reset(0.995f, 1);
    Pause().UnpauseBy(this);
    EXPECT_EQ(ends, 0);
    timer->PauseTimer();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(timer->IsActive());

    Start(1);
    Step(2);
    timer->PauseTimer();
    EXPECT_TRUE(timer->IsPaused());
    EXPECT_TRUE(timer->IsActive());
    const float paused = timer->TimerState().Time;
    const int ticksPaused = ticks;
    // Pausing a paused timer runs no further step, so neither time nor ticks move.
    timer->PauseTimer();
    Step(30);
    EXPECT_EQ(timer->TimerState().Time, paused);
    EXPECT_EQ(ticks, ticksPaused);
    // Reset reports once through the tick callback even on a paused timer, and does not resume it.
    timer->Reset();
    EXPECT_TRUE(timer->IsPaused());
    EXPECT_EQ(ticks, ticksPaused + 1);
    timer->PlayTimer();
    // Playing twice must leave a single hub registration, or the timer would advance twice per
    // frame.
    timer->PlayTimer();
    EXPECT_EQ(loop->hub.UpdateCallbacks().size(), 1u);
}

TEST_F(CallbackTimerTest, ResetToZeroEndsInsideTheCall) {
    Start(5);
    Step();
    timer->Reset(0, 0);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(timer->IsActive());
}

TEST_F(CallbackTimerTest, RemovedTimerNeverCallsBack) {
    Start(0.1f);
    timer->RemoveTimer();
    Step(30);
    // The same call ends a live timer at once in the test above; after removal it must stay
    // silent.
    timer->Reset(0, 0);
    EXPECT_EQ(ends + ticks, 0);
    EXPECT_TRUE(loop->hub.UpdateCallbacks().empty());
}

TEST_F(CallbackTimerTest, EndCallbackMayDropItsTimer) {
    timer = std::make_unique<CallbackTimer>(owner, 0.05f, [this] {
        ++ends;
        // This destroys the timer, and the running callback with it, from inside the timer's own
        // update, so the timer must not touch its members after calling the end callback.
        timer.reset();
    });
    Step(10);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(timer, nullptr);
}

// The step a pause runs may end the timer, and its end may drop the timer (a
// machine that starts its next stage replaces it) while the pause is still in it.
TEST_F(CallbackTimerTest, AnEndReachedByAPauseMayDropItsTimer) {
    timer = std::make_unique<CallbackTimer>(owner, 1.0f, [this] {
        ++ends;
        timer.reset();
    });
    Step();
    Pause().PauseBy(this);
    timer->Reset(0.995f, 1);
    Pause().UnpauseBy(this);
    timer->PauseTimer();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(timer, nullptr);
    // The pause that triggered the end must not leave a dead registration in the hub.
    EXPECT_TRUE(loop->hub.UpdateCallbacks().empty());
}

TEST_F(CallbackTimerTest, WithoutALevelTheTimerWaitsPaused) {
    GameState::Instance()->ManagerResolver()->UnregSceneScopedManagers(this);
    // A zero duration would end on the first running frame, so five silent steps show that the
    // timer is not being driven.
    Start(0);
    EXPECT_TRUE(timer->IsPaused());
    Step(5);
    EXPECT_EQ(ends, 0);
    const Dozered::Kitchen::PlaceFry::TimerState state{1.5f, 3};
    EXPECT_EQ(state.ToString(), "Time :1.5 Interval: 3");
}

}  // namespace
