/*
 * Drives the static authentication facade through set-up, cancellation, failure codes and server
 * time, checking both the returned results and the log text. The fixture hands each test a service
 * that is already set up, so a test that needs the bare state calls ResetForTests first. Calls
 * return tasks: Run steps frames until one ends, while the timing tests step by hand. A scripted
 * failure or answer has to be queued on the server before the call that uses it up.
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
using platform::backend::BackendOperations;
using platform::backend::ReasonCodes;
using ErrorType = BrainCloudAuthServiceErrorType;

class SetUpAndRequests : public AuthFixture {};

TEST_F(SetUpAndRequests, InvalidSettingsLeaveTheClientUninitialisedUntilAValidRetry) {
    // Without the reset the service from the fixture would still be set up, and TryInitialize with
    // bad settings would change nothing.
    Service::ResetForTests();
    auto invalid = ValidDependencies();
    invalid.BrainCloudUrl.clear();
    {
        testlog::LogCapture log;
        Service::TryInitialize(invalid);
        EXPECT_FALSE(Service::IsInitialized());
        EXPECT_TRUE(log.Contains(ExceptionLine("BrainCloudAuthService.InitBrainCloudWrapper: invalid init parameters",
                                              "BrainCloudWrapperInitException")));
    }
    // With no usable client the upload still comes back as an ordinary result, here
    // NotAuthenticated, so the caller needs no separate path for a failed set-up.
    EXPECT_EQ(Run(Service::UploadState("Main", "{}", -1, {})).first.ErrorType(), ErrorType::NotAuthenticated);
    EXPECT_FALSE(Service::CanReconnect());
    // Taken after the failed attempt, so the comparison at the end catches a retry that makes a
    // second client. Just the difference matters, not the number itself.
    const auto clients = GetWorld().FindObjectsOfType<platform::backend::IBrainCloudWrapper>().size();

    Service::TryInitialize(ValidDependencies());
    ASSERT_TRUE(Service::IsInitialized());
    EXPECT_TRUE(Run(Service::AuthenticateAnonymous({})).IsSuccess());
    // The retry uses the client object the first attempt made.
    EXPECT_EQ(GetWorld().FindObjectsOfType<platform::backend::IBrainCloudWrapper>().size(), clients);
}

// IsValid is asked on the settings alone, with no service involved. A missing secret, serializer
// or version makes them invalid, while the version getter and the state comparator are optional:
// one copy lacks both and still passes. The empty URL is covered by the test above.
TEST_F(SetUpAndRequests, EveryRequiredSettingCounts) {
    auto noSecret = ValidDependencies();
    noSecret.SecretKey.clear();
    auto noSerializer = ValidDependencies();
    noSerializer.JsonSerializer.reset();
    auto noVersion = ValidDependencies();
    noVersion.ClientVersionString.clear();
    auto noGetterNorComparator = ValidDependencies();
    noGetterNorComparator.NextEntityVersionGetter = nullptr;
    noGetterNorComparator.StateDataComparator.reset();
    EXPECT_FALSE(noSecret.IsValid());
    EXPECT_FALSE(noSerializer.IsValid());
    EXPECT_FALSE(noVersion.IsValid());
    EXPECT_TRUE(noGetterNorComparator.IsValid());
}

// The count alone would not reveal a client that was set up again in place, so the login gives the
// second proof: it succeeds because the AppId "99999" was ignored.
TEST_F(SetUpAndRequests, ASecondSetUpChangesNothing) {
    auto other = ValidDependencies();
    other.AppId = "99999";
    Service::TryInitialize(other);
    EXPECT_EQ(GetWorld().FindObjectsOfType<platform::backend::IBrainCloudWrapper>().size(), 1u);
    EXPECT_TRUE(Run(Service::AuthenticateAnonymous({})).IsSuccess());  // still the first app
}

// The same getter is asked before and after the reset. The failure reaches the caller as null plus
// a logged exception line, so callers have to check the pointer.
TEST_F(SetUpAndRequests, ProfanityServiceNeedsSetUp) {
    EXPECT_NE(Service::ProfanityService(), nullptr);
    Service::ResetForTests();
    testlog::LogCapture log;
    EXPECT_EQ(Service::ProfanityService(), nullptr);
    EXPECT_TRUE(log.Contains(ExceptionLine(
        "BrainCloudAuthService.ProfanityService: trying to use ProfanityService before TryInitialize was called",
        "BrainCloudWrapperInitException")));
}

TEST_F(SetUpAndRequests, AnAlreadyCancelledTokenStillSendsTheCall) {
    testlog::LogCapture log;
    auto task = Service::AuthenticateAnonymous(CancelledToken());
    ASSERT_TRUE(task.IsCompleted());  // at once, without a frame
    EXPECT_EQ(task.GetResult().ErrorType(), ErrorType::Cancelled);
    // The token ends the wait and not the call, so the request is counted although the caller sees
    // Cancelled. Cancelled is therefore no proof that the server did nothing.
    EXPECT_EQ(Server().CountRequests(BackendOperations::Authenticate), 1);
    EXPECT_EQ(Logged(log), "");
}

TEST_F(SetUpAndRequests, AnAnswerAndACancellationInOneFrameGiveCancelled) {
    engine::CancellationTokenSource source;
    auto task = Service::AuthenticateAnonymous(source.Token());
    Step(Server().LatencyFrames());  // the answer has arrived, the wait has not looked yet
    EXPECT_FALSE(task.IsCompleted());
    source.Cancel();
    // In this frame the wait finds both the answer and the cancellation, and the cancellation
    // wins.
    Step();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.GetResult().ErrorType(), ErrorType::Cancelled);
}

TEST_F(SetUpAndRequests, FailureCodesOfAttach) {
    struct Case {
        int code;
        ErrorType expected;
        std::string logged;  // "" for silence
    };
    // The last two rows share an error type and differ in the log: a known network timeout gives a
    // plain error line, an unlisted code such as 12345 an exception line. MergeProfiles is handed
    // to the caller without a log.
    const std::vector<Case> cases{
        {ReasonCodes::MergeProfiles, ErrorType::MergeProfiles, ""},
        {ReasonCodes::DuplicateIdentityType, ErrorType::DuplicateIdentity,
         ErrorLine("BrainCloudAuthService.AttachFacebookIdentity: duplicate identity type error")},
        {ReasonCodes::ClientNetworkErrorTimeout, ErrorType::UnknownInternalError,
         ErrorLine("BrainCloudAuthService.AttachFacebookIdentity: unexpected failure code: '90001'")},
        {12345, ErrorType::UnknownInternalError,
         ExceptionLine("BrainCloudAuthService.AttachFacebookIdentity: unexpected failure code: '12345'")},
    };
    LoginAnonymously();
    for (const auto& c : cases) {
        Server().FailNext(BackendOperations::AttachIdentity, c.code);
        // A capture per round keeps the lines of one case out of the comparison of the next.
        testlog::LogCapture log;
        EXPECT_EQ(Run(Service::AttachFacebookIdentity("fb", "token", {})).ErrorType(), c.expected) << c.code;
        EXPECT_EQ(Logged(log), c.logged) << c.code;
    }
}

TEST_F(SetUpAndRequests, ACancelledTokenTurnsAnyFailureIntoCancelledWithoutALog) {
    LoginAnonymously();
    engine::CancellationTokenSource source;
    // This code logs an error in the table above, so the empty log below shows that the
    // cancellation is looked at before the failure is mapped.
    Server().FailNext(BackendOperations::AttachIdentity, ReasonCodes::DuplicateIdentityType);
    testlog::LogCapture log;
    auto task = Service::AttachFacebookIdentity("fb", "token", source.Token());
    Step();
    source.Cancel();
    EXPECT_EQ(Run(std::move(task)).ErrorType(), ErrorType::Cancelled);
    EXPECT_EQ(Logged(log), "");
}

TEST_F(SetUpAndRequests, NetworkTimeoutOnTheIdentitiesIsAPlainError) {
    LoginAnonymously();
    Server().FailNext(BackendOperations::GetIdentities, ReasonCodes::ClientNetworkErrorTimeout, 900);
    testlog::LogCapture log;
    const auto [result, text] = Run(Service::GetIdentities({}));
    EXPECT_EQ(result.ErrorType(), ErrorType::UnknownInternalError);
    // A failure leaves the text empty, so the result has to be checked before the text is read.
    EXPECT_FALSE(text);
    EXPECT_EQ(Logged(log), ErrorLine("BrainCloudAuthService.GetIdentities: unexpected failure code: '90001'"));
}

TEST_F(SetUpAndRequests, ServerTimeFromTheLoginAnswerAdvancesWithRealTime) {
    {
        testlog::LogCapture log;
        EXPECT_FALSE(Service::HasServerTime());
        EXPECT_EQ(Service::InterpolatedServerTime(), Service::DateTime::min());
        EXPECT_TRUE(log.Contains(ErrorLine("BrainCloudAuthService.InterpolatedServerTime: server time is not available")));
    }
    // The clock counts milliseconds since the epoch: 3600000 is the one hour expected below.
    Server().SetClock([] { return int64_t{3600000}; });
    int updates = 0;
    Service::OnServerTimeUpdated().Subscribe(nullptr, [&] { ++updates; });
    LoginAnonymously();
    using namespace std::chrono;
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Service::InterpolatedServerTime(), system_clock::time_point(hours(1)));
    // No further call is made; the time is the last server value plus the real time passed since,
    // here 1 h + 2.5 s.
    AdvanceRealtime(2.5);
    EXPECT_EQ(Service::InterpolatedServerTime(), system_clock::time_point(hours(1) + milliseconds(2500)));
}

TEST_F(SetUpAndRequests, AnUnreadableServerTimeKeepsTheLastOne) {
    Server().SetClock([] { return int64_t{5000}; });
    LoginAnonymously();
    ASSERT_TRUE(Run(Service::Logout({})).IsSuccess());
    // The answer reports success but carries no time, so the update fails and the 5000 ms from the
    // first login stay in force, giving 5 s.
    Server().RespondNext(BackendOperations::Authenticate, R"({"status":200})");
    testlog::LogCapture log;
    Run(Service::AuthenticateAnonymous({}));
    EXPECT_TRUE(log.Contains(authtest::WrappingExceptionLine("BrainCloudAuthService.TryUpdateServerTime: failed to update server time")));
    EXPECT_EQ(Service::InterpolatedServerTime(), std::chrono::system_clock::time_point(std::chrono::seconds(5)));
}

// No login took place, so there is nothing cached to lose, yet the event fires. Subscribers must
// cope with a notice that brings no real change.
TEST_F(SetUpAndRequests, ResettingTheIdentityCacheAlwaysTellsItsSubscribers) {
    int changes = 0;
    Service::OnCachedAuthTypesChanged().Subscribe(nullptr, [&] { ++changes; });
    Service::ResetCachedAuthTypes();
    EXPECT_EQ(changes, 1);
}

}  // namespace
