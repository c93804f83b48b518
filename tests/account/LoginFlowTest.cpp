#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/controller/CloudController.h"
#include "account/login/LoginFlow.h"
#include "account/windows/LoginWindows.h"
#include "config/model/DefsConfig.h"
#include "config/model/FeaturesConfig.h"
#include "core/controller/TimeController.h"
#include "core/controller/VersionController.h"
#include "core/state/GameState.h"
#include "engine/async/TimeoutController.h"
#include "platform/backend/BackendWire.h"
#include "progress/controller/ProgressController.h"
#include "tests/account/AccountFixture.h"
#include "tests/account/AccountWindowsPlayer.h"
#include "tests/foundation/LogCapture.h"
#include "tests/ui/MetaSceneFixture.h"

namespace {

using namespace accounttest;
using Dozered::Account::LoginFlow;
using Dozered::Account::Windows::LoginWindow;
using Ops = platform::backend::BackendOperations;
using namespace std::chrono_literals;

// The login flows in the real windows: the player answers the login screen
// and window they open (recorded in `answered`).
class LoginFlowTest : public AccountWindowsPlayer {
protected:
    void SetUp() override {
        AccountWindowsPlayer::SetUp();
        LoginFlow::ResetForTests();
    }
    void TearDown() override {
        LoginFlow::ResetForTests();
        AccountWindowsPlayer::TearDown();
    }

    // The start-up flow as the entry flow runs it: a five-second time-out in real time.
    void RunStartUp() {
        engine::TimeoutController timeout(engine::DelayType::RealTime);
        Play(LoginFlow::RunLoginFlow(timeout.Timeout(5s)));
    }
    void RunSilent() {
        engine::TimeoutController timeout(engine::DelayType::RealTime);
        Play(LoginFlow::RunSilentLoginFlow(timeout.Timeout(5s)));
    }
    // A new run of the program: the stored profile may be resumed, no session yet.
    void Relaunch() {
        Restart();
        InitializeAsTheGameDoes();
    }
    int Logins() { return Server().CountRequests(Ops::Authenticate); }

};

TEST_F(LoginFlowTest, WithoutInternetOrABackEndClientTheStartUpFlowDoesNothing) {
    online = false;
    testlog::LogCapture log;
    RunStartUp();
    RunSilent();
    EXPECT_EQ(Server().Requests().size(), 0u);
    EXPECT_FALSE(log.Contains("Loading time report"));
    online = true;
    Service::ResetForTests();
    RunStartUp();
    RunSilent();
    EXPECT_EQ(Server().Requests().size(), 0u);
    EXPECT_FALSE(Service::IsAuthenticated());
}

TEST_F(LoginFlowTest, AFirstStartLogsInAnonymouslyAndChecksTheCloudCopy) {
    testlog::LogCapture log;
    RunStartUp();
    EXPECT_TRUE(Service::IsAuthenticated());
    EXPECT_EQ(Logins(), 1);
    EXPECT_EQ(Server().CountRequests(Ops::GetSingleton), 1);
    EXPECT_FALSE(log.Contains("[Error] [151]")) << log.Text();
    // With a session the background re-login has nothing to do.
    Server().ClearRequests();
    RunSilent();
    EXPECT_EQ(Server().Requests().size(), 0u);
}

TEST_F(LoginFlowTest, WithAnonymousLoginSwitchedOffNothingIsCheckedButPendingChangesApply) {
    features->AnonymousLogin = false;
    SetLocalLevels(4);
    // A pending reset from an earlier logout.
    LoginAnonymously();
    ASSERT_TRUE(Run(Service::Logout({})).IsSuccess());
    ASSERT_TRUE(Service::NeedResetState());
    Server().ClearRequests();
    RunStartUp();
    EXPECT_EQ(Server().CountRequests(Ops::GetSingleton), 0);
    EXPECT_FALSE(Service::IsAuthenticated());
    EXPECT_FALSE(Service::NeedResetState());
    EXPECT_EQ(State().Require<::Dozered::Core::Controller::ProgressController>().FinishedLevelsCount(), 0);
}

TEST_F(LoginFlowTest, AReconnectAtStartUpResumesTheProfileAndAWinningCloudCopyReplacesTheSave) {
    LoginAnonymously();
    const auto profile = Service::ProfileId();
    PutCloudCopy(CloudCopy(7, 0.0f), 2);
    SetLocalLevels(1);
    Relaunch();
    ASSERT_TRUE(Service::CanReconnect());
    RunStartUp();
    EXPECT_EQ(Service::ProfileId(), profile);
    EXPECT_EQ(Logins(), 1);  // the reconnect; no anonymous login after it
    EXPECT_EQ(State().Require<::Dozered::Core::Controller::ProgressController>().FinishedLevelsCount(), 7);
    EXPECT_EQ(Cloud().NextEntityVersion(), 2);
    EXPECT_TRUE(Service::StateDataToReplace().empty());
    // The next upload is sent with the cloud copy's version and succeeds.
    Cloud().SetIsAnonymousStateUploadOverrideEnabled(true);
    Run(Cloud().UploadStateAsync());
    EXPECT_EQ(Cloud().NextEntityVersion(), 3);
}

TEST_F(LoginFlowTest, ACopyOfANewerClientOpensTheForcedUpdateAndReplacesNothing) {
    LoginAnonymously();
    PutCloudCopy(CloudCopy(50, 0.0f, true, authtest::ClientVersion + 1));
    SetLocalLevels(1);
    Relaunch();
    RunStartUp();
    EXPECT_TRUE(State().Require<::Dozered::Core::Controller::VersionController>().ForceDeprecatedFlag());
    EXPECT_EQ(State().Require<::Dozered::Core::Controller::ProgressController>().FinishedLevelsCount(), 1);
}

TEST_F(LoginFlowTest, ReconnectsCutByTheTimeOutStopTheBackgroundReloginAfterThree) {
    LoginAnonymously();
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        Relaunch();
        // The service answers in ten seconds: the five-second time-out cuts the reconnect.
        Server().DelayNext(Ops::Authenticate, static_cast<int>(10.0 / FrameTime));
        int frames = 0;
        engine::TimeoutController timeout(engine::DelayType::RealTime);
        auto flow = attempt == 1 ? LoginFlow::RunLoginFlow(timeout.Timeout(5s)) : LoginFlow::RunSilentLoginFlow(timeout.Timeout(5s));
        ASSERT_TRUE(RunUntil([&] { return ++frames, flow.IsCompleted(); }, 1000));
        flow.GetResult();
        EXPECT_GE(frames, static_cast<int>(5.0 / FrameTime) - 2);
        EXPECT_LT(frames, static_cast<int>(10.0 / FrameTime));
        EXPECT_EQ(LoginFlow::FailedReconnectAttemptsByTimeoutCount(), attempt);
        EXPECT_FALSE(Service::IsAuthenticated());
        EXPECT_EQ(Logins(), 1);  // nothing after the cut reconnect
    }
    Server().ClearRequests();
    RunSilent();
    EXPECT_EQ(Server().Requests().size(), 0u);
    // The start-up flow keeps running at every entry.
    RunStartUp();
    EXPECT_TRUE(Service::IsAuthenticated());
}

// A slow network: the reconnect answers in time, the cloud-copy check only
// after eight seconds. The time-out fires during the check, which does not stop
// the flow: the winning cloud copy still replaces the save at its end.
TEST_F(LoginFlowTest, ATimeOutDuringTheCloudCopyCheckDoesNotStopTheFlow) {
    LoginAnonymously();
    PutCloudCopy(CloudCopy(7, 0.0f), 2);
    SetLocalLevels(1);
    Relaunch();
    ASSERT_TRUE(Service::CanReconnect());
    Server().DelayNext(Ops::GetSingleton, static_cast<int>(8.0 / FrameTime));
    int frames = 0;
    engine::TimeoutController timeout(engine::DelayType::RealTime);
    const engine::CancellationToken token = timeout.Timeout(5s);
    auto flow = LoginFlow::RunLoginFlow(token);
    ASSERT_TRUE(RunUntil([&] { return ++frames, flow.IsCompleted(); }, static_cast<int>(12.0 / FrameTime)));
    flow.GetResult();
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_GE(frames, static_cast<int>(8.0 / FrameTime));
    EXPECT_EQ(LoginFlow::FailedReconnectAttemptsByTimeoutCount(), 0);
    EXPECT_EQ(State().Require<::Dozered::Core::Controller::ProgressController>().FinishedLevelsCount(), 7);
    EXPECT_EQ(Cloud().NextEntityVersion(), 2);
}

TEST_F(LoginFlowTest, TheSilentFlowLogsInAgainAndAppliesAPendingReset) {
    LoginAnonymously();
    ASSERT_TRUE(Run(Service::Logout({})).IsSuccess());
    SetLocalLevels(5);
    Server().ClearRequests();
    RunSilent();
    // The reset comes first, the anonymous login once after it.
    EXPECT_EQ(State().Require<::Dozered::Core::Controller::ProgressController>().FinishedLevelsCount(), 0);
    EXPECT_FALSE(Service::NeedResetState());
    EXPECT_TRUE(Service::IsAuthenticated());
    EXPECT_EQ(Logins(), 1);
    EXPECT_EQ(Server().CountRequests(Ops::GetSingleton), 0);  // no cloud-copy check in the background
    EXPECT_TRUE(answered.empty());
    EXPECT_FALSE(windows.Windows().HasWindows());
}

TEST_F(LoginFlowTest, TheLaunchLoginScreenAndTheAreYouSureWindowFollowTheirLevelsAndTimeOuts) {
    Cloud().SetAnyAuthenticatedLoginEnabled(true);
    login->OnLaunchReminderStartLevel = 5;
    login->OnLaunchReminderTimeout = QF::Utils::TimeDelta::FromHours(72);
    login->YouSureWarningStartLevel = 6;
    login->YouSureWarningTimeout = QF::Utils::TimeDelta::FromHours(168);
    const auto now = [&] { return State().Require<::Dozered::Core::Controller::TimeController>().InterpolatedTime(); };
    struct Case {
        const char* name;
        int levels;
        bool noLoginError;
        std::vector<std::string> shown;
    };
    const std::string areYouSure = std::string("LoginWindow ") + LoginWindow::AreYouSureTitleTextId;
    // Closed with a login error: the player leaves the first screen without going
    // on (a screen shown again reports what its panel said last).
    const std::vector<Case> cases{
        {"below the launch level", 4, true, {}},
        {"both levels, closed with a login error", 6, false, {"LoginScreen"}},
        {"the launch level, below the are-you-sure level", 5, true, {"LoginScreen"}},
        {"both levels", 6, true, {"LoginScreen", areYouSure}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answered.clear();
        continueLoginScreen = c.noLoginError;
        Cloud().SetLaunchReminderTimeoutEnd({});
        Cloud().SetYouSureWarningTimeoutEnd({});
        SetLocalLevels(c.levels);
        EXPECT_EQ(Play(LoginFlow::TryShowLoginScreen()), !c.shown.empty());
        EXPECT_EQ(answered, c.shown);
        if (!c.shown.empty()) {
            EXPECT_GE(Cloud().LaunchReminderTimeoutEnd(), now() + 71h);
        }
    }
    // Not again before the launch time-out has passed.
    answered.clear();
    EXPECT_FALSE(Play(LoginFlow::TryShowLoginScreen()));
    EXPECT_TRUE(answered.empty());
    // A player with a provider identity is not asked.
    Cloud().SetLaunchReminderTimeoutEnd({});
    LoginAnonymously();
    ASSERT_TRUE(Run(Service::AttachUniversalIdentity("qa-user", "pass", {})).IsSuccess());
    ASSERT_TRUE(Run(Service::GetIdentities({})).first.IsSuccess());
    EXPECT_FALSE(Play(LoginFlow::TryShowLoginScreen()));
    EXPECT_TRUE(answered.empty());
}

}  // namespace
