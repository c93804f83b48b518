/*
 * Tests the helpers of five sign-in providers directly, below the identity frame, with a simulated
 * back-end and simulated platform sign-ins. For the four device providers a login goes from the
 * helper to the provider's static facade, which supplies the id and token, and from there to the
 * back-end service; the tests read the last request to see what was sent. When credentials are
 * missing, nothing may be sent at all. A detach goes another way and takes the id from the
 * client's cached identities, while the universal account uses configured credentials for both.
 * Facades and configuration are static and outlive a test, so they are reset around it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/identity/AppleIdentityHelper.h"
#include "account/identity/FacebookIdentityHelper.h"
#include "account/identity/GameCenterIdentityHelper.h"
#include "account/identity/GoogleIdentityHelper.h"
#include "account/identity/UniversalIdentityHelper.h"
#include "auth/facebook/FacebookAuthService.h"
#include "auth/gamecenter/GameCenterAuthService.h"
#include "auth/googleplaygames/GooglePlayGamesAuthService.h"
#include "auth/signinwithapple/SignInWithAppleAuthService.h"
#include "core/context/Configs.h"
#include "platform/backend/ReasonCodes.h"
#include "platform/signin/AppleSignInPlatform.h"
#include "platform/signin/FacebookSdk.h"
#include "platform/signin/GameCenterPlatform.h"
#include "platform/signin/PlayGamesPlatform.h"
#include "tests/auth/AuthTestSupport.h"
#include "tests/foundation/LogCapture.h"

namespace {

using namespace Dozered::Account::Identity;
using ErrorType = QF::Auth::BrainCloud::BrainCloudAuthServiceErrorType;
using QF::Auth::BrainCloud::BrainCloudAuthService;
using QF::Auth::Facebook::FacebookAuthService;
using QF::Auth::GameCenter::GameCenterAuthService;
using QF::Auth::GooglePlayGames::GooglePlayGamesAuthService;
using QF::Auth::SignInWithApple::SignInWithAppleAuthService;
using platform::backend::AuthenticationType;
using platform::backend::ReasonCodes;
using platform::signin::SignInStatus;

using Operation = std::function<engine::Task<BrainCloudAuthServiceResult>(IServiceIdentityHelper&)>;

// The four operations that need the provider's credentials, as the frame calls them.
struct NamedOperation {
    const char* name;
    // Starts the operation on the given helper and returns its task; the caller has to run the
    // engine until it is done.
    Operation run;
};
// Built once on first use and then shared, which works because the entries keep no state. The
// refused sign-in test compares the name "merge" to pick its expected error, so that name has to
// change in both places.
const std::vector<NamedOperation>& CredentialOperations() {
    static const std::vector<NamedOperation> operations{
        {"attach", [](IServiceIdentityHelper& h) { return h.AttachIdentity(LoginType::Manual, {}); }},
        {"authenticate",
         [](IServiceIdentityHelper& h) { return h.Authenticate(AuthenticationParameters(LoginType::Manual, true, {}, false)); }},
        {"switch", [](IServiceIdentityHelper& h) { return h.SmartSwitchAuthenticate({}); }},
        {"merge", [](IServiceIdentityHelper& h) { return h.MergeIdentity({}); }},
    };
    return operations;
}

// The back-end and every sign-in stand-in, on a simulated iPhone of a QA build
// (where each provider's platform sign-in exists).
class IdentityHelpers : public authtest::AuthFixture {
protected:
    void SetUp() override {
        // The device is chosen before the base SetUp prepares the engine. The platform test
        // further down, which changes the device later, has to recreate the engine for the same
        // reason.
        UseIdentity({engine::RuntimePlatform::IPhonePlayer, engine::StoreFlavour::AppStore, engine::BuildType::QA});
        AuthFixture::SetUp();
        Dozered::Context::Configs::ResetForTests();
        ResetFacades();
        platform::signin::FacebookSdk::SetInstance(_facebook);
        platform::signin::PlayGamesPlatform::SetInstance(_playGames);
        platform::signin::GameCenterPlatform::SetInstance(_gameCenter);
        platform::signin::AppleSignInPlatform::SetInstance(_apple);
        FacebookAuthService::TryInitialize(true);
        GooglePlayGamesAuthService::TryInitialize(true);
        GameCenterAuthService::TryInitialize(true);
        SignInWithAppleAuthService::TryInitialize(true);
    }
    void TearDown() override {
        ResetFacades();
        platform::signin::FacebookSdk::SetInstance(nullptr);
        platform::signin::PlayGamesPlatform::SetInstance(nullptr);
        platform::signin::GameCenterPlatform::SetInstance(nullptr);
        platform::signin::AppleSignInPlatform::SetInstance(nullptr);
        Dozered::Context::Configs::ResetForTests();
        AuthFixture::TearDown();
    }
    // Called at both ends of a test, so that neither a session from an earlier test gets in nor
    // one from this test gets out.
    static void ResetFacades() {
        FacebookAuthService::ResetForTests();
        GooglePlayGamesAuthService::ResetForTests();
        GameCenterAuthService::ResetForTests();
        SignInWithAppleAuthService::ResetForTests();
    }

    // Counts requests of every kind since the last clearing, including those made by an anonymous
    // login.
    int BackendCalls() { return static_cast<int>(Server().Requests().size()); }
    // Needs at least one recorded request. It shows the newest one, so a test has to read it
    // before the next call to the back-end.
    const nlohmann::json& LastParams() { return Server().Requests().back().params; }
    // Logs in anonymously and attaches the identity, so the client has it cached.
    void AttachAndCache(IServiceIdentityHelper& helper) {
        LoginAnonymously();
        ASSERT_TRUE(Run(helper.AttachIdentity(LoginType::Manual, {})).IsSuccess());
        // The detach looks for its id among the cached identities, so they are fetched after the
        // attach.
        ASSERT_TRUE(Run(BrainCloudAuthService::GetIdentities({})).first.IsSuccess());
        // From here on the recorded requests tell only about the operation under test.
        Server().ClearRequests();
    }

    std::shared_ptr<platform::signin::SimulatedFacebookSdk> _facebook =
        std::make_shared<platform::signin::SimulatedFacebookSdk>();
    std::shared_ptr<platform::signin::SimulatedPlayGamesPlatform> _playGames =
        std::make_shared<platform::signin::SimulatedPlayGamesPlatform>();
    std::shared_ptr<platform::signin::SimulatedGameCenterPlatform> _gameCenter =
        std::make_shared<platform::signin::SimulatedGameCenterPlatform>();
    std::shared_ptr<platform::signin::SimulatedAppleSignInPlatform> _apple =
        std::make_shared<platform::signin::SimulatedAppleSignInPlatform>();
};

// ---- missing credentials never reach the back-end ------------------------------------------------------

TEST_F(IdentityHelpers, ARefusedSignInEndsEachOperationWithoutABackendCallOrLog) {
    _facebook->script.dialog.Cancelled = true;
    // Play Games has separate answers for the manual and the silent sign-in, so both must refuse;
    // for the other providers one setting is enough.
    _playGames->script.manual = SignInStatus::Canceled;
    _playGames->script.silent = SignInStatus::Canceled;
    _gameCenter->script.accept = false;
    _apple->script.accept = false;
    LoginAnonymously();
    Server().ClearRequests();

    struct Provider {
        const char* name;
        std::shared_ptr<IServiceIdentityHelper> helper;
        ErrorType missing;       // attach, authenticate, switch
        // Differs from the field above only for Game Center, whose merge reports the general error
        // while its other three operations report missing credentials.
        ErrorType missingMerge;
    };
    const std::vector<Provider> providers{
        {"Facebook", std::make_shared<FacebookIdentityHelper>(), ErrorType::UnknownInternalError, ErrorType::UnknownInternalError},
        {"Google", std::make_shared<GoogleIdentityHelper>(), ErrorType::UnknownInternalError, ErrorType::UnknownInternalError},
        {"Apple", std::make_shared<AppleIdentityHelper>(), ErrorType::UnknownInternalError, ErrorType::UnknownInternalError},
        {"GameCenter", std::make_shared<GameCenterIdentityHelper>(), ErrorType::ExternalCredentialsNotAvailable,
         ErrorType::UnknownInternalError},
    };
    // One capture spans all sixteen runs, four providers with four operations each. A player who
    // declines is no error, so the log has to stay empty to the end.
    testlog::LogCapture log;
    for (const auto& p : providers) {
        for (const auto& op : CredentialOperations()) {
            const auto expected = std::string(op.name) == "merge" ? p.missingMerge : p.missing;
            EXPECT_EQ(Run(op.run(*p.helper)).ErrorType(), expected) << p.name << " " << op.name;
        }
    }
    EXPECT_EQ(BackendCalls(), 0);
    EXPECT_EQ(authtest::Logged(log), "");
}

TEST_F(IdentityHelpers, ASignedInSessionWithoutIdOrTokenIsLoggedAndSendsNothing) {
    // Here the sign-in itself goes through but half of the credentials is missing: Facebook and
    // Apple give an id without a token, Play Games and Game Center give no usable player id.
    _facebook->script.dialogToken = {"fb-user-1", ""};
    _playGames->script.playerId = "0";  // the platform's way of saying "no player"
    _gameCenter->script.playerId = "";
    _apple->script.credential = {"apple-user-1", ""};
    struct Case {
        std::shared_ptr<IServiceIdentityHelper> helper;
        std::string error;
        ErrorType result;
    };
    const std::vector<Case> cases{
        {std::make_shared<FacebookIdentityHelper>(),
         "FacebookIdentityHelper.TryAuthenticateFacebookSdk: AuthUserId or AuthToken is null or empty",
         ErrorType::UnknownInternalError},
        {std::make_shared<GoogleIdentityHelper>(),
         "GoogleIdentityHelper.AuthenticateGooglePlayGames: failed to get Google Play Games user ID",
         ErrorType::UnknownInternalError},
        {std::make_shared<AppleIdentityHelper>(),
         "AppleIdentityHelper.AuthenticateApple: failed to get Apple user ID or auth token", ErrorType::UnknownInternalError},
        {std::make_shared<GameCenterIdentityHelper>(), "GameCenterIdentityHelper.AuthenticateGameCenter:",
         ErrorType::ExternalCredentialsNotAvailable},
    };
    for (const auto& c : cases) {
        // A new capture for each provider, so the count of one error below belongs to that
        // provider alone.
        testlog::LogCapture log;
        EXPECT_EQ(Run(c.helper->Authenticate(AuthenticationParameters(LoginType::Manual, true, {}, false))).ErrorType(),
                  c.result)
            << c.error;
        EXPECT_EQ(log.Count("[Error]"), 1) << c.error;
        EXPECT_TRUE(log.Contains(c.error)) << log.Text();
    }
    EXPECT_EQ(BackendCalls(), 0);
}

TEST_F(IdentityHelpers, PlayGamesWithoutAnAuthCodeIsLoggedAndSendsNothing) {
    GoogleIdentityHelper helper;
    // Signs in while the platform still gives a code. Each back-end call asks for a code of its
    // own, so emptying it afterwards makes only the attach fail, with the player still signed in.
    ASSERT_TRUE(Run(helper.LoginExternalService(LoginType::Manual, {})));
    _playGames->script.serverAuthCode = "";  // the platform gives no code for the next request
    LoginAnonymously();
    Server().ClearRequests();
    testlog::LogCapture log;
    EXPECT_EQ(Run(helper.AttachIdentity(LoginType::Manual, {})).ErrorType(), ErrorType::UnknownInternalError);
    EXPECT_TRUE(log.Contains("GoogleIdentityHelper.AuthenticateGooglePlayGames: failed to get Google Play Games auth token"));
    EXPECT_EQ(BackendCalls(), 0);
}

// ---- the providers' sign-in and what reaches the back-end ----------------------------------------------

TEST_F(IdentityHelpers, FacebookUsesAnExistingSessionAsItIs) {
    _facebook->SetSession(platform::signin::FacebookAccessToken{"fb-kept", "fb-kept-token"}, true);
    FacebookIdentityHelper helper;
    auto loggedIn = helper.IsExternalServiceLoggedIn({});
    ASSERT_TRUE(loggedIn.IsCompleted());  // the facade's answer of the moment, no wait
    EXPECT_TRUE(loggedIn.GetResult());
    ASSERT_TRUE(Run(helper.Authenticate(AuthenticationParameters(LoginType::Manual, false, {}, false))).IsSuccess());
    // The kept session was enough: no dialog was opened, and the id and token sent below are the
    // ones set at the start.
    EXPECT_EQ(_facebook->DialogCalls(), 0);
    EXPECT_EQ(LastParams()["externalId"], "fb-kept");
    EXPECT_EQ(LastParams()["authenticationToken"], "fb-kept-token");
    // The login was called with false for its create flag, yet the request carries true. Facebook
    // does not pass the flag on, whereas the Play Games test below expects it to be.
    EXPECT_EQ(LastParams()["forceCreate"], true);
}

TEST_F(IdentityHelpers, PlayGamesFetchesANewCodeForEveryCallAndPassesTheCreateFlagOnlyToTheLogin) {
    GoogleIdentityHelper helper;
    ASSERT_TRUE(Run(helper.LoginExternalService(LoginType::Manual, {})));
    // The sign-in may already have asked for a code and opened a dialog, so the checks at the end
    // compare with these starting values.
    const int codesAfterSignIn = _playGames->AccessRequests();
    const int manualSignIns = _playGames->ManualCalls();

    _playGames->script.serverAuthCode = "code-for-login";  // no profile owns the player yet
    EXPECT_EQ(Run(helper.Authenticate(AuthenticationParameters(LoginType::Manual, false, {}, false))).ErrorType(),
              ErrorType::MissingProfile);
    EXPECT_EQ(LastParams()["authenticationToken"], "code-for-login");
    EXPECT_EQ(LastParams()["forceCreate"], false);

    _playGames->script.serverAuthCode = "code-for-second-login";
    // The same login with the flag set creates the profile that the first attempt missed, and the
    // switch below then has a profile to go to.
    ASSERT_TRUE(Run(helper.Authenticate(AuthenticationParameters(LoginType::Manual, true, {}, false))).IsSuccess());
    EXPECT_EQ(LastParams()["authenticationToken"], "code-for-second-login");
    EXPECT_EQ(LastParams()["forceCreate"], true);

    _playGames->script.serverAuthCode = "code-for-switch";
    ASSERT_TRUE(Run(helper.SmartSwitchAuthenticate({})).IsSuccess());
    EXPECT_EQ(LastParams()["authenticationToken"], "code-for-switch");

    // Three calls, three codes: even the login that ended with a missing profile asked for one.
    // The codes are not kept from one call to the next, which the different tokens above show as
    // well.
    EXPECT_EQ(_playGames->AccessRequests(), codesAfterSignIn + 3);
    EXPECT_EQ(_playGames->ManualCalls(), manualSignIns);  // signed in already: no dialog
    EXPECT_EQ(_playGames->SilentCalls(), 0);
}

TEST_F(IdentityHelpers, GameCenterAndAppleSignInBeforeEveryCallEvenWhenSignedIn) {
    GameCenterIdentityHelper gameCenter;
    AppleIdentityHelper apple;
    // The player is signed in before the first call, so any request to the platform below is one
    // that the helper makes regardless.
    _gameCenter->SetSignedIn(true);
    ASSERT_TRUE(Run(gameCenter.Authenticate(AuthenticationParameters(LoginType::Manual, false, {}, false))).IsSuccess());
    EXPECT_EQ(LastParams()["externalId"], "gc-player-1");
    EXPECT_EQ(LastParams()["forceCreate"], true);  // Game Center always may create the profile
    ASSERT_TRUE(Run(gameCenter.LoginExternalService(LoginType::Silent, {})));
    // One call comes from the login and one from the silent sign-in, so being signed in already
    // saves neither.
    EXPECT_EQ(_gameCenter->AuthenticateCalls(), 2);
    // Ends the back-end session, so the Apple login below starts without Game Center's profile.
    ASSERT_TRUE(Run(BrainCloudAuthService::Logout({})).IsSuccess());

    ASSERT_TRUE(Run(apple.Authenticate(AuthenticationParameters(LoginType::Manual, false, {}, false))).IsSuccess());
    EXPECT_TRUE(Run(apple.IsExternalServiceLoggedIn({})));
    ASSERT_TRUE(Run(BrainCloudAuthService::Logout({})).IsSuccess());
    ASSERT_TRUE(Run(apple.Authenticate(AuthenticationParameters(LoginType::Manual, false, {}, false))).IsSuccess());
    EXPECT_EQ(LastParams()["externalId"], "apple-user-1");
    EXPECT_EQ(LastParams()["authenticationToken"], "apple-token-1");
    // Apple reported a session after the first login, and the second login asked the platform
    // again all the same.
    EXPECT_EQ(_apple->LoginCalls(), 2);
}

TEST_F(IdentityHelpers, BackendErrorsPassThroughUnchanged) {
    // The simulated sign-ins accept unless a script says otherwise, so the errors in this test
    // come from the back-end service and not from missing credentials.
    FacebookIdentityHelper facebook;
    GoogleIdentityHelper google;
    // Without a session the back-end answers before any request.
    EXPECT_EQ(Run(facebook.AttachIdentity(LoginType::Manual, {})).ErrorType(), ErrorType::NotAuthenticated);
    EXPECT_EQ(Run(google.MergeIdentity({})).ErrorType(), ErrorType::NotAuthenticated);
    LoginAnonymously();
    // The service turns the server's reason code into its own error type, here
    // DuplicateIdentityType into DuplicateIdentity, and the helper hands that on as it is.
    Server().FailNext("attachIdentity", ReasonCodes::DuplicateIdentityType, 400);
    EXPECT_EQ(Run(google.AttachIdentity(LoginType::Manual, {})).ErrorType(), ErrorType::DuplicateIdentity);
}

// ---- detach ---------------------------------------------------------------------------------------------

TEST_F(IdentityHelpers, DetachUsesTheCachedIdAndSignsOutOnlyAfterSuccess) {
    GoogleIdentityHelper helper;
    AttachAndCache(helper);
    _playGames->script.playerId = "another-player";  // the device's sign-in is not consulted
    ASSERT_TRUE(GooglePlayGamesAuthService::AuthToken().has_value());

    Server().FailNext("detachIdentity", ReasonCodes::MissingIdentityError, 400);
    // A refused detach changes nothing on the client: the cached id is still there for the second
    // try, and the device stays signed in. Signing out before the answer would leave the profile
    // attached to a player who is no longer signed in.
    EXPECT_EQ(Run(helper.DetachIdentity({})).ErrorType(), ErrorType::MissingIdentity);
    EXPECT_EQ(LastParams()["externalId"], "g-player-1");
    EXPECT_TRUE(GooglePlayGamesAuthService::AuthToken().has_value());  // still signed in

    ASSERT_TRUE(Run(helper.DetachIdentity({})).IsSuccess());
    EXPECT_EQ(LastParams()["externalId"], "g-player-1");
    EXPECT_EQ(LastParams()["continueAnonymous"], true);
    EXPECT_FALSE(GooglePlayGamesAuthService::AuthToken().has_value());  // signed out
}

TEST_F(IdentityHelpers, DetachWithoutACachedIdSendsNothing) {
    struct Case {
        std::shared_ptr<IServiceIdentityHelper> helper;
        std::string error;
        ErrorType result;
    };
    const std::vector<Case> cases{
        {std::make_shared<FacebookIdentityHelper>(), "FacebookIdentityHelper.DetachIdentity: AuthUserId is null or empty",
         ErrorType::UnknownInternalError},
        {std::make_shared<GoogleIdentityHelper>(), "GoogleIdentityHelper.DetachIdentity: AuthUserId is null or empty",
         ErrorType::UnknownInternalError},
        {std::make_shared<AppleIdentityHelper>(), "AppleIdentityHelper.DetachIdentity: AuthUserId is null or empty",
         ErrorType::UnknownInternalError},
        {std::make_shared<GameCenterIdentityHelper>(),
         "GameCenterIdentityHelper.DetachIdentity: GameCenterId is null or empty",
         ErrorType::ExternalCredentialsNotAvailable},
    };
    // Game Center is signed in on the device and its detach still finds no id, because only the
    // cached identities count. The last line checks that the failed detach leaves this sign-in
    // alone.
    _gameCenter->SetSignedIn(true);
    // A new anonymous profile carries no identity, so there is no cached id for any of the four
    // providers.
    LoginAnonymously();
    Server().ClearRequests();
    for (const auto& c : cases) {
        testlog::LogCapture log;
        EXPECT_EQ(Run(c.helper->DetachIdentity({})).ErrorType(), c.result) << c.error;
        EXPECT_TRUE(log.Contains("[Error]") && log.Contains(c.error)) << log.Text();
    }
    EXPECT_EQ(BackendCalls(), 0);
    EXPECT_TRUE(_gameCenter->IsAuthenticated());
}

TEST_F(IdentityHelpers, FacebookDetachWorksWhileTheDeviceSessionIsSignedOut) {
    FacebookIdentityHelper helper;
    AttachAndCache(helper);
    // Ends the device session but leaves the cached identity, so the detach can still send
    // "fb-user-1".
    helper.LogoutExternalService();
    ASSERT_FALSE(FacebookAuthService::IsLoggedIn());
    ASSERT_TRUE(Run(helper.DetachIdentity({})).IsSuccess());
    EXPECT_EQ(LastParams()["externalId"], "fb-user-1");
}

// ---- the universal test account -------------------------------------------------------------------------

TEST_F(IdentityHelpers, UniversalUsesTheConfiguredTestAccount) {
    // The universal account has no platform sign-in behind it. With credentials configured it
    // counts as logged in, and both values are sent as they stand.
    BrainCloudAuthService::SetUniversalCredentials("QA001", "abcd");
    UniversalIdentityHelper helper;
    EXPECT_TRUE(Run(helper.IsExternalServiceLoggedIn({})));
    EXPECT_TRUE(Run(helper.LoginExternalService(LoginType::Manual, {})));
    ASSERT_TRUE(Run(helper.Authenticate(AuthenticationParameters(LoginType::Manual, false, {}, false))).IsSuccess());
    EXPECT_EQ(LastParams()["authenticationType"], "Universal");
    EXPECT_EQ(LastParams()["externalId"], "QA001");
    EXPECT_EQ(LastParams()["authenticationToken"], "abcd");
    // The detach sends the configured id, whatever id the profile carries.
    ASSERT_TRUE(Run(BrainCloudAuthService::GetIdentities({})).first.IsSuccess());
    BrainCloudAuthService::SetUniversalCredentials("QA002", "efgh");
    // The profile carries QA001 while QA002 is now configured. The detach sends QA002, which the
    // server does not find on the profile, so it answers with a missing identity.
    EXPECT_EQ(Run(helper.DetachIdentity({})).ErrorType(), ErrorType::MissingIdentity);
    EXPECT_EQ(LastParams()["externalId"], "QA002");
}

// ---- where each provider is offered ---------------------------------------------------------------------

class IdentityHelperPlatforms : public testkit::EngineFixture {
protected:
    void TearDown() override {
        // The cases below set the shared configuration to their own devices, so it is put back for
        // the tests that follow.
        Dozered::Context::Configs::ResetForTests();
        EngineFixture::TearDown();
    }
};

TEST_F(IdentityHelperPlatforms, EachProviderIsSupportedWhereItsPlatformSignInExists) {
    using engine::BuildType;
    using engine::RuntimePlatform;
    using engine::StoreFlavour;
    struct Case {
        engine::RuntimeIdentity device;
        bool facebook, google, apple, gameCenter, universal;
    };
    // Facebook is offered on both phone platforms whatever the store. Google needs the Google Play
    // store, so the Amazon phone has none. Apple and Game Center belong to the iPhone. Universal
    // follows the build type: it is there for QA on Android and on the desktop, and absent from
    // both production rows.
    const std::vector<Case> cases{
        {{RuntimePlatform::Android, StoreFlavour::GooglePlay, BuildType::Production}, true, true, false, false, false},
        {{RuntimePlatform::Android, StoreFlavour::Amazon, BuildType::QA}, true, false, false, false, true},
        {{RuntimePlatform::IPhonePlayer, StoreFlavour::AppStore, BuildType::Production}, true, false, true, true, false},
        {{RuntimePlatform::Desktop, StoreFlavour::Desktop, BuildType::QA}, false, false, false, false, true},
    };
    for (const auto& c : cases) {
        // The device has to be set both for the engine, which is recreated to take it up, and for
        // the configuration. Changing only one would leave the two describing different devices.
        UseIdentity(c.device);
        RecreateEngine();
        Dozered::Context::Configs::ResetForTests(c.device);
        const std::string where = std::string(engine::ToText(c.device.platform)) + "/" +
                                  std::string(engine::ToText(c.device.store)) + "/" +
                                  std::string(engine::ToText(c.device.build));
        EXPECT_EQ(FacebookIdentityHelper().IsSupportedPlatform(), c.facebook) << where;
        EXPECT_EQ(GoogleIdentityHelper().IsSupportedPlatform(), c.google) << where;
        EXPECT_EQ(AppleIdentityHelper().IsSupportedPlatform(), c.apple) << where;
        EXPECT_EQ(GameCenterIdentityHelper().IsSupportedPlatform(), c.gameCenter) << where;
        EXPECT_EQ(UniversalIdentityHelper().IsSupportedPlatform(), c.universal) << where;
    }
}

TEST_F(IdentityHelperPlatforms, OffIPhoneTheAppleAndGameCenterSignInsAreTheDisabledOnes) {
    // This fixture does not reset the facades, so the test does it itself, here and again at its
    // end.
    SignInWithAppleAuthService::ResetForTests();
    GameCenterAuthService::ResetForTests();
    SignInWithAppleAuthService::TryInitialize(true);
    GameCenterAuthService::TryInitialize(true);
    AppleIdentityHelper apple;
    GameCenterIdentityHelper gameCenter;
    testlog::LogCapture log;
    // Both logins are started before either is waited for, and the engine then runs until both are
    // done. The ASSERT leaves the test if they do not finish, so GetResult() is read only on
    // completed tasks.
    auto appleLogin = apple.Authenticate(AuthenticationParameters(LoginType::Manual, false, {}, false));
    auto gameCenterLogin = gameCenter.Authenticate(AuthenticationParameters(LoginType::Manual, false, {}, false));
    ASSERT_TRUE(RunUntil([&] { return appleLogin.IsCompleted() && gameCenterLogin.IsCompleted(); }, 10));
    // The two errors are the same as when a player declines on an iPhone.
    EXPECT_EQ(appleLogin.GetResult().ErrorType(), ErrorType::UnknownInternalError);
    EXPECT_EQ(gameCenterLogin.GetResult().ErrorType(), ErrorType::ExternalCredentialsNotAvailable);
    // A disabled sign-in counts as an ordinary refusal, so nothing may be logged.
    EXPECT_EQ(log.Text(), "");
    SignInWithAppleAuthService::ResetForTests();
    GameCenterAuthService::ResetForTests();
}

}  // namespace
