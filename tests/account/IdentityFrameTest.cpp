/*
 * Runs whole logins and detaches through the identity helper against a simulated server and checks
 * the returned result, the windows opened and the continuation together. Each login made through
 * the fixture gets a new helper whose callback appends to one list, so an empty list means that
 * the game has not gone on yet. A failure that opens an error window holds the continuation back
 * until the window is closed, while the reward and instruction windows are answered during the
 * login itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "account/controller/CloudController.h"
#include "account/identity/BrainCloudIdentityHelper.h"
#include "account/windows/LoginWindows.h"
#include "config/model/DefsConfig.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "platform/backend/BackendWire.h"
#include "platform/backend/ReasonCodes.h"
#include "tests/account/SignInFixture.h"
#include "tests/foundation/LogCapture.h"

// The identity frame over the simulated back-end and sign-ins: what a login
// ends in, which windows it opens (a player answers them), the upload and the
// one-time reward.
namespace {

using namespace Dozered::Account::Identity;
using Dozered::Account::Windows::InstructionWindow;
using Dozered::Core::Rewards::RewardsTrack;
using platform::backend::AuthenticationType;
using QF::Auth::BrainCloud::BrainCloudAuthService;
using QF::Auth::BrainCloud::LoginType;

class IdentityFrameTest : public accounttest::SignInFixture {
protected:
    void SetUp() override {
        SignInFixture::SetUp();
        // The reward window's text is expected to name this amount, as in "RewardWindow Soft 40".
        login->SoftCurrencyLoginReward = 40;
        // Level 5 lies between the cloud levels 2 and 20 of the merge conflict test, so the
        // comparison can go either way there.
        SetLocalLevels(5);
    }
    // The helper lives only for this call, but its callback may run later, when a test closes the
    // error window. It therefore captures the fixture and nothing local.
    BrainCloudLoginResult Login(AuthenticationType type, bool showErrors = true, bool autoLogin = false) {
        BrainCloudIdentityHelper frame([this](bool ok) { continued.push_back(ok); }, showErrors);
        return Play(frame.LoginAsync(type, AuthenticationParameters(LoginType::Manual, false, {}, autoLogin)));
    }
    int Uploads() {
        const auto& requests = Server().Requests();
        return static_cast<int>(std::count_if(requests.begin(), requests.end(), [](const auto& r) {
            return r.operation == platform::backend::BackendOperations::UpdateSingleton;
        }));
    }
    // One entry for each time the frame goes on: true with the login, false without it.
    std::vector<bool> continued;
};

TEST_F(IdentityFrameTest, AnAnonymousProfileAttachesUploadsAndEarnsTheRewardOnlyOnce) {
    struct Case {
        const char* name;
        bool autoLogin;
        bool alreadyReceived;
        bool rewarded;
    };
    // The reward needs both a manual login and an unset received flag; the second and third cases
    // each take one of the two away.
    for (const Case c : {Case{"manual", false, false, true}, Case{"automatic", true, false, false},
                         Case{"already received", false, true, false}}) {
        SCOPED_TRACE(c.name);
        // A kept Facebook session would be reused, and the id scripted for this case on the next
        // line would not be read.
        QF::Auth::Facebook::FacebookAuthService::Logout();
        facebook->script.dialogToken = {std::string("fb-") + c.name, "token"};
        Cloud().SetLoginRewardReceived(c.alreadyReceived);
        State().Require<::Dozered::Core::Controller::RewardsController>().GetRewardsTrack(RewardsTrack::General).clear();
        answered.clear();
        continued.clear();
        LoginAnonymously();
        // Cleared after the anonymous login, so the upload count covers only what the Facebook
        // login causes.
        Server().ClearRequests();

        EXPECT_EQ(Login(AuthenticationType::Facebook, true, c.autoLogin), BrainCloudLoginResult::Success);
        EXPECT_EQ(BrainCloudAuthService::CachedAuthTypes(), std::vector<AuthenticationType>{AuthenticationType::Facebook});
        // The first identity on the profile takes the local state as the cloud copy.
        EXPECT_EQ(Uploads(), 1);
        EXPECT_EQ(continued, std::vector<bool>{true});
        // The general track's reward window granted the reward and showed it (the player closed it).
        EXPECT_EQ(answered, c.rewarded ? std::vector<std::string>{"RewardWindow Soft 40"} : std::vector<std::string>{});
        EXPECT_TRUE(State().Require<::Dozered::Core::Controller::RewardsController>().GetRewardsTrack(RewardsTrack::General).empty());
        // The automatic login leaves the flag false, so it does not use up the reward.
        EXPECT_EQ(Cloud().LoginRewardReceived(), c.rewarded || c.alreadyReceived);
        EXPECT_TRUE(ErrorWindows().empty());
        // The next case starts on a new anonymous profile.
        ASSERT_TRUE(Run(Service::DeleteUser({})).IsSuccess());
        Service::ResetNeedResetState();
    }
}

TEST_F(IdentityFrameTest, AMergeConflictSwitchesAnEmptyProfileAndTheCloudRuleDecides) {
    struct Case {
        int cloudLevels;
        BrainCloudLoginResult result;
    };
    // The local level is 5. A cloud copy at 20 is ahead, so the local state has to be replaced; a
    // cloud copy at 2 is behind, so the local state stays and the login succeeds.
    for (const Case c : {Case{20, BrainCloudLoginResult::NeedReplaceState}, Case{2, BrainCloudLoginResult::Success}}) {
        SCOPED_TRACE(c.cloudLevels);
        Service::ResetForTests();
        InitializeAsTheGameDoes();
        continued.clear();
        // Another profile must own the Facebook identity first, or the attach from the anonymous
        // profile would meet no conflict.
        MakeFacebookOwner(c.cloudLevels);
        LoginAnonymously();
        const auto anonymous = BrainCloudAuthService::ProfileId();
        testlog::LogCapture log;
        EXPECT_EQ(Login(AuthenticationType::Facebook), c.result);
        // The profile changes in both rounds: the switch happens first, and the level rule only
        // decides which state is kept.
        EXPECT_NE(BrainCloudAuthService::ProfileId(), anonymous);
        EXPECT_TRUE(ErrorWindows().empty());
        // Only a login that keeps the local state goes on.
        EXPECT_EQ(continued, c.result == BrainCloudLoginResult::Success ? std::vector<bool>{true} : std::vector<bool>{});
        // The conflict is settled by the switch and must not pass through the failure handler.
        EXPECT_FALSE(log.Contains("HandleFailedBrainCloudAuthentication"));
    }
}

TEST_F(IdentityFrameTest, AMergeConflictOnAProfileWithAnIdentityFailsWithItsWindow) {
    MakeFacebookOwner(20);
    LoginAnonymously();
    // The universal identity means that the profile is no longer empty, and the call below
    // refreshes the client's cached identities. The same conflict then ends in a failure and not
    // in a switch.
    ASSERT_TRUE(Run(Service::AttachUniversalIdentity("qa-player", "secret", {})).IsSuccess());
    ASSERT_TRUE(Run(Service::GetIdentities({})).first.IsSuccess());

    EXPECT_EQ(Login(AuthenticationType::Facebook), BrainCloudLoginResult::Fail);
    EXPECT_EQ(ErrorWindows(), std::vector<std::string>{"BrainCloudIdentityHelper.HandleFailedBrainCloudAuthentication: "
                                                       "BrainCloudAuthServiceErrorType.MergeProfiles"});
    // The game waits for the player: nothing goes on until the window is closed, and then a single
    // false arrives.
    EXPECT_TRUE(continued.empty());
    CloseErrorWindows();
    EXPECT_EQ(continued, std::vector<bool>{false});
}

TEST_F(IdentityFrameTest, WithoutErrorWindowsAFailedLoginIsSilentButAFailedSwitchStillShows) {
    LoginAnonymously();
    // Two refusals are queued. The attach meets a conflict, which on an empty profile starts the
    // switch, and the switch's own authentication is then refused. They are queued after the
    // anonymous login, which would otherwise use up the second one.
    Server().FailNext(platform::backend::BackendOperations::AttachIdentity, platform::backend::ReasonCodes::MergeProfiles,
                      403);
    Server().FailNext(platform::backend::BackendOperations::Authenticate, platform::backend::ReasonCodes::MergeProfiles, 403);
    testlog::LogCapture log;
    EXPECT_EQ(Login(AuthenticationType::Facebook, false), BrainCloudLoginResult::Fail);
    // The switch's refusal reaches the client as an unexpected answer.
    const std::vector<std::string> switchFailed{"BrainCloudIdentityHelper.HandleSmartSwitchAuthenticationResult: "
                                                "BrainCloudAuthServiceErrorType.UnknownInternalError"};
    EXPECT_EQ(ErrorWindows(), switchFailed);
    EXPECT_TRUE(log.Contains("BrainCloudIdentityHelper.HandleSmartSwitchAuthenticationResult: Smart switch "
                             "authentication error: UnknownInternalError"));

    // An ordinary failure with the windows off: nothing more shown, nothing continued
    // (the switch's window is still open).
    QF::Auth::Facebook::FacebookAuthService::Logout();
    // This works only after the logout above, since a kept session would be used without asking
    // the dialog.
    facebook->script.dialog.Cancelled = true;
    EXPECT_EQ(Login(AuthenticationType::Facebook, false), BrainCloudLoginResult::Fail);
    EXPECT_EQ(ErrorWindows(), switchFailed);
    EXPECT_TRUE(continued.empty());
    // Closing the switch's window goes on, without the login.
    CloseErrorWindows();
    // The single false belongs to the first login's window; the silent failure after it adds
    // nothing.
    EXPECT_EQ(continued, std::vector<bool>{false});
}

TEST_F(IdentityFrameTest, GameCenterWithoutAPlayerShowsTheSignInInstructionsThenGoesOnWithFalse) {
    LoginAnonymously();
    gameCenter->script.accept = false;
    EXPECT_EQ(Login(AuthenticationType::GameCenter), BrainCloudLoginResult::Fail);
    // The player read the platform's sign-in instructions and closed them.
    EXPECT_EQ(answered, std::vector<std::string>{std::string("InstructionWindow ") + InstructionWindow::GameCenterLoginInstruction});
    EXPECT_TRUE(ErrorWindows().empty());
    // The instruction window is answered while the login plays, so false is already there without
    // a call to CloseErrorWindows().
    EXPECT_EQ(continued, std::vector<bool>{false});
}

TEST_F(IdentityFrameTest, ACheckThatFailsOrIsCancelledShowsTheLoginResultWindow) {
    LoginAnonymously();
    // This read follows a successful attach, so the login fails only at the check of the cloud
    // state. That is why the window's text names the handler for a successful authentication.
    Server().FailNext(platform::backend::BackendOperations::GetSingleton, 40001, 500);
    EXPECT_EQ(Login(AuthenticationType::Facebook), BrainCloudLoginResult::Fail);
    EXPECT_EQ(ErrorWindows(), std::vector<std::string>{
                                  "BrainCloudIdentityHelper.HandleSuccessfulBrainCloudAuthentication: LoginResultType.Fail"});
    EXPECT_TRUE(continued.empty());
}

TEST_F(IdentityFrameTest, AFailedDetachIsLoggedAndShownWhateverTheFlag) {
    LoginAnonymously();
    ASSERT_EQ(Login(AuthenticationType::Facebook), BrainCloudLoginResult::Success);
    // Refreshes the client's cached identities, from which the detach takes the id to send.
    ASSERT_TRUE(Run(Service::GetIdentities({})).first.IsSuccess());
    // Refuses one detach only, so the second attempt at the end of the test can succeed.
    Server().FailNext(platform::backend::BackendOperations::DetachIdentity, platform::backend::ReasonCodes::MissingIdentityError);
    testlog::LogCapture log;
    BrainCloudIdentityHelper frame({}, false);
    EXPECT_FALSE(Run(frame.DetachIdentityAsync(AuthenticationType::Facebook, {})).IsSuccess());
    EXPECT_TRUE(log.Contains("BrainCloudIdentityHelper.HandleDetachIdentityResult: Detach identity error: "));
    const auto errors = ErrorWindows();
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 matches only at the start of the text, which leaves the
    // kind of error after the dot open.
    EXPECT_EQ(errors[0].rfind("BrainCloudIdentityHelper.HandleDetachIdentityResult: BrainCloudAuthServiceErrorType.", 0),
              0u);
    // A successful detach refreshes the identities: the profile has none left.
    BrainCloudIdentityHelper again;
    EXPECT_TRUE(Run(again.DetachIdentityAsync(AuthenticationType::Facebook, {})).IsSuccess());
    // Gives the refresh that follows the detach time to be answered before the cache is read.
    Step(10);
    EXPECT_TRUE(BrainCloudAuthService::CachedAuthTypes().empty());
}

}  // namespace
