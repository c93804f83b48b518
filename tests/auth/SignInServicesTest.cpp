/*
 * Exercises the static facades for Facebook, Google Play Games, Sign in with Apple and Game Center
 * before set-up, switched off and, for the first two, switched on. Those two reach their SDK
 * through a replaceable instance, where the fixture puts simulated SDKs whose scripts decide how
 * each step answers. A test sets the script or session, calls the facade, then reads the result,
 * the log and the call counters. The facades hold static state, so everything is reset around each
 * test. Failures show up as false or an empty optional, with a log line where the case counts as
 * an error.
 */
#include <gtest/gtest.h>

#include <memory>

#include "auth/facebook/FacebookAuthService.h"
#include "auth/gamecenter/GameCenterAuthService.h"
#include "auth/googleplaygames/GooglePlayGamesAuthService.h"
#include "auth/signinwithapple/SignInWithAppleAuthService.h"
#include "engine/async/CancellationTokenSource.h"
#include "platform/signin/FacebookSdk.h"
#include "platform/signin/PlayGamesPlatform.h"
#include "tests/auth/AuthTestSupport.h"
#include "tests/foundation/LogCapture.h"
#include "tests/support/EngineFixture.h"

namespace {

using QF::Auth::BrainCloud::LoginType;
using QF::Auth::Facebook::FacebookAuthService;
using QF::Auth::GameCenter::GameCenterAuthService;
using QF::Auth::GooglePlayGames::GooglePlayGamesAuthService;
using QF::Auth::SignInWithApple::SignInWithAppleAuthService;
using platform::signin::Delivery;
using platform::signin::SignInStatus;

// Ends with the newline of a captured line, so that several expected lines can be joined with +
// and compared with the whole log.
std::string FacebookLine(const std::string& message) {
    return "[Exception!] QF::Auth::Facebook::FacebookAuthServiceException: " + message + "\n";
}
// The default type is the one used below the facade. The facade's own "not initialized" error has
// a different type, which the test for it passes in.
std::string PlayGamesLine(const std::string& message, const std::string& type = "GooglePlayGamesAuthException") {
    return "[Exception!] QF::Auth::GooglePlayGames::" + type + ": " + message + "\n";
}

// The simulated SDKs are shared: the tests script and inspect the same objects that the services
// find through the static SetInstance slots.
class SignInTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The services are cleared before the new SDKs go in, so state left by an earlier test
        // never meets them.
        ResetAll();
        platform::signin::FacebookSdk::SetInstance(_facebook);
        platform::signin::PlayGamesPlatform::SetInstance(_playGames);
    }
    void TearDown() override {
        // The services are reset while the SDKs and the engine are still there; the engine goes
        // last.
        ResetAll();
        // The slots are static and would otherwise hold on to this test's SDK objects after the
        // fixture is gone.
        platform::signin::FacebookSdk::SetInstance(nullptr);
        platform::signin::PlayGamesPlatform::SetInstance(nullptr);
        EngineFixture::TearDown();
    }
    static void ResetAll() {
        FacebookAuthService::ResetForTests();
        GooglePlayGamesAuthService::ResetForTests();
        SignInWithAppleAuthService::ResetForTests();
        GameCenterAuthService::ResetForTests();
    }

    // The frame limit turns a task that never ends into a failed expectation instead of an endless
    // loop. The task is taken by value, so one kept in a variable has to be moved in. The check is
    // an EXPECT because a GoogleTest ASSERT cannot be used in a function that returns a value.
    template <typename T>
    T Run(engine::Task<T> task, int maxFrames = 100) {
        EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }, maxFrames)) << "the task did not finish";
        return task.GetResult();
    }

    // GoogleTest builds a new fixture object for each test, so the call counters start from zero
    // every time.
    std::shared_ptr<platform::signin::SimulatedFacebookSdk> _facebook =
        std::make_shared<platform::signin::SimulatedFacebookSdk>();
    std::shared_ptr<platform::signin::SimulatedPlayGamesPlatform> _playGames =
        std::make_shared<platform::signin::SimulatedPlayGamesPlatform>();
};

// ---- the facade pattern, for all four services -------------------------------------------------------

TEST_F(SignInTest, CallsBeforeInitialisationAreHarmlessAndLogged) {
    // Seven calls give five lines, in call order: IsInitialized and IsLoggedIn stay silent. The
    // line naming ServiceImpl comes from AuthUserId, which reports under the accessor's name and
    // not its own.
    testlog::LogCapture log;
    EXPECT_FALSE(FacebookAuthService::IsInitialized());
    EXPECT_FALSE(FacebookAuthService::IsLoggedIn());
    EXPECT_FALSE(Run(FacebookAuthService::Login()));
    EXPECT_EQ(FacebookAuthService::AuthUserId(), std::nullopt);
    FacebookAuthService::Logout();
    EXPECT_FALSE(Run(FacebookAuthService::LoadUserAvatar()).has_value());
    EXPECT_FALSE(Run(FacebookAuthService::TryRestoreSession()));
    EXPECT_EQ(authtest::Logged(log), FacebookLine("FacebookAuthService.Login: not initialized") +
                                         FacebookLine("FacebookAuthService.ServiceImpl: not initialized") +
                                         FacebookLine("FacebookAuthService.Logout: not initialized") +
                                         FacebookLine("FacebookAuthService.LoadUserAvatar: not initialized") +
                                         FacebookLine("FacebookAuthService.TryRestoreSession: not initialized"));
}

TEST_F(SignInTest, OtherFacadesNameThemselvesWhenNotInitialised) {
    // IsLoggedIn is not uniform across the facades: Play Games answers false in silence, while
    // Apple and Game Center log the missing set-up. Apple's version also returns a task, hence the
    // Run.
    testlog::LogCapture log;
    EXPECT_FALSE(GooglePlayGamesAuthService::IsLoggedIn());
    EXPECT_FALSE(Run(GooglePlayGamesAuthService::GetNewAuthToken()).has_value());
    EXPECT_FALSE(Run(SignInWithAppleAuthService::IsLoggedIn()));
    EXPECT_FALSE(GameCenterAuthService::IsLoggedIn());
    EXPECT_EQ(GameCenterAuthService::AuthUserId(), std::nullopt);
    EXPECT_EQ(authtest::Logged(log),
              PlayGamesLine("GooglePlayGamesAuthService.GetNewAuthToken: not initialized",
                            "GooglePlayGamesAuthServiceException") +
                  "[Exception!] QF::Auth::SignInWithApple::SignInWithAppleAuthServiceException: "
                  "SignInWithAppleAuthService.IsLoggedIn: not initialized\n"
                  "[Exception!] QF::Auth::GameCenter::GameCenterAuthServiceException: "
                  "GameCenterAuthService.IsLoggedIn: not initialized\n"
                  "[Exception!] QF::Auth::GameCenter::GameCenterAuthServiceException: "
                  "GameCenterAuthService.ServiceImpl: not initialized\n");
}

TEST_F(SignInTest, DisabledServiceStaysDisabled) {
    // Both SDKs get a signed-in user first, so each false or empty answer below must come from the
    // switched-off service and not from a missing login.
    _facebook->SetSession(platform::signin::FacebookAccessToken{"u", "t"}, true);
    _playGames->SetSignedIn(true);
    FacebookAuthService::TryInitialize(false);
    // The first call decides. A later true neither enables the service nor logs anything.
    FacebookAuthService::TryInitialize(true);
    GooglePlayGamesAuthService::TryInitialize(false);
    GooglePlayGamesAuthService::TryInitialize(true);
    testlog::LogCapture log;

    // Initialised means that the choice was made, not that the service is on.
    EXPECT_TRUE(FacebookAuthService::IsInitialized());
    EXPECT_FALSE(FacebookAuthService::IsLoggedIn());
    EXPECT_EQ(FacebookAuthService::AuthUserId(), std::nullopt);
    EXPECT_EQ(FacebookAuthService::AuthToken(), std::nullopt);
    EXPECT_FALSE(Run(FacebookAuthService::Login()));
    EXPECT_FALSE(Run(FacebookAuthService::LoadUserAvatar()).has_value());
    EXPECT_FALSE(Run(FacebookAuthService::TryRestoreSession()));

    EXPECT_FALSE(GooglePlayGamesAuthService::IsLoggedIn());
    EXPECT_EQ(GooglePlayGamesAuthService::AuthUserId(), std::nullopt);
    EXPECT_EQ(GooglePlayGamesAuthService::AuthToken(), std::nullopt);
    EXPECT_FALSE(Run(GooglePlayGamesAuthService::Login(LoginType::Manual)));
    EXPECT_FALSE(Run(GooglePlayGamesAuthService::TryRestoreSession()));
    EXPECT_FALSE(Run(GooglePlayGamesAuthService::GetNewAuthToken()).has_value());

    // This is the difference from a service that was not set up: the answers are the same, but
    // nothing is logged. The zero counters then show that neither SDK was even started.
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(_facebook->InitCalls(), 0);
    EXPECT_EQ(_playGames->ActivateCalls(), 0);
}

TEST_F(SignInTest, AppleAndGameCenterAreAlwaysOff) {
    // Passing true makes no difference for these two: they count as initialised and then act like
    // a disabled service, without a log.
    SignInWithAppleAuthService::TryInitialize(true);
    GameCenterAuthService::TryInitialize(true);
    testlog::LogCapture log;
    EXPECT_TRUE(SignInWithAppleAuthService::IsInitialized());
    EXPECT_FALSE(Run(SignInWithAppleAuthService::IsLoggedIn()));
    EXPECT_FALSE(Run(SignInWithAppleAuthService::Login()));
    EXPECT_EQ(SignInWithAppleAuthService::AuthUserId(), std::nullopt);
    EXPECT_EQ(SignInWithAppleAuthService::AuthToken(), std::nullopt);
    SignInWithAppleAuthService::Logout();

    EXPECT_TRUE(GameCenterAuthService::IsInitialized());
    EXPECT_FALSE(GameCenterAuthService::IsLoggedIn());
    EXPECT_FALSE(Run(GameCenterAuthService::Login()));
    // The optional holds a value here although nobody is logged in, and it is nullopt before
    // set-up. So has_value on this id does not tell whether there is a login.
    EXPECT_EQ(GameCenterAuthService::AuthUserId(), std::optional<std::string>(""));
    GameCenterAuthService::Logout();
    EXPECT_EQ(log.Text(), "");
}

// ---- Facebook ------------------------------------------------------------------------------------------

TEST_F(SignInTest, FacebookLoginStartsTheSdkLazilyAndAsksForReadPermissions) {
    FacebookAuthService::TryInitialize(true);
    // Set-up just enables the service; the SDK is started by the first operation that needs it.
    EXPECT_EQ(_facebook->InitCalls(), 0);
    EXPECT_TRUE(Run(FacebookAuthService::Login()));
    EXPECT_EQ(_facebook->InitCalls(), 1);
    EXPECT_EQ(_facebook->LastPermissions(), (std::vector<std::string>{"public_profile", "email"}));
    EXPECT_TRUE(FacebookAuthService::IsLoggedIn());
    EXPECT_EQ(FacebookAuthService::AuthUserId(), "fb-user-1");
    EXPECT_EQ(FacebookAuthService::AuthToken(), "fb-token-1");

    // A valid session needs no dialog.
    EXPECT_TRUE(Run(FacebookAuthService::Login()));
    // Two logins, one dialog: the first login opened it, the second found the session valid and
    // returned at once.
    EXPECT_EQ(_facebook->DialogCalls(), 1);
    FacebookAuthService::Logout();
    EXPECT_FALSE(FacebookAuthService::IsLoggedIn());
    EXPECT_EQ(FacebookAuthService::AuthUserId(), std::nullopt);
}

TEST_F(SignInTest, FacebookSessionWithoutTokenStringGoesOnToExpressThenDialog) {
    // Login tries three steps in turn: the current session, the express login, then the dialog.
    // The first one that succeeds ends the search.
    FacebookAuthService::TryInitialize(true);
    _facebook->SetSession(platform::signin::FacebookAccessToken{"fb-user-1", ""}, true);
    // Express login succeeds: no dialog.
    _facebook->script.expressLogin = {"", false};
    EXPECT_TRUE(Run(FacebookAuthService::Login()));
    EXPECT_EQ(_facebook->DialogCalls(), 0);

    // Express login fails: the dialog follows.
    _facebook->SetSession(platform::signin::FacebookAccessToken{"fb-user-1", ""}, true);
    // The session has just been put back to the one without a token string, because a valid
    // session left by the login above could end this one before the express step.
    _facebook->script.expressLogin = {"", true};
    EXPECT_TRUE(Run(FacebookAuthService::Login()));
    EXPECT_EQ(_facebook->DialogCalls(), 1);
}

TEST_F(SignInTest, FacebookLoginOutcomesAndTheirLogs) {
    struct Case {
        const char* name;
        // Holds an error text and a failed flag. {"", true} is a quiet failure, {"net down",
        // false} an error worth a log line, and {"", false} a success.
        platform::signin::FacebookLoginStatusResult express;
        // Holds a cancelled flag and an error text, so {false, ""} stands for a dialog that went
        // well.
        platform::signin::FacebookLoginResult dialog;
        bool initThrows;
        bool result;
        // The whole expected log, except in the initThrows row, where it is just the start of the
        // message.
        std::string logged;
    };
    // An express failure does not decide the outcome. In the third row "net down" is logged, the
    // dialog still follows and succeeds, so the result is true with one line in the log. A
    // cancelled dialog gives false without any line.
    const std::vector<Case> cases = {
        {"cancelled dialog", {"", true}, {true, ""}, false, false, ""},
        {"dialog error", {"", true}, {false, "boom"}, false, false, FacebookLine("Error during Facebook login: boom")},
        {"express error then dialog", {"net down", false}, {false, ""}, false, true,
         FacebookLine("Error during Facebook express login: net down")},
        {"sdk fails to start", {"", true}, {false, ""}, true, false, "Failed to initialize Facebook SDK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets reset services and a new SDK; otherwise the session won in the "express
        // error" row could let the next login skip its scripted steps.
        ResetAll();
        _facebook = std::make_shared<platform::signin::SimulatedFacebookSdk>();
        platform::signin::FacebookSdk::SetInstance(_facebook);
        FacebookAuthService::TryInitialize(true);
        _facebook->script.expressLogin = c.express;
        _facebook->script.dialog = c.dialog;
        _facebook->script.initThrows = c.initThrows;
        testlog::LogCapture log;
        EXPECT_EQ(Run(FacebookAuthService::Login()), c.result);
        if (c.initThrows) {
            // The real message continues after this prefix, so the newline that FacebookLine adds
            // is cut off before the search. With it the text would match just a message that ends
            // there.
            EXPECT_TRUE(log.Contains(FacebookLine(c.logged).substr(0, FacebookLine(c.logged).size() - 1)));
        } else {
            EXPECT_EQ(authtest::Logged(log), c.logged);
        }
    }
}

TEST_F(SignInTest, FacebookCancelledWaitGivesFalseQuietly) {
    FacebookAuthService::TryInitialize(true);
    // The SDK holds its callbacks back, so the login is still waiting after three frames and the
    // cancellation is what ends it.
    _facebook->callbacks.delivery = Delivery::Held;
    engine::CancellationTokenSource source;
    testlog::LogCapture log;
    auto login = FacebookAuthService::Login(source.Token());
    Step(3);
    EXPECT_FALSE(login.IsCompleted());
    source.Cancel();
    EXPECT_FALSE(Run(std::move(login)));
    EXPECT_EQ(log.Text(), "");
    // The callback now arrives for a wait that was given up. No expectation follows; the two
    // frames are there to show that the late answer does not break the run.
    _facebook->callbacks.ReleaseHeld();
    Step(2);
}

TEST_F(SignInTest, FacebookRestoreSessionNeverOpensTheDialog) {
    FacebookAuthService::TryInitialize(true);
    testlog::LogCapture log;
    // There is no session yet and the express login fails, the point where Login would open the
    // dialog. A restore logs and gives up instead, so it can run without showing the player
    // anything.
    EXPECT_FALSE(Run(FacebookAuthService::TryRestoreSession()));
    EXPECT_EQ(authtest::Logged(log), FacebookLine("Couldn't restore Facebook session"));
    EXPECT_EQ(_facebook->DialogCalls(), 0);
    _facebook->SetSession(platform::signin::FacebookAccessToken{"u", "t"}, true);
    EXPECT_TRUE(Run(FacebookAuthService::TryRestoreSession()));
}

TEST_F(SignInTest, FacebookAvatar) {
    FacebookAuthService::TryInitialize(true);
    {
        testlog::LogCapture log;
        EXPECT_FALSE(Run(FacebookAuthService::LoadUserAvatar()).has_value());
        EXPECT_EQ(authtest::Logged(log), FacebookLine("FacebookAuthService.LoadUserAvatar: not logged in"));
    }
    _facebook->SetSession(platform::signin::FacebookAccessToken{"u", "t"}, true);
    _facebook->script.picture.Texture = std::make_shared<platform::signin::FacebookTexture>(
        platform::signin::FacebookTexture{128, 96});
    const auto avatar = Run(FacebookAuthService::LoadUserAvatar());
    ASSERT_TRUE(avatar.has_value());
    // The request asks for 256 x 256, but the rectangle below takes the size of the texture that
    // arrived, 128 x 96. Callers should not count on a square or a fixed size.
    EXPECT_EQ(_facebook->LastGraphPath(), "me/picture?type=square&height=256&width=256");
    EXPECT_EQ(avatar->rect.width, 128);
    EXPECT_EQ(avatar->rect.height, 96);
    EXPECT_EQ(avatar->rect.x, 0);
    EXPECT_EQ(avatar->pivotX, 0);
    EXPECT_EQ(avatar->pivotY, 0);

    // The error text is looked at before the texture: the first row has a null texture too, yet
    // reports "denied". The null texture gets its own message just when there is no error.
    const std::vector<std::pair<platform::signin::FacebookGraphResult, std::string>> failures = {
        {{"denied", nullptr}, "Failed to load user avatar: denied"},
        {{"", nullptr}, "Failed to load user avatar: texture is null"},
    };
    for (const auto& [picture, message] : failures) {
        _facebook->script.picture = picture;
        testlog::LogCapture log;
        EXPECT_FALSE(Run(FacebookAuthService::LoadUserAvatar()).has_value());
        EXPECT_EQ(authtest::Logged(log), FacebookLine(message));
    }

    // Held delivery again leaves the request pending, so cancelling it gives an empty avatar, and
    // the picture answer released afterwards finds nobody waiting.
    _facebook->callbacks.delivery = Delivery::Held;
    engine::CancellationTokenSource source;
    auto waiting = FacebookAuthService::LoadUserAvatar(source.Token());
    Step(2);
    source.Cancel();
    EXPECT_FALSE(Run(std::move(waiting)).has_value());
    _facebook->callbacks.ReleaseHeld();
    Step(2);
}

// ---- Google Play Games -----------------------------------------------------------------------------------

TEST_F(SignInTest, PlayGamesLoginActivatesOnceAndKeepsTheServerCode) {
    GooglePlayGamesAuthService::TryInitialize(true);
    // As with Facebook, set-up does not touch the platform; the login below activates it.
    EXPECT_EQ(_playGames->ActivateCalls(), 0);
    EXPECT_EQ(GooglePlayGamesAuthService::AuthUserId(), std::nullopt);  // "0" reads as none
    EXPECT_TRUE(Run(GooglePlayGamesAuthService::Login(LoginType::Manual)));
    EXPECT_EQ(_playGames->ActivateCalls(), 1);
    EXPECT_FALSE(_playGames->DebugLogEnabled());
    EXPECT_TRUE(_playGames->WarningLogEnabled());
    EXPECT_EQ(_playGames->ManualCalls(), 1);
    // The code for the server is requested with a forced refresh, so that a fresh one is asked for
    // at login.
    EXPECT_TRUE(_playGames->LastForceRefresh());
    EXPECT_EQ(GooglePlayGamesAuthService::AuthUserId(), "g-player-1");
    EXPECT_EQ(GooglePlayGamesAuthService::AuthToken(), "g-auth-code-1");

    // Logout just forgets the stored code. The platform itself stays signed in, so IsLoggedIn
    // remains true, unlike with Facebook, and the platform is not activated a second time.
    GooglePlayGamesAuthService::Logout();
    EXPECT_EQ(GooglePlayGamesAuthService::AuthToken(), std::nullopt);
    EXPECT_TRUE(GooglePlayGamesAuthService::IsLoggedIn());
    EXPECT_EQ(_playGames->ActivateCalls(), 1);
}

TEST_F(SignInTest, PlayGamesDeclinedSignInGivesFalseWithoutLog) {
    GooglePlayGamesAuthService::TryInitialize(true);
    // A restore uses the silent sign-in. A declined one is a normal outcome: false, no log, and no
    // request for a server code.
    _playGames->script.silent = SignInStatus::Canceled;
    testlog::LogCapture log;
    EXPECT_FALSE(Run(GooglePlayGamesAuthService::TryRestoreSession()));
    EXPECT_EQ(_playGames->SilentCalls(), 1);
    EXPECT_EQ(_playGames->AccessRequests(), 0);
    EXPECT_EQ(log.Text(), "");
}

TEST_F(SignInTest, PlayGamesRestoreWhileSignedInLogsAndNewTokenAsksAgain) {
    GooglePlayGamesAuthService::TryInitialize(true);
    // The user is signed in at the platform without having gone through the facade. A restore
    // treats that as misuse and gives false, so callers should ask IsLoggedIn first.
    _playGames->SetSignedIn(true);
    {
        testlog::LogCapture log;
        EXPECT_FALSE(Run(GooglePlayGamesAuthService::TryRestoreSession()));
        EXPECT_EQ(authtest::Logged(log),
                  PlayGamesLine("AndroidGooglePlayGamesAuthServiceImpl.TryRestoreSession: already logged in"));
    }
    // GetNewAuthToken goes back to the platform, as the changed code shows. The single access
    // request below is its own; the refused restore sent none.
    _playGames->script.serverAuthCode = "fresh-code";
    EXPECT_EQ(Run(GooglePlayGamesAuthService::GetNewAuthToken()), "fresh-code");
    EXPECT_EQ(_playGames->AccessRequests(), 1);
}

TEST_F(SignInTest, PlayGamesEmptyCodeClearsTheToken) {
    GooglePlayGamesAuthService::TryInitialize(true);
    // The login stores a code first, so that there is something to clear.
    EXPECT_TRUE(Run(GooglePlayGamesAuthService::Login(LoginType::Silent)));
    _playGames->script.serverAuthCode = "";
    testlog::LogCapture log;
    // An empty answer does not fall back to the earlier code: that one is dropped too, and a
    // caller cannot go on using it by accident.
    EXPECT_EQ(Run(GooglePlayGamesAuthService::GetNewAuthToken()), std::nullopt);
    EXPECT_EQ(GooglePlayGamesAuthService::AuthToken(), std::nullopt);
    EXPECT_EQ(log.Text(),
              "[Error] [18] AndroidGooglePlayGamesAuthServiceImpl.RequestAuthToken: serverAuthCode is null or empty\n");
}

TEST_F(SignInTest, PlayGamesTokenRequestWhileSignedOutIsLogged) {
    GooglePlayGamesAuthService::TryInitialize(true);
    testlog::LogCapture log;
    // A token request does not sign the user in by itself; it logs and returns empty, and the
    // login is left to the caller.
    EXPECT_EQ(Run(GooglePlayGamesAuthService::GetNewAuthToken()), std::nullopt);
    EXPECT_EQ(authtest::Logged(log),
              PlayGamesLine("AndroidGooglePlayGamesAuthServiceImpl.RequestAuthToken: not logged in"));
}

TEST_F(SignInTest, PlayGamesFailedActivationIsRetriedByTheNextOperation) {
    GooglePlayGamesAuthService::TryInitialize(true);
    // Just the first activation fails. The error does not reach the caller as an exception but as
    // an empty result plus a log line, and the service stays usable.
    _playGames->script.activateFailures = 1;
    testlog::LogCapture log;
    EXPECT_EQ(Run(GooglePlayGamesAuthService::GetNewAuthToken()), std::nullopt);
    EXPECT_TRUE(log.Contains("GooglePlayGamesAuthException: Exception when initializing PlayGamesPlatform: "
                             "Play Games services are not available"));
    EXPECT_TRUE(Run(GooglePlayGamesAuthService::Login(LoginType::Silent)));
    // The counter includes the failed attempt: one for the token request, one for the login that
    // succeeded.
    EXPECT_EQ(_playGames->ActivateCalls(), 2);
}

}  // namespace
