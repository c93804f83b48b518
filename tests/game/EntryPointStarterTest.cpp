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
    prestige = false;
    furthest = LevelId("Bistro", 3, LevelHandlerType::Normal);
    Enter();
    EXPECT_EQ(calls.back(), "Start");
}

TEST_F(EntryPointStarterTest, SecondEntrySkipsPrivacyAttributionAndSignInSetUp) {
    Enter();
    EXPECT_TRUE(QF::Auth::Facebook::FacebookAuthService::IsInitialized());
    EXPECT_TRUE(QF::Auth::GameCenter::GameCenterAuthService::IsInitialized());
    calls.clear();
    Enter();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "privacy"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "attribution"), 0);
    EXPECT_FALSE(EntryPointStarter::IsFirstLoad());
}

TEST_F(EntryPointStarterTest, HangingLoginIsAbandonedAfterFiveSecondsOfRealTime) {
    int frames = 0;
    EntryPointStarter::Services().runLoginFlow = [&frames](engine::CancellationToken) -> engine::Task<void> {
        // Ignores its token: never finishes by itself.
        auto never = [&frames] {
            ++frames;
            return false;
        };
        co_await engine::WaitUntil(never);
    };
    GetEngine().SetTimeScale(0.0f);
    testlog::LogCapture log;
    Enter();
    EXPECT_EQ(log.Count("[Error] [151] Login flow timed out and was canceled"), 1);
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

// The login screen the flow shows stays up past the time-out: the boot waits
// for the player, and the flow that then finishes normally is no time-out.
TEST_F(EntryPointStarterTest, ALoginWindowTheFlowShowsOutlastsTheTimeOut) {
    const int closeAt = static_cast<int>(9.0 / FrameTime);
    int frames = 0;
    bool windowOpen = false;
    EntryPointStarter::Services().runLoginFlow = [&](engine::CancellationToken) -> engine::Task<void> {
        windowOpen = true;
        auto playerCloses = [&] { return ++frames >= closeAt; };
        co_await engine::WaitUntil(playerCloses);
        windowOpen = false;
    };
    EntryPointStarter::Services().isLoginWaitingForPlayer = [&] { return windowOpen; };
    testlog::LogCapture log;
    Enter();
    EXPECT_GE(frames, closeAt);
    EXPECT_FALSE(windowOpen);
    EXPECT_FALSE(log.Contains("Login flow timed out"));
    EXPECT_EQ(calls.back().rfind("level", 0), 0u);
}

}  // namespace
