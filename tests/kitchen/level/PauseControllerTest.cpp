/*
 * Checks the controller that pauses the game for as long as at least one holder asks for it.
 * Holders are told apart by address, and changes are announced through OnPauseChanged, which the
 * fixture records in events. The same controller derives time scale and frame time from pause and
 * speed, and it publishes itself as a single instance.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/events/LevelEvents.h"
#include "core/state/GameState.h"
#include "foundation/events/EventManager.h"
#include "progress/controller/PauseController.h"
#include "tests/foundation/LogCapture.h"
#include "tests/support/EngineFixture.h"

namespace {

using Dozered::Core::Controller::PauseController;
using Dozered::Core::State::GameState;
using Dozered::Events::OnPauseChanged;
using QF::Events::Action;
using QF::Events::EventManager;

class PauseControllerTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A new game state for each test, so no holder or speed setting carries over.
        GameState::DestroyInstanceForTests();
        GameState::TryCreate();
        EventManager::Subscribe<OnPauseChanged>(this, _record);
    }
    void TearDown() override {
        EventManager::Unsubscribe<OnPauseChanged>(_record);
        GameState::DestroyInstanceForTests();
        EngineFixture::TearDown();
    }
    PauseController& Pause() { return GameState::Instance()->Require<PauseController>(); }

    std::vector<bool> events;

private:
    Action<OnPauseChanged> _record{[this](const OnPauseChanged& e) { events.push_back(e.IsPaused); }};
};

// Three distinct holders.
int A, B, Z;

TEST_F(PauseControllerTest, HoldersPauseTogetherAndEveryRemovalWhilePausedFires) {
    EXPECT_EQ(PauseController::Instance(), &Pause());
    Pause().PauseBy(&A);
    // The second holder fires nothing because the game is already paused. Removing the first fires
    // true again, since the other still holds; removing the last fires false.
    Pause().PauseBy(&B);
    EXPECT_EQ(events, (std::vector<bool>{true}));
    Pause().UnpauseBy(&A);
    EXPECT_TRUE(Pause().IsPaused());
    EXPECT_EQ(events, (std::vector<bool>{true, true}));
    Pause().UnpauseBy(&B);
    EXPECT_FALSE(Pause().IsPaused());
    EXPECT_EQ(events, (std::vector<bool>{true, true, false}));
}

TEST_F(PauseControllerTest, OneHolderHoldsOnceAndStrangersChangeNothing) {
    Pause().UnpauseBy(&Z);
    EXPECT_TRUE(events.empty());
    Pause().PauseBy(&A);
    // A repeated pause by the same holder neither counts nor fires, so one unpause is enough to
    // release it.
    Pause().PauseBy(&A);
    Pause().UnpauseBy(&A);
    EXPECT_FALSE(Pause().IsPaused());
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
}

TEST_F(PauseControllerTest, ClearAndResetUnpauseSilently) {
    Pause().PauseBy(&A);
    events.clear();
    Pause().Clear();
    EXPECT_FALSE(Pause().IsPaused());
    Pause().PauseBy(&B);
    events.clear();
    // Reset also gives up the published instance, unlike Clear.
    Pause().Reset();
    EXPECT_FALSE(Pause().IsPaused());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(PauseController::Instance(), nullptr);
}

TEST_F(PauseControllerTest, FrameTimeFollowsPauseAndSpeed) {
    Step();
    EXPECT_FLOAT_EQ(Pause().CurTimeScale(), 1);
    EXPECT_FLOAT_EQ(Pause().CurDeltaTime(), FrameTime);
    // SpeedUp switches between scale 1 and 10. The pause overrides the speed with 0 but does not
    // forget it, so 10 is back right after unpausing, without another frame.
    Pause().SpeedUp();
    Pause().PauseBy(&A);
    Step();
    EXPECT_EQ(Pause().CurDeltaTime(), 0);
    EXPECT_EQ(Pause().CurTimeScale(), 0);
    Pause().UnpauseBy(&A);
    EXPECT_FLOAT_EQ(Pause().CurTimeScale(), 10);
    EXPECT_FLOAT_EQ(Pause().CurDeltaTime(), FrameTime * 10);
    Pause().SpeedUp();
    EXPECT_FLOAT_EQ(Pause().CurTimeScale(), 1);
}

TEST_F(PauseControllerTest, ASecondControllerTakesOverWithOneError) {
    testlog::LogCapture log;
    {
        // The newer controller replaces the first as the instance. When it is destroyed the
        // instance becomes null; the first one is not put back.
        PauseController second(*GameState::Instance());
        EXPECT_EQ(PauseController::Instance(), &second);
        EXPECT_EQ(log.Count("[Error] [106] Another instance of PauseController already exists!"), 1);
    }
    // The one that went away leaves no dangling instance behind.
    EXPECT_EQ(PauseController::Instance(), nullptr);
}

}  // namespace
