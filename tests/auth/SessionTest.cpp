/*
 * Follows a login through reconnect, logout and user deletion, checking which requests go out and
 * in which order the service announces changes. Restart ends the running session but keeps the
 * stored ids, which is what lets a later Reconnect work. Tests call Record only after their setup,
 * so the event list holds just what the call under test fired.
 */
#include <gtest/gtest.h>

#include "platform/backend/BackendWire.h"
#include "platform/backend/ReasonCodes.h"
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

// Collects all four service events in one list, because separate counters could not show their
// order.
class Session : public AuthFixture {
protected:
    // Event names in the order they fired.
    std::vector<std::string> events;
    void Record() {
        Service::OnCachedAuthTypesChanged().Subscribe(nullptr, [this] { events.push_back("cache"); });
        Service::OnLoggedIn().Subscribe(nullptr, [this] { events.push_back("in"); });
        // The flag is read while the event is being handled, so "out(reset)" proves it was raised
        // before listeners were told. Reading it after the call would not show that.
        Service::OnLoggedOut().Subscribe(nullptr, [this] {
            events.push_back(Service::NeedResetState() ? "out(reset)" : "out");
        });
        Service::OnUserDeleted().Subscribe(nullptr, [this] {
            events.push_back(Service::NeedResetState() ? "deleted(reset)" : "deleted");
        });
    }
};

TEST_F(Session, ReconnectWithoutStoredIdsSendsNothing) {
    testlog::LogCapture log;
    EXPECT_FALSE(Service::CanReconnect());
    EXPECT_EQ(Run(Service::Reconnect({})).ErrorType(), ErrorType::NoStoredCredentials);
    EXPECT_EQ(Logged(log), ExceptionLine("BrainCloudAuthService.Reconnect: no stored profile id or anonymous id"));
    EXPECT_TRUE(Server().Requests().empty());
}

TEST_F(Session, ReconnectInALaterRunRefreshesTheCacheBeforeTellingOfTheLogin) {
    ASSERT_TRUE(Run(Service::AuthenticateFacebook("fb", "t", {})).IsSuccess());
    // Copied before the restart, since afterwards the service is no longer logged in.
    const std::string profile = *Service::ProfileId();
    Restart();
    EXPECT_FALSE(Service::IsAuthenticated());
    ASSERT_TRUE(Service::CanReconnect());
    Record();
    EXPECT_TRUE(Run(Service::Reconnect({})).IsSuccess());
    EXPECT_EQ(*Service::ProfileId(), profile);
    EXPECT_EQ(Service::CachedAuthTypes(), std::vector<AuthenticationType>{AuthenticationType::Facebook});
    // A login listener may therefore read the cached identities at once; swapping the two steps
    // would show it an outdated cache.
    EXPECT_EQ(events, (std::vector<std::string>{"cache", "in"}));
    EXPECT_TRUE(Service::HasServerTime());
}

TEST_F(Session, ReconnectWhileLoggedInIsSentAnyway) {
    LoginAnonymously();
    EXPECT_TRUE(Run(Service::Reconnect({})).IsSuccess());
    // One login plus one reconnect. Unlike AuthenticateAnonymous, Reconnect does not turn down a
    // caller who is already logged in.
    EXPECT_EQ(Server().CountRequests(BackendOperations::Authenticate), 2);
}

TEST_F(Session, AFailedReconnectStillAsksForTheIdentities) {
    LoginAnonymously();
    ASSERT_TRUE(Run(Service::AttachFacebookIdentity("fb", "t", {})).IsSuccess());
    ASSERT_TRUE(Run(Service::GetIdentities({})).first.IsSuccess());
    Restart();
    struct Case {
        int code;
        ErrorType expected;
    };
    // The first code has an error type of its own; -1 stands for codes the service has no case
    // for, which end as UnknownInternalError.
    for (const Case& c : {Case{ReasonCodes::MissingProfileError, ErrorType::MissingProfile},
                          Case{-1, ErrorType::UnknownInternalError}}) {
        // Keeps the identities request of the setup or of the previous pass out of the count of
        // one below.
        Server().ClearRequests();
        Server().FailNext(BackendOperations::Authenticate, c.code);
        testlog::LogCapture log;
        EXPECT_EQ(Run(Service::Reconnect({})).ErrorType(), c.expected);
        // Without a login the identities request fails too, and the cache stays as it was.
        EXPECT_EQ(Server().CountRequests(BackendOperations::GetIdentities), 1);
        if (c.code == ReasonCodes::MissingProfileError) {
            EXPECT_TRUE(log.Contains(ErrorLine("BrainCloudAuthService.Reconnect: missing profile error")));
        }
    }
}

TEST_F(Session, LogoutEmptiesTheCacheResetsTheClientAndAsksForAFreshState) {
    ASSERT_TRUE(Run(Service::AuthenticateFacebook("fb", "t", {})).IsSuccess());
    ASSERT_TRUE(Run(Service::GetIdentities({})).first.IsSuccess());
    Record();
    EXPECT_TRUE(Run(Service::Logout({})).IsSuccess());
    // The cache is emptied first, then the logout is announced with the reset flag already up.
    EXPECT_EQ(events, (std::vector<std::string>{"cache", "out(reset)"}));
    EXPECT_FALSE(Service::IsAuthenticated());
    EXPECT_TRUE(Service::CachedAuthTypes().empty());
    EXPECT_FALSE(Service::CanReconnect());  // the client forgot the user
    EXPECT_TRUE(Service::IsInitialized());
    // The reset client was set up again and can log in.
    EXPECT_TRUE(Run(Service::AuthenticateAnonymous({})).IsSuccess());
    // A new login does not lower the flag. It stays up until ResetNeedResetState is called.
    EXPECT_TRUE(Service::NeedResetState());
    Service::ResetNeedResetState();
    EXPECT_FALSE(Service::NeedResetState());
}

TEST_F(Session, LogoutWithoutALoginIsSentAndAnswered) {
    testlog::LogCapture log;
    // There is no local guard for this call: the request goes out, the server refuses it with
    // 40304, and the reset flag stays down because nothing was logged out.
    EXPECT_EQ(Run(Service::Logout({})).ErrorType(), ErrorType::UnknownInternalError);
    EXPECT_EQ(Server().CountRequests(BackendOperations::Logout), 1);
    EXPECT_TRUE(log.Contains(ExceptionLine("BrainCloudAuthService.Logout: unexpected failure code: '40304'")));
    EXPECT_FALSE(Service::NeedResetState());
}

TEST_F(Session, DeleteUserEndsLikeALogout) {
    LoginAnonymously();
    const std::string profile = *Service::ProfileId();
    Record();
    EXPECT_TRUE(Run(Service::DeleteUser({})).IsSuccess());
    // The sequence matches a logout, but only the deletion event fires; a listener for logouts
    // alone hears nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"cache", "deleted(reset)"}));
    // The profile is gone from the server's own store, so this was more than the client forgetting
    // its user.
    EXPECT_EQ(Server().Store().FindProfile(authtest::AppId, profile), nullptr);
}

TEST_F(Session, AFailedLogoutChangesNothing) {
    LoginAnonymously();
    Server().FailNext(BackendOperations::Logout, 500);
    Record();
    EXPECT_EQ(Run(Service::Logout({})).ErrorType(), ErrorType::UnknownInternalError);
    // No event at all, not even for the cache: local state is cleared only once the server has
    // accepted the logout, so after a failure the user is still logged in.
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Service::IsAuthenticated());
    EXPECT_FALSE(Service::NeedResetState());
}

}  // namespace
