/*
 * Boots the entry point inside a test world, with its service hooks replaced by lambdas that write
 * what was asked of them into one list. Each visit adds the starter to a new object and steps the
 * engine until that list ends in a start or a level. The order of the entries is what the tests
 * read. The starter's state is static: it is reset around each test but kept between two visits in
 * one test, which is how a second entry is tried.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "auth/facebook/FacebookAuthService.h"
#include "auth/gamecenter/GameCenterAuthService.h"
#include "auth/googleplaygames/GooglePlayGamesAuthService.h"
#include "auth/signinwithapple/SignInWithAppleAuthService.h"
#include "game/starter/EntryPointStarter.h"
#include "core/state/GameState.h"
#include "engine/async/Waits.h"
#include "tests/foundation/LogCapture.h"
#include "tests/support/EngineFixture.h"

namespace {

using Dozered::Common::LevelHandlerType;
using Dozered::Common::LevelId;
using Dozered::Core::Starter::EntryPointStarter;
using Dozered::Core::Starter::StarterBringUp;

class EntryPointStarterTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetAll();
        auto& s = EntryPointStarter::Services();
        s.firstLevel = [] { return LevelId("Bistro", 0, LevelHandlerType::Normal); };
        // This hook and the next read the fixture's fields when called, so a test may change them
        // after SetUp, as long as it does so before Enter.
        s.maxProgressLevel = [this] { return furthest; };
        s.isPrestigeRunning = [this] { return prestige; };
        s.startLevel = [this](const LevelId& level) { calls.push_back("level " + level.ToString()); };
        s.goToStart = [this] { calls.push_back("Start"); };
        s.runPrivacyFlow = [this]() -> engine::Task<void> {
            calls.push_back("privacy");
            co_return;
        };
        s.startAttribution = [this] { calls.push_back("attribution"); };
    }
    void TearDown() override {
        ResetAll();
        EngineFixture::TearDown();
    }
    static void ResetAll() {
        EntryPointStarter::ResetForTests();
        StarterBringUp::ResetForTests();
        Dozered::Core::State::GameState::DestroyInstanceForTests();
        QF::Auth::Facebook::FacebookAuthService::ResetForTests();
        QF::Auth::GooglePlayGames::GooglePlayGamesAuthService::ResetForTests();
        QF::Auth::SignInWithApple::SignInWithAppleAuthService::ResetForTests();
        QF::Auth::GameCenter::GameCenterAuthService::ResetForTests();
    }
    // One visit to the entry scene. The size taken beforehand keeps the "Start" or level of an
    // earlier visit from ending the wait at once, and the limit of 900 makes a boot that hangs
    // fail instead of looping.
    void Enter() {
        auto& object = GetWorld().CreateObject("EntryPoint");
        object.AddComponent<EntryPointStarter>();
        const size_t before = calls.size();
        ASSERT_TRUE(RunUntil([&] {
            return calls.size() > before && (calls.back() == "Start" || calls.back().rfind("level", 0) == 0);
        }, 900));
        GetWorld().Destroy(object);
        Step(1);
    }

    // Equal to the firstLevel hook's answer, so by default the player counts as new and the boot
    // ends in a level.
    LevelId furthest = LevelId("Bistro", 0, LevelHandlerType::Normal);
    bool prestige = false;
    std::vector<std::string> calls;
};

// The play flow gives the first level its hidden booster (see the play-level flow's tests).
TEST_F(EntryPointStarterTest, NewPlayerStartsTheFirstLevel) {
    Enter();
    EXPECT_EQ(calls, (std::vector<std::string>{"privacy", "attribution",
                                               "level " + LevelId("Bistro", 0, LevelHandlerType::Normal).ToString()}));
}

TEST_F(EntryPointStarterTest, OtherPlayersAndRunningPrestigeGoToStart) {
    prestige = true;
    Enter();
    EXPECT_EQ(calls.back(), "Start");
    // With prestige off, the furthest level alone (3, not the first level's 0) must now lead to
    // the start scene.
    prestige = false;
    furthest = LevelId("Bistro", 3, LevelHandlerType::Normal);
    Enter();
    EXPECT_EQ(calls.back(), "Start");
}

TEST_F(EntryPointStarterTest, SecondEntrySkipsPrivacyAttributionAndSignInSetUp) {
    Enter();
    EXPECT_TRUE(QF::Auth::Facebook::FacebookAuthService::IsInitialized());
    EXPECT_TRUE(QF::Auth::GameCenter::GameCenterAuthService::IsInitialized());
    // Emptied between the visits, so that the zero counts below speak of the second one only.
    calls.clear();
    Enter();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "privacy"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "attribution"), 0);
    EXPECT_FALSE(EntryPointStarter::IsFirstLoad());
}

// A reconnect cut by the time-out (five seconds of real time, the game paused)
// ends the flow as cancelled: the boot says so and goes on.
TEST_F(EntryPointStarterTest, AFlowCancelledByItsTimeOutIsLoggedAndTheBootGoesOn) {
    int frames = 0;
    // The condition never holds, so nothing but the token can end this flow. The counter records
    // how often it was polled.
    EntryPointStarter::Services().runLoginFlow = [&frames](engine::CancellationToken token) -> engine::Task<void> {
        auto reconnecting = [&frames] {
            ++frames;
            return false;
        };
        co_await engine::WaitUntil(reconnecting, token);
    };
    // Game time stands still from here; a time-out measured in scaled time would never fire.
    GetEngine().SetTimeScale(0.0f);
    testlog::LogCapture log;
    Enter();
    EXPECT_EQ(log.Count("[Error] [151] Login flow timed out and was canceled"), 1);
    // Polled for about the full five seconds, with two frames of tolerance. Were a frame 0.02 s,
    // that would be at least 250 - 2 = 248 polls.
    EXPECT_GE(frames, static_cast<int>(5.0 / FrameTime) - 2);
    EXPECT_EQ(calls.back().rfind("level", 0), 0u);
}

TEST_F(EntryPointStarterTest, LoginThatFinishesInTimeLogsNothing) {
    EntryPointStarter::Services().runLoginFlow = [](engine::CancellationToken token) -> engine::Task<void> {
        co_await engine::DelayFrame(3, token);
    };
    testlog::LogCapture log;
    Enter();
    EXPECT_FALSE(log.Contains("Login flow timed out"));
}

// The time-out fires during a later step of the flow (a slow back-end, or a
// login screen the player reads): the flow runs to its end, its last steps (the
// cloud-copy check, a pending replacement) included, before the first scene
// loads, and it is no time-out.
TEST_F(EntryPointStarterTest, AStepThatOutlastsTheTimeOutRunsOnAndTheBootWaitsForTheFlowsEnd) {
    // Nine seconds end long after the time-out; five seconds, begun two frames into the flow, end
    // only just after it.
    for (const double stepSeconds : {9.0, 5.0}) {
        SCOPED_TRACE(stepSeconds);
        const int stepFrames = static_cast<int>(stepSeconds / FrameTime);
        calls.clear();
        bool cancelledDuringStep = false;
        EntryPointStarter::Services().runLoginFlow = [&](engine::CancellationToken token) -> engine::Task<void> {
            co_await engine::DelayFrame(2, token);  // the reconnect, in time
            int frames = 0;
            auto slowStep = [&] { return ++frames >= stepFrames; };
            // Waits without the token, so the cancellation cannot cut the step short; the token is
            // only looked at once the step is over.
            co_await engine::WaitUntil(slowStep);
            cancelledDuringStep = token.IsCancellationRequested();
            co_await engine::DelayFrame(2);  // the anonymous sign-in, the cloud-copy check
            calls.push_back("replaced");
        };
        testlog::LogCapture log;
        Enter();
        EXPECT_TRUE(cancelledDuringStep) << "the time-out fired during the step";
        ASSERT_GE(calls.size(), 2u);
        // Directly before the level entry: the boot waited for the flow's last step before it
        // chose a scene.
        EXPECT_EQ(calls[calls.size() - 2], "replaced");
        EXPECT_EQ(calls.back().rfind("level", 0), 0u);
        EXPECT_FALSE(log.Contains("Login flow timed out"));
    }
}

}  // namespace
