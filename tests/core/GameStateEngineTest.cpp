#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/events/AppEvents.h"
#include "core/state/GameState.h"
#include "engine/async/MainThreadDispatcher.h"
#include "foundation/events/EventManager.h"
#include "tests/foundation/LogCapture.h"
#include "tests/support/EngineFixture.h"

namespace {

using Dozered::Core::State::BaseStateController;
using Dozered::Core::State::GameState;
using Dozered::Events::AppFocusChanged;
using QF::Events::Action;
using QF::Events::EventManager;

std::vector<std::string> g_calls;

class HookProbe : public BaseStateController<> {
public:
    using BaseStateController::BaseStateController;
    void Update() override { g_calls.push_back("Update"); }
    void OnAppFocus(bool inFocus) override { g_calls.push_back(inFocus ? "Focus(true)" : "Focus(false)"); }
    void OnAppPause(bool inPause) override { g_calls.push_back(inPause ? "Pause(true)" : "Pause(false)"); }
    void OnAppQuit() override { g_calls.push_back("Quit"); }
};

// The game state on a running engine, its probe last in the table.
class GameStateEngineTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_calls.clear();
        GameState::DestroyInstanceForTests();
        GameState::TryCreate();
        // The first load fills a new player's lives and asks for a save: write it, so the
        // tests start with nothing pending.
        GameState::Instance()->SaveIfNeeded();
        ASSERT_EQ(GameState::Instance()->SaveRequestCount(), 0);
        GameState::Instance()->Add("probe", std::make_shared<HookProbe>(*GameState::Instance()));
        EventManager::Subscribe<AppFocusChanged>(
            this, Action<AppFocusChanged>([this](const AppFocusChanged& e) {
                g_calls.push_back(e.Focus ? "AppFocusChanged(true)" : "AppFocusChanged(false)");
            }));
    }
    void TearDown() override {
        EventManager::Instance().ClearEventHandlers();
        GameState::DestroyInstanceForTests();
        EngineFixture::TearDown();
    }
};

TEST_F(GameStateEngineTest, EveryFrameUpdatesTheControllers) {
    Step(3);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Update", "Update", "Update"}));
}

TEST_F(GameStateEngineTest, FocusLossReachesEveryControllerThenTheEvent) {
    GetEngine().App().PostFocus(false);
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Focus(false)", "AppFocusChanged(false)", "Update"}));
    EXPECT_EQ(GameState::Instance()->SaveRequestCount(), 0);
}

TEST_F(GameStateEngineTest, PauseWithAPendingRequestForcesTheSave) {
    GameState::Instance()->Save(false);
    ASSERT_EQ(GameState::Instance()->SaveRequestCount(), 1);
    GetEngine().App().PostPause(false);
    Step();
    EXPECT_EQ(GameState::Instance()->SaveRequestCount(), 1);
    GetEngine().App().PostPause(true);
    Step();
    EXPECT_EQ(GameState::Instance()->SaveRequestCount(), 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Pause(false)", "Update", "Pause(true)", "Update"}));
}

TEST_F(GameStateEngineTest, QuitReachesTheControllers) {
    GameState::Instance()->Save(false);
    GetEngine().App().PostQuit();
    Step();
    ASSERT_FALSE(g_calls.empty());
    EXPECT_EQ(g_calls.front(), "Quit");
    EXPECT_EQ(GameState::Instance()->SaveRequestCount(), 0);
}

// A save asked for off the main thread while the program quits: the engine
// that would make its records in its next frame is gone, and the wait ends at
// once, without an error (the quit saved on the main thread already).
TEST_F(GameStateEngineTest, AnOffMainThreadSaveDoesNotWaitForAStoppedEngine) {
    GameState::Instance()->Save(false);
    ASSERT_EQ(GameState::Instance()->SaveRequestCount(), 1);
    testlog::LogCapture log;
    engine::MainThreadDispatcher::Instance().Close();
    bool saved = true;
    std::thread worker([&saved] { saved = GameState::Instance()->SaveIfNeeded(); });
    worker.join();
    engine::MainThreadDispatcher::Instance().Open();
    EXPECT_FALSE(saved);
    // A wait for the stopped main thread would end in "did not run for 10 s".
    EXPECT_FALSE(log.Contains("[Error]")) << log.Text();
}

TEST_F(GameStateEngineTest, AReplacedStateIsNoLongerCalled) {
    GameState::TryCreateWithDocumentPath((DataDir() / "elsewhere").string());
    g_calls.clear();
    GetEngine().App().PostFocus(true);
    Step(2);
    // Only the event: the probe belonged to the replaced state.
    EXPECT_EQ(g_calls, std::vector<std::string>{"AppFocusChanged(true)"});
}

}  // namespace
