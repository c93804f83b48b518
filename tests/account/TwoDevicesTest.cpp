#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "account/cloud/CloudStateData.h"
#include "account/identity/BrainCloudIdentityHelper.h"
#include "account/login/LoginFlow.h"
#include "core/state/GameState.h"
#include "engine/async/TimeoutController.h"
#include "progress/controller/ProgressState.h"
#include "tests/account/SignInFixture.h"

// Two devices of one player, each with its own data folder, over one back-end:
// the first links its progress to Facebook, the second signs in with the same
// Facebook player, and the copy with more progress wins on either side.
namespace {

using namespace Dozered::Account::Identity;
using platform::backend::AuthenticationType;
using QF::Auth::BrainCloud::BrainCloudAuthService;
using QF::Auth::BrainCloud::LoginType;
using Dozered::Core::State::GameState;

class TwoDevicesTest : public accounttest::SignInFixture {
protected:
    void Configure(engine::EngineSettings& settings) const override { settings.dataDir = DataDir() / _device; }

    // The program starting on the other device: its own folder and game state, the same service.
    void SwitchTo(const std::string& device) {
        if (auto* state = GameState::Instance()) state->Save(true);
        _device = device;
        std::filesystem::create_directories(DataDir() / _device);
        Service::ResetForTests();
        ResetFacades();
        if (auto* state = GameState::Instance()) state->ManagerResolver()->ClearAllManagers();
        GameState::DestroyInstanceForTests();
        RecreateEngineWithWindows();
        GameState::TryCreate();
        InitializeAsTheGameDoes();
        QF::Auth::Facebook::FacebookAuthService::TryInitialize(true);
    }
    BrainCloudLoginResult FacebookLogin() {
        LoginAnonymously();
        BrainCloudIdentityHelper frame;
        return Play(frame.LoginAsync(AuthenticationType::Facebook, AuthenticationParameters(LoginType::Manual, false, {}, false)));
    }
    // The finished levels of the cloud copy waiting to replace the device's state.
    int LevelsToReplace() {
        const auto& waiting = BrainCloudAuthService::StateDataToReplace();
        const auto found = waiting.find(BrainCloudAuthService::MainEntityType);
        if (found == waiting.end()) return -1;
        const auto* copy = dynamic_cast<const Dozered::Account::Cloud::CloudStateData*>(found->second.state.get());
        const auto* record = copy ? copy->ControllerStates.Find("progress") : nullptr;
        const auto* progress =
            record ? dynamic_cast<const Dozered::Core::Controller::State::ProgressControllerState*>(record->get()) : nullptr;
        return progress ? progress->FinishedLinearLevelsCount() : -1;
    }

    // The entry scene's start-up login, as a reload after the login window runs it; the
    // player goes on past any login window it opens.
    void RunStartUp() {
        using namespace std::chrono_literals;
        Dozered::Account::LoginFlow::ResetForTests();
        engine::TimeoutController timeout(engine::DelayType::RealTime);
        Play(Dozered::Account::LoginFlow::RunLoginFlow(timeout.Timeout(5s)));
        Dozered::Account::LoginFlow::ResetForTests();
    }

private:
    std::string _device = "device-a";
};

TEST_F(TwoDevicesTest, LinkOnOneDeviceSignInOnTheOtherAndTheCopyWithMoreProgressWins) {
    // Device A links its twelve levels to Facebook: the cloud takes them.
    SetLocalLevels(12);
    ASSERT_EQ(FacebookLogin(), BrainCloudLoginResult::Success);
    const auto owner = BrainCloudAuthService::ProfileId();

    // Device B, a new player there with one level: the same Facebook player moves it
    // to A's profile, and A's progress is the copy to play on with.
    SwitchTo("device-b");
    EXPECT_FALSE(std::filesystem::exists(DataDir() / "device-b" / "save.json.bac"));
    SetLocalLevels(1);
    EXPECT_EQ(FacebookLogin(), BrainCloudLoginResult::NeedReplaceState);
    EXPECT_EQ(BrainCloudAuthService::ProfileId(), owner);
    EXPECT_EQ(LevelsToReplace(), 12);
    // The conflict resolved there: the start-up login of the reloaded entry scene puts A's twelve levels in place.
    RunStartUp();
    EXPECT_EQ(Progress().FinishedLinearLevelsCount(), 12);
    EXPECT_EQ(LevelsToReplace(), -1);
    EXPECT_EQ(BrainCloudAuthService::ProfileId(), owner);

    // Had device B played further (twenty levels), its copy wins and goes to the cloud...
    SwitchTo("device-c");
    SetLocalLevels(20);
    EXPECT_EQ(FacebookLogin(), BrainCloudLoginResult::Success);
    EXPECT_EQ(BrainCloudAuthService::ProfileId(), owner);
    EXPECT_EQ(LevelsToReplace(), -1);

    // ...and device A, still at twelve on the linked profile, finds those twenty the copy to play on with.
    SwitchTo("device-a");
    EXPECT_EQ(Progress().FinishedLinearLevelsCount(), 12);
    LoginAnonymously();
    EXPECT_EQ(BrainCloudAuthService::ProfileId(), owner);
    const auto check = Run(Service::CheckRemoteState<Dozered::Account::Cloud::CloudStateData>(
        BrainCloudAuthService::MainEntityType, {}));
    EXPECT_EQ(check.ResultType(), QF::Auth::BrainCloud::CheckRemoteStateResultType::NeedReplaceState);
    EXPECT_EQ(LevelsToReplace(), 20);
}

}  // namespace
