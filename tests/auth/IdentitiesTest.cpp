/*
 * Drives the login service against a simulated server and checks what each call returns, logs,
 * sends and announces. A test usually scripts the server's next answers first, then runs the call
 * to its end with Run, then compares the error type, the log text and the recorded requests. Log
 * captures are opened after the setup calls, because several tests compare the whole logged text
 * and setup output would spoil the match. Calls that need an attached identity depend on a cache
 * that GetIdentities fills, so the order of attach, refresh and detach matters throughout.
 */
#include <gtest/gtest.h>

#include "platform/backend/BackendWire.h"
#include "platform/backend/ReasonCodes.h"
#include "platform/backend/SimulatedBrainCloudWrapper.h"
#include "tests/auth/AuthTestSupport.h"

namespace {

using namespace QF::Auth::BrainCloud;
using authtest::AuthFixture;
using authtest::ErrorLine;
using authtest::ExceptionLine;
using authtest::Logged;
using platform::backend::AuthenticationType;
using platform::backend::BackendOperations;
using platform::backend::ReasonCodes;
using ErrorType = BrainCloudAuthServiceErrorType;

class Identities : public AuthFixture {};

TEST_F(Identities, AnonymousLoginWhileLoggedInSendsNothing) {
    LoginAnonymously();
    testlog::LogCapture log;
    EXPECT_EQ(Run(Service::AuthenticateAnonymous({})).ErrorType(), ErrorType::AlreadyAuthenticated);
    EXPECT_EQ(Logged(log), ExceptionLine("BrainCloudAuthService.AuthenticateAnonymous: already authenticated"));
    // The one request is the login made by LoginAnonymously, so the second call was refused before
    // it reached the server.
    EXPECT_EQ(Server().CountRequests(BackendOperations::Authenticate), 1);
}

TEST_F(Identities, SwitchingProfilesForgetsTheStoredIdsAndLogsInAgain) {
    // The clock counts milliseconds: 1000 here becomes the one second expected of
    // InterpolatedServerTime at the end.
    Server().SetClock([] { return int64_t{1000}; });
    Server().FailNext(BackendOperations::Authenticate, ReasonCodes::SwitchingProfiles);
    int loggedIn = 0;
    Service::OnLoggedIn().Subscribe(nullptr, [&] { ++loggedIn; });
    auto& prefs = GetEngine().Prefs();
    // Plants a profile id so that the empty profileId in the second request proves the stored ids
    // were cleared, not merely that none existed.
    prefs.SetString(platform::backend::SimulatedBrainCloudWrapper::StoredProfileIdKey, "stale-profile");

    testlog::LogCapture log;
    auto task = Service::AuthenticateAnonymous({});
    // The scripted failure consumed the first request's stored ids as they were sent.
    const std::string firstAnonymousId = Server().Requests().at(0).params["anonymousId"];
    const auto result = Run(std::move(task));
    ASSERT_TRUE(result.IsSuccess());
    EXPECT_EQ(log.Count("switching profiles"), 1);
    EXPECT_TRUE(log.Contains(ErrorLine("BrainCloudAuthService.AuthenticateAnonymous: switching profiles")));
    EXPECT_EQ(Server().CountRequests(BackendOperations::Authenticate), 2);
    // The handler was subscribed before the first attempt, so a count of one also shows that the
    // failed attempt did not announce a login.
    EXPECT_EQ(loggedIn, 1);
    // The second attempt went out with the ids cleared: no profile and a new anonymous id.
    const auto& second = Server().Requests().at(1).params;
    EXPECT_EQ(second["profileId"], "");
    EXPECT_NE(second["anonymousId"], firstAnonymousId);
    EXPECT_EQ(Service::InterpolatedServerTime(), std::chrono::system_clock::time_point(std::chrono::seconds(1)));
}

TEST_F(Identities, SwitchingProfilesIsRetriedOnlyAFewTimes) {
    // Ten failures are more than the service will use up, so it is the retry limit that ends the
    // login and not a lack of scripted failures.
    Server().FailNext(BackendOperations::Authenticate, ReasonCodes::SwitchingProfiles, 403, 10);
    testlog::LogCapture log;
    EXPECT_EQ(Run(Service::AuthenticateAnonymous({}), 2000).ErrorType(), ErrorType::UnknownInternalError);
    // One first attempt plus three retries makes four requests. The first three failures each log
    // "switching profiles"; the fourth has no retry left and is reported as unexpected code 40207,
    // which is why the count below is three.
    EXPECT_EQ(Server().CountRequests(BackendOperations::Authenticate), 4);
    EXPECT_EQ(log.Count("switching profiles"), 3);
    EXPECT_TRUE(log.Contains(
        ExceptionLine("BrainCloudAuthService.AuthenticateAnonymous: unexpected failure code: '40207'")));
}

TEST_F(Identities, ACancellationDuringTheRetryWaitEndsTheLogin) {
    Server().FailNext(BackendOperations::Authenticate, ReasonCodes::SwitchingProfiles, 403, 10);
    engine::CancellationTokenSource source;
    auto task = Service::AuthenticateAnonymous(source.Token());
    // Both conditions are needed. The request count reaches one while the answer is still pending,
    // and cancelling at that point would test a request in flight instead of the wait that follows
    // its failure.
    ASSERT_TRUE(RunUntil([&] { return Server().CountRequests(BackendOperations::Authenticate) == 1 &&
                                      GetWorld().FindObjectOfType<platform::backend::SimulatedBrainCloudWrapper>()
                                              ->PendingCount() == 0; }));
    Step(2);
    source.Cancel();
    EXPECT_EQ(Run(std::move(task)).ErrorType(), ErrorType::Cancelled);
    // Still one request: the cancelled wait must not go on to send the retry.
    EXPECT_EQ(Server().CountRequests(BackendOperations::Authenticate), 1);
}

TEST_F(Identities, MissingProfileOfAGoogleLoginThatMayNotCreateOne) {
    testlog::LogCapture log;
    // The false argument travels as forceCreate, so the server refuses the unknown id instead of
    // making a profile for it.
    EXPECT_EQ(Run(Service::AuthenticateGoogle("g-1", "code", false, {})).ErrorType(), ErrorType::MissingProfile);
    EXPECT_EQ(Logged(log), ErrorLine("BrainCloudAuthService.AuthenticateGoogle: missing profile error"));
    EXPECT_EQ(Server().Requests().at(0).params["forceCreate"], false);
    // The same id and code succeed once creation is allowed, which pins the earlier failure on the
    // flag and shows that the failed login does not block a new one.
    EXPECT_TRUE(Run(Service::AuthenticateGoogle("g-1", "code", true, {})).IsSuccess());
}

TEST_F(Identities, EachProviderLogsUnderItsOwnName) {
    // The failure has to be scripted because a Game Center login sends forceCreate as true, as the
    // provider table below checks, and would otherwise get a new profile.
    Server().FailNext("*", ReasonCodes::MissingProfileError, 403, 1);
    testlog::LogCapture log;
    EXPECT_EQ(Run(Service::AuthenticateGameCenter("gc", {})).ErrorType(), ErrorType::MissingProfile);
    EXPECT_EQ(Logged(log), ErrorLine("BrainCloudAuthService.AuthenticateGameCenter: missing profile error"));
}

TEST_F(Identities, ProviderLoginsReachTheServiceWithTheirIdentity) {
    struct Case {
        // Holds a function and not a task, so each login call is made in its own turn. Calls made
        // while the table is built would all come before the first ClearRequests and Logout.
        std::function<engine::Task<BrainCloudAuthServiceResult>()> login;
        std::string type, id, token;
    };
    const std::vector<Case> cases{
        {[] { return BrainCloudAuthService::AuthenticateFacebook("fb", "fb-token", {}); }, "Facebook", "fb", "fb-token"},
        {[] { return BrainCloudAuthService::AuthenticateApple("ap", "ap-token", {}); }, "Apple", "ap", "ap-token"},
        {[] { return BrainCloudAuthService::AuthenticateGameCenter("gc", {}); }, "GameCenter", "gc", ""},
        {[] { return BrainCloudAuthService::AuthenticateUniversal("user", "pw", {}); }, "Universal", "user", "pw"},
    };
    for (const auto& c : cases) {
        // Without this, index 0 would still be the first request recorded earlier, so from the
        // second case on the checks would read the wrong login.
        Server().ClearRequests();
        ASSERT_TRUE(Run(c.login()).IsSuccess()) << c.type;
        const auto& params = Server().Requests().at(0).params;
        EXPECT_EQ(params["authenticationType"], c.type);
        EXPECT_EQ(params["externalId"], c.id);
        // Game Center takes no token, and its case expects the parameter to be present as an empty
        // string.
        EXPECT_EQ(params["authenticationToken"], c.token);
        EXPECT_EQ(params["forceCreate"], true);
        // The next case needs a logged-out service; a login on top of this one could be turned
        // down as AlreadyAuthenticated, as the anonymous login is in the first test.
        ASSERT_TRUE(Run(Service::Logout({})).IsSuccess());
    }
}

TEST_F(Identities, GuardsSendNothing) {
    testlog::LogCapture log;
    // One call stands for each kind of operation: attach, smart switch, merge and detach. No login
    // comes before them, so each must stop at its guard.
    EXPECT_EQ(Run(Service::AttachFacebookIdentity("fb", "t", {})).ErrorType(), ErrorType::NotAuthenticated);
    EXPECT_EQ(Run(Service::SmartSwitchAuthenticateFacebook("fb", "t", {})).ErrorType(), ErrorType::NotAuthenticated);
    EXPECT_EQ(Run(Service::MergeAppleIdentity("ap", "t", {})).ErrorType(), ErrorType::NotAuthenticated);
    EXPECT_EQ(Run(Service::DetachUniversalIdentity("u", true, {})).ErrorType(), ErrorType::NotAuthenticated);
    // The guard's message starts with the shared operation, here AttachIdentity, and names the
    // provider method that was called at the end. Both parts are checked, so a provider method
    // that passes on a wrong name is caught.
    EXPECT_TRUE(log.Contains(ExceptionLine(
        "BrainCloudAuthService.AttachIdentity: not authenticated, methodName: 'AttachFacebookIdentity'")));
    EXPECT_TRUE(log.Contains(ExceptionLine(
        "BrainCloudAuthService.SmartSwitchAuthenticate: not authenticated, methodName: 'SmartSwitchAuthenticateFacebook'")));
    EXPECT_TRUE(log.Contains(
        ExceptionLine("BrainCloudAuthService.MergeIdentity: not authenticated, methodName: 'MergeAppleIdentity'")));
    EXPECT_TRUE(log.Contains(
        ExceptionLine("BrainCloudAuthService.DetachIdentity: not authenticated, methodName: 'DetachUniversalIdentity'")));
    // Checks the whole request list and not one operation, so a guard that sent something else
    // first would fail too.
    EXPECT_TRUE(Server().Requests().empty());
}

TEST_F(Identities, DetachOfATypeNotInTheCacheSendsNothing) {
    LoginAnonymously();
    ASSERT_TRUE(Run(Service::AttachFacebookIdentity("fb", "t", {})).IsSuccess());  // attached, but not cached yet
    // The login and the attach have already been sent, so the test compares against this count
    // instead of expecting an empty list.
    const int sent = static_cast<int>(Server().Requests().size());
    testlog::LogCapture log;
    EXPECT_EQ(Run(Service::DetachFacebookIdentity("fb", true, {})).ErrorType(), ErrorType::MissingIdentity);
    EXPECT_EQ(Logged(log), ExceptionLine("BrainCloudAuthService.DetachIdentity: identity type 'Facebook' is not "
                                        "attached, methodName: 'DetachFacebookIdentity'"));
    EXPECT_EQ(static_cast<int>(Server().Requests().size()), sent);

    // Fetching the identities puts Facebook in the cache, and the very same detach then gets past
    // the guard. The server had the identity all along; only the cache was behind.
    ASSERT_TRUE(Run(Service::GetIdentities({})).first.IsSuccess());
    EXPECT_TRUE(Run(Service::DetachFacebookIdentity("fb", true, {})).IsSuccess());
}

TEST_F(Identities, DetachAnsweredMissingIdentity) {
    LoginAnonymously();
    ASSERT_TRUE(Run(Service::AttachFacebookIdentity("fb", "t", {})).IsSuccess());
    ASSERT_TRUE(Run(Service::GetIdentities({})).first.IsSuccess());
    testlog::LogCapture log;
    // The guard looks at the type and not at the id: Facebook is cached with "fb", so a detach of
    // "another-fb" is sent and the server refuses it. The caller sees the same error type as from
    // the guard, but the log differs: an error line under DetachFacebookIdentity instead of an
    // exception line under DetachIdentity.
    EXPECT_EQ(Run(Service::DetachFacebookIdentity("another-fb", true, {})).ErrorType(), ErrorType::MissingIdentity);
    EXPECT_EQ(Logged(log), ErrorLine("BrainCloudAuthService.DetachFacebookIdentity: missing identity error"));
}

TEST_F(Identities, AttachOfAnIdentityOfAnotherProfile) {
    // Gives "fb" to a first profile. After the logout the anonymous login lands on another
    // profile, so attaching "fb" there becomes a conflict.
    ASSERT_TRUE(Run(Service::AuthenticateFacebook("fb", "t", {})).IsSuccess());
    ASSERT_TRUE(Run(Service::Logout({})).IsSuccess());
    LoginAnonymously();
    testlog::LogCapture log;
    EXPECT_EQ(Run(Service::AttachFacebookIdentity("fb", "t", {})).ErrorType(), ErrorType::MergeProfiles);
    // The conflict reaches the caller only through the MergeProfiles result; a log line added for
    // it would break this test.
    EXPECT_EQ(Logged(log), "");
}

TEST_F(Identities, TheCacheFollowsTheIdentitiesAnswerInItsOrder) {
    LoginAnonymously();
    // Steam is in the answer but must not enter the cache, while the other two keep their relative
    // order: Universal, Steam, Facebook becomes Universal, Facebook.
    Server().RespondNext(BackendOperations::GetIdentities,
                         R"({"data":{"identities":{"Universal":"u1","Steam":"s1","Facebook":"f1"}},"status":200})");
    int changes = 0;
    Service::OnCachedAuthTypesChanged().Subscribe(nullptr, [&] { ++changes; });
    const auto [result, text] = Run(Service::GetIdentities({}));
    ASSERT_TRUE(result.IsSuccess());
    // The text handed back still contains Steam, so the filtering applies to the cache and not to
    // the returned answer.
    EXPECT_NE(text->find("Steam"), std::string::npos);
    EXPECT_EQ(Service::CachedAuthTypes(),
              (std::vector<AuthenticationType>{AuthenticationType::Universal, AuthenticationType::Facebook}));
    EXPECT_EQ(Service::CachedAuthIds().size(), 2u);
    EXPECT_EQ(Service::CachedAuthIds().at(AuthenticationType::Facebook), "f1");
    // One event covers the whole answer, not one for each identity.
    EXPECT_EQ(changes, 1);

    // A failed refresh leaves the two cached entries in place and fires no event, so the counts
    // below stay at two and one.
    Server().FailNext(BackendOperations::GetIdentities, 500);
    Run(Service::GetIdentities({}));
    EXPECT_EQ(Service::CachedAuthTypes().size(), 2u);
    EXPECT_EQ(changes, 1);
}

TEST_F(Identities, AnUnreadableIdentitiesAnswerIsRaisedToTheCaller) {
    LoginAnonymously();
    ASSERT_TRUE(Run(Service::AttachFacebookIdentity("fb", "t", {})).IsSuccess());
    ASSERT_TRUE(Run(Service::GetIdentities({})).first.IsSuccess());
    // The status is good but there is no data member, so the failure comes from reading the answer
    // and not from the server refusing it.
    Server().RespondNext(BackendOperations::GetIdentities, R"({"status":200})");
    int changes = 0;
    Service::OnCachedAuthTypesChanged().Subscribe(nullptr, [&] { ++changes; });
    // This failure leaves the call as an exception and not as an error result, so callers of
    // GetIdentities must be ready for both.
    EXPECT_ANY_THROW(Run(Service::GetIdentities({})));
    // Facebook was cached before this answer. The cache ends up empty, yet the change event does
    // not fire, so listeners hear nothing of it.
    EXPECT_TRUE(Service::CachedAuthTypes().empty());
    EXPECT_EQ(changes, 0);
}

TEST_F(Identities, MergeStoresTheProfileRefreshesTheIdentitiesAndTells) {
    ASSERT_TRUE(Run(Service::AuthenticateFacebook("fb", "t", {})).IsSuccess());
    ASSERT_TRUE(Run(Service::Logout({})).IsSuccess());
    LoginAnonymously();
    int merged = 0;
    Service::OnMergedIdentity().Subscribe(nullptr, [&] {
        ++merged;
        // The check sits inside the handler because the order is the point: by the time the merge
        // is announced, the cache must already hold the refreshed identities. The counter proves
        // that the handler ran at all.
        EXPECT_EQ(Service::CachedAuthTypes(), std::vector<AuthenticationType>{AuthenticationType::Facebook});
    });
    EXPECT_TRUE(Run(Service::MergeFacebookIdentity("fb", "t", {})).IsSuccess());
    EXPECT_EQ(merged, 1);
}

TEST_F(Identities, MergeAnswerWithoutAProfileIdStillEndsWell) {
    LoginAnonymously();
    auto* client = GetWorld().FindObjectOfType<platform::backend::SimulatedBrainCloudWrapper>();
    const std::string stored = client->GetStoredProfileId();
    // The merge itself succeeds here; only the profile id in the answer is empty.
    Server().RespondNext(BackendOperations::MergeIdentity, R"({"data":{"profileId":""},"status":200})");
    int merged = 0;
    Service::OnMergedIdentity().Subscribe(nullptr, [&] { ++merged; });
    testlog::LogCapture log;
    EXPECT_TRUE(Run(Service::MergeFacebookIdentity("fb", "t", {})).IsSuccess());
    EXPECT_TRUE(log.Contains(ExceptionLine("BrainCloudAuthService.MergeIdentity: profileId is null or empty")));
    // An empty id is logged but must not overwrite the stored one. The remaining steps still run:
    // one identities request, then the event.
    EXPECT_EQ(client->GetStoredProfileId(), stored);
    EXPECT_EQ(Server().CountRequests(BackendOperations::GetIdentities), 1);
    EXPECT_EQ(merged, 1);
}

TEST_F(Identities, MergeAnswerThatDoesNotParseFiresNothing) {
    LoginAnonymously();
    // Unlike an empty profile id, a body that cannot be parsed stops the merge: the caller gets
    // UnknownInternalError, no identities are requested and no event fires.
    Server().RespondNext(BackendOperations::MergeIdentity, "{broken");
    int merged = 0;
    Service::OnMergedIdentity().Subscribe(nullptr, [&] { ++merged; });
    testlog::LogCapture log;
    EXPECT_EQ(Run(Service::MergeFacebookIdentity("fb", "t", {})).ErrorType(), ErrorType::UnknownInternalError);
    EXPECT_TRUE(log.Contains(authtest::WrappingExceptionLine("BrainCloudAuthService.MergeIdentity: failed to parse response")));
    EXPECT_EQ(Server().CountRequests(BackendOperations::GetIdentities), 0);
    EXPECT_EQ(merged, 0);
}

TEST_F(Identities, SmartSwitchLogsInWithoutTouchingTheServerTime) {
    Server().SetClock([] { return int64_t{1000}; });
    LoginAnonymously();
    // Moves the server clock far ahead between login and switch. Had the switch taken over the
    // server time, the last check would see about 9000 seconds instead of the 1 second from the
    // first login.
    Server().SetClock([] { return int64_t{9000000}; });
    int loggedIn = 0;
    // Subscribed after the anonymous login, so the single count belongs to the switch.
    Service::OnLoggedIn().Subscribe(nullptr, [&] { ++loggedIn; });
    // Copies the id before the switch, since the service reports a different profile afterwards.
    const std::string anonymousProfile = *Service::ProfileId();
    EXPECT_TRUE(Run(Service::SmartSwitchAuthenticateFacebook("fb", "t", {})).IsSuccess());
    EXPECT_EQ(loggedIn, 1);
    EXPECT_NE(*Service::ProfileId(), anonymousProfile);
    EXPECT_EQ(Service::InterpolatedServerTime(), std::chrono::system_clock::time_point(std::chrono::seconds(1)));
}

}  // namespace
