/*
 * Exercises the client's calls on stored entities: upload, read, list, delete and the check of the
 * cloud copy against the local state. A test usually logs in, puts a copy on the simulated server,
 * then makes one call and compares its result and log lines. Failures and odd answers are queued
 * on the server just before the call that should meet them. The check's outcome depends on the
 * copy's client version, on whether it can be read, on the comparator's answer and on the next
 * entity version, the last two set through the fixture.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/backend/BackendWire.h"
#include "platform/backend/ReasonCodes.h"
#include "tests/auth/AuthTestSupport.h"

namespace {

using namespace QF::Auth::BrainCloud;
using authtest::AuthFixture;
using authtest::ClientVersion;
using authtest::ErrorLine;
using authtest::ExceptionLine;
using authtest::Logged;
using authtest::TestState;
using platform::backend::BackendOperations;
using platform::backend::ReasonCodes;
using ErrorType = BrainCloudAuthServiceErrorType;
using Type = CheckRemoteStateResultType;
using Result = BrainCloudAuthServiceResult;

class Entities : public AuthFixture {
protected:
    CheckRemoteStateResult<TestState> Check() { return Run(Service::CheckRemoteState<TestState>("Main", {})); }
};

// Without a login the calls end on the client's side: each gives NotAuthenticated and logs an
// exception with its own name, and the server records no request at all.
TEST_F(Entities, NothingWithoutALogin) {
    testlog::LogCapture log;
    // A failed upload has no version to give and returns INT_MIN in its place, while the check
    // below reports -1.
    EXPECT_EQ(Run(Service::UploadState("Main", "{}", 1, {})), (std::pair{Result(ErrorType::NotAuthenticated), INT_MIN}));
    EXPECT_EQ(Run(Service::GetEntity<TestState>("Main", {})).first.ErrorType(), ErrorType::NotAuthenticated);
    EXPECT_EQ(Run(Service::GetEntitiesByType<TestState>("Compensation", {})).first.ErrorType(),
              ErrorType::NotAuthenticated);
    EXPECT_EQ(Run(Service::DeleteEntity("id", {})).ErrorType(), ErrorType::NotAuthenticated);
    const auto check = Check();
    EXPECT_EQ(check.ResultType(), Type::NotAuthenticated);
    EXPECT_EQ(check.RemoteStateEntityVersion(), -1);
    for (const char* op : {"UploadState", "GetEntity", "GetEntitiesByType", "DeleteEntity", "CheckRemoteState"})
        EXPECT_TRUE(log.Contains(ExceptionLine(std::string("BrainCloudAuthService.") + op + ": not authenticated")));
    EXPECT_TRUE(Server().Requests().empty());
}

// The third argument is the version the caller believes the service holds, 0 before the first
// write. A success returns the next one: 0 gives 1, then 1 gives 2.
TEST_F(Entities, UploadsCountTheVersionAndTheServiceEnforcesIt) {
    LoginAnonymously();
    const std::string json = R"({"client_ver":1,"payload":"a"})";
    EXPECT_EQ(Run(Service::UploadState("Main", json, 0, {})), (std::pair{Result::Successful(), 1}));
    EXPECT_EQ(Run(Service::UploadState("Main", json, 1, {})), (std::pair{Result::Successful(), 2}));
    // Another device wrote meanwhile: this one's expected version is stale.
    EXPECT_EQ(Run(Service::UploadState("Main", json, 1, {})),
              (std::pair{Result(ErrorType::EntityVersionMismatch), INT_MIN}));
    // The refused upload reached the service too, so it is the last request recorded, and it
    // carried the access setting like the others.
    EXPECT_EQ(Server().Requests().back().params["acl"], platform::backend::AclNoneJson);
}

TEST_F(Entities, UploadFailures) {
    LoginAnonymously();
    struct Case {
        int code;
        ErrorType expected;
        std::string logged;
    };
    // A version mismatch and the code -1 are told by the result alone and leave the log empty.
    // Code 500 gives the same result as -1 but is also logged as an exception that names the code.
    const std::vector<Case> cases{
        {ReasonCodes::EntityVersionMismatch, ErrorType::EntityVersionMismatch, ""},
        {-1, ErrorType::UnknownInternalError, ""},
        {500, ErrorType::UnknownInternalError,
         ExceptionLine("BrainCloudAuthService.UploadState: unexpected failure code: '500'")},
    };
    for (const auto& c : cases) {
        Server().FailNext(BackendOperations::UpdateSingleton, c.code);
        // A new capture for each case keeps the lines of the previous one out of the exact
        // comparison.
        testlog::LogCapture log;
        EXPECT_EQ(Run(Service::UploadState("Main", "{}", -1, {})), (std::pair{Result(c.expected), INT_MIN})) << c.code;
        EXPECT_EQ(Logged(log), c.logged) << c.code;
    }
}

// The token is cancelled before the call begins, and Cancelled wins over the mismatch queued on
// the server.
TEST_F(Entities, ACancelledUploadIsCancelledWhateverItsCode) {
    LoginAnonymously();
    Server().FailNext(BackendOperations::UpdateSingleton, ReasonCodes::EntityVersionMismatch);
    EXPECT_EQ(Run(Service::UploadState("Main", "{}", -1, CancelledToken())).first.ErrorType(), ErrorType::Cancelled);
}

TEST_F(Entities, UnreadableOrOddAnswersAreResultsNotErrors) {
    LoginAnonymously();
    struct Case {
        const char* operation;
        std::string body;
        std::string logged;
    };
    // The second body is valid JSON but has no data, so it counts as a parse error like the broken
    // one. The third has a version, yet its status 202 is refused: a success needs more than a
    // readable version.
    const std::vector<Case> uploads{
        {BackendOperations::UpdateSingleton, "{broken", ErrorLine("BrainCloudAuthService.UploadState: Response parse error")},
        {BackendOperations::UpdateSingleton, R"({"status":200})",
         ErrorLine("BrainCloudAuthService.UploadState: Response parse error")},
        {BackendOperations::UpdateSingleton, R"({"data":{"version":3},"status":202})",
         ExceptionLine("BrainCloudAuthService.UploadState: unexpected status: '202'")},
    };
    for (const auto& c : uploads) {
        Server().RespondNext(c.operation, c.body);
        testlog::LogCapture log;
        EXPECT_EQ(Run(Service::UploadState("Main", "{}", -1, {})).first.ErrorType(), ErrorType::UnknownInternalError);
        EXPECT_TRUE(log.Contains(c.logged)) << c.body << "\n" << Logged(log);
    }

    // Valid JSON, but an array where an object is expected; it must end as an error result too.
    Server().RespondNext(BackendOperations::GetEntitiesByType, "[1]");
    EXPECT_EQ(Run(Service::GetEntitiesByType<TestState>("Compensation", {})).first.ErrorType(),
              ErrorType::UnknownInternalError);
    Server().RespondNext(BackendOperations::DeleteEntity, "nope");
    EXPECT_EQ(Run(Service::DeleteEntity("id", {})).ErrorType(), ErrorType::UnknownInternalError);
    Server().RespondNext(BackendOperations::DeleteEntity, R"({"status":500})");
    // The capture starts only here, after the earlier odd answers, so that the log can be compared
    // exactly with the one line about status 500.
    testlog::LogCapture log;
    EXPECT_EQ(Run(Service::DeleteEntity("id", {})).ErrorType(), ErrorType::UnknownInternalError);
    EXPECT_EQ(Logged(log), ExceptionLine("BrainCloudAuthService.DeleteEntity: unexpected status: '500'"));
}

// Follows one entity from missing, through two uploads that leave it at version 2, to an answer
// whose content can't be read.
TEST_F(Entities, GetEntity) {
    LoginAnonymously();
    EXPECT_EQ(Run(Service::GetEntity<TestState>("Main", {})).first.ErrorType(), ErrorType::NoEntity);
    PutMainState(ClientVersion, "cloud", 2);
    const auto [result, entity] = Run(Service::GetEntity<TestState>("Main", {}));
    ASSERT_TRUE(result.IsSuccess());
    EXPECT_EQ(entity->version, 2);
    EXPECT_EQ(entity->data->payload, "cloud");

    // The envelope is sound, with a version and status 200, but the inner data lacks client_ver
    // and payload. TestState's from_json throws on the missing key, which gives ParseEntityError
    // rather than UnknownInternalError.
    Server().RespondNext(BackendOperations::GetSingleton, R"({"data":{"version":1,"data":{"x":1}},"status":200})");
    testlog::LogCapture log;
    EXPECT_EQ(Run(Service::GetEntity<TestState>("Main", {})).first.ErrorType(), ErrorType::ParseEntityError);
    EXPECT_TRUE(log.Contains(ErrorLine("BrainCloudAuthService.GetEntity: Response parse error")));
}

TEST_F(Entities, DeleteEntityTellsAMovedVersionEvenToACancelledCaller) {
    LoginAnonymously();
    // Two uploads leave the entity at version 2, so the version 1 passed to the deletions below is
    // behind it.
    PutMainState(ClientVersion, "x", 2);
    const std::string id = Run(Service::GetEntity<TestState>("Main", {})).second->entityId;
    // A source of its own, not CancelledToken, so that the cancel comes while the deletion is
    // under way: one frame is stepped before it.
    engine::CancellationTokenSource source;
    auto task = Service::DeleteEntity(id, 1, source.Token());
    Step();
    source.Cancel();
    // The wait ends as cancelled before the answer arrives; a late mismatch is not seen.
    EXPECT_EQ(Run(std::move(task)).ErrorType(), ErrorType::Cancelled);
    Server().FailNext(BackendOperations::DeleteEntity, ReasonCodes::EntityVersionMismatch);
    EXPECT_EQ(Run(Service::DeleteEntity(id, 1, {})).ErrorType(), ErrorType::EntityVersionMismatch);
    EXPECT_TRUE(Run(Service::DeleteEntity(id, {})).IsSuccess());  // any version
    EXPECT_EQ(Run(Service::GetEntity<TestState>("Main", {})).first.ErrorType(), ErrorType::NoEntity);
}

TEST_F(Entities, ListsTheEntitiesOfAType) {
    LoginAnonymously();
    // The entity is made on the server directly, under the logged-in profile, without going
    // through the client. The profile id exists only after the login, so the order matters.
    Server().CreateEntity(authtest::AppId, *Service::ProfileId(), "Compensation",
                          nlohmann::ordered_json{{"client_ver", 0}, {"payload", "coins"}});
    const auto [result, list] = Run(Service::GetEntitiesByType<TestState>("Compensation", {}));
    ASSERT_TRUE(result.IsSuccess());
    ASSERT_EQ(list->entities->size(), 1u);
    EXPECT_EQ((*list->entities)[0].entityType, "Compensation");
    EXPECT_EQ((*list->entities)[0].data->payload, "coins");
}

// An empty cloud is no failure: there is nothing to compare, so the check succeeds with version -1
// and no state.
TEST_F(Entities, CheckWithoutACloudCopyIsASuccess) {
    LoginAnonymously();
    const auto check = Check();
    EXPECT_EQ(check.ResultType(), Type::Success);
    EXPECT_EQ(check.RemoteStateEntityVersion(), -1);
    EXPECT_FALSE(check.RemoteState());
}

// A copy that can't be read as TestState is still judged by its client_ver. Here it is 1000000
// above this client's, so the result tells of a newer client and gives the entity's version 1, but
// no state.
TEST_F(Entities, CheckOfACopyANewerClientWroteThatThisOneCannotRead) {
    LoginAnonymously();
    const std::string future = nlohmann::json{{"client_ver", ClientVersion + 1000000}, {"shape", "unknown"}}.dump();
    ASSERT_TRUE(Run(Service::UploadState("Main", future, -1, {})).first.IsSuccess());
    testlog::LogCapture log;
    const auto check = Check();
    EXPECT_EQ(check.ResultType(), Type::RemoteStateClientVersionHigher);
    EXPECT_EQ(check.RemoteStateEntityVersion(), 1);
    EXPECT_FALSE(check.RemoteState());
    EXPECT_TRUE(log.Contains(
        ErrorLine("BrainCloudAuthService.CheckRemoteState: failed to get entity: error: ParseEntityError")));
    // The test checks once, yet two reads are counted: after the one that fails to parse, the
    // entity is fetched again.
    EXPECT_EQ(Server().CountRequests(BackendOperations::GetSingleton), 2);

    // The same unreadable copy from this client's own version is a failure.
    const std::string same = nlohmann::json{{"client_ver", ClientVersion}, {"shape", "unknown"}}.dump();
    ASSERT_TRUE(Run(Service::UploadState("Main", same, -1, {})).first.IsSuccess());
    EXPECT_EQ(Check().ResultType(), Type::Fail);
}

// A client version just one higher is enough for this result. The comparator's default answer,
// Local, does not change it, and since the copy can be read its state comes along.
TEST_F(Entities, CheckOfAReadableCopyFromANewerClientCarriesIt) {
    LoginAnonymously();
    PutMainState(ClientVersion + 1, "newer");
    const auto check = Check();
    EXPECT_EQ(check.ResultType(), Type::RemoteStateClientVersionHigher);
    ASSERT_TRUE(check.RemoteState());
    EXPECT_EQ(check.RemoteState()->payload, "newer");
}

TEST_F(Entities, CheckDecisionsOfTheComparator) {
    struct Case {
        StateCompareResult answer;
        std::optional<int32_t> next;
        Type expected;
        int32_t version;
    };
    // With the copy at version 7, a local win is a plain success when the next version is 7 too.
    // With 6, or none set (the getter then gives -1), the cloud is ahead and the result says that
    // the local state is preferred. A remote win asks for replacement even at 7, and an
    // unspecified answer fails with version -1.
    const std::vector<Case> cases{
        {StateCompareResult::Local, 7, Type::Success, 7},
        {StateCompareResult::Local, 6, Type::RemoteStateEntityVersionHigherButLocalStateIsPreferred, 7},
        {StateCompareResult::Local, std::nullopt, Type::RemoteStateEntityVersionHigherButLocalStateIsPreferred, 7},
        {StateCompareResult::Remote, 7, Type::NeedReplaceState, 7},
        {StateCompareResult::Unspecified, 7, Type::Fail, -1},
    };
    LoginAnonymously();
    // Seven uploads bring the copy to version 7, the number the cases are built around.
    PutMainState(ClientVersion, "cloud", 7);
    for (const auto& c : cases) {
        Comparator().answer = c.answer;
        SetNextEntityVersion(c.next);
        const auto check = Check();
        EXPECT_EQ(check.ResultType(), c.expected) << static_cast<int>(c.answer);
        EXPECT_EQ(check.RemoteStateEntityVersion(), c.version);
        // The state is handed over in each of these cases, even in the one that fails.
        ASSERT_TRUE(check.RemoteState());
        EXPECT_EQ(check.RemoteState()->payload, "cloud");
    }
}

// Two remote wins for the same entity leave one entry, not two: the second check replaces what the
// first one stored, so version 2 and its payload are found.
TEST_F(Entities, ARemoteWinIsKeptForReplacementUntilReset) {
    LoginAnonymously();
    Comparator().answer = StateCompareResult::Remote;
    PutMainState(ClientVersion, "first");
    Check();
    PutMainState(ClientVersion, "second");
    Check();
    const auto& map = Service::StateDataToReplace();
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.at("Main").entityVersion, 2);
    // The map holds the state by its base type, so the test casts it back to read the payload.
    EXPECT_EQ(std::dynamic_pointer_cast<TestState>(map.at("Main").state)->payload, "second");
    // Logout leaves it alone; only its reset removes it.
    ASSERT_TRUE(Run(Service::Logout({})).IsSuccess());
    EXPECT_EQ(Service::StateDataToReplace().size(), 1u);
    Service::ResetStateDataToReplace("Main");
    EXPECT_TRUE(Service::StateDataToReplace().empty());
}

TEST_F(Entities, FailingReadsGiveFail) {
    LoginAnonymously();
    // Only one failure is queued, and the exact log comparison below shows that the check writes a
    // single error line for it.
    Server().FailNext(BackendOperations::GetSingleton, 500);
    testlog::LogCapture log;
    EXPECT_EQ(Check().ResultType(), Type::Fail);
    EXPECT_EQ(Logged(log),
              ErrorLine("BrainCloudAuthService.CheckRemoteState: failed to get entity: error: UnknownInternalError"));
    // A cancelled check has a result of its own and is not reported as Fail.
    EXPECT_EQ(Run(Service::CheckRemoteState<TestState>("Main", CancelledToken())).ResultType(), Type::Cancelled);
}

// Restart replaces the engine, the client and the server object, so the copy can only come back
// from stored data. Reconnect, not a new anonymous login, returns to the profile that owns it.
TEST_F(Entities, TheCloudCopySurvivesARestartOfEverything) {
    LoginAnonymously();
    PutMainState(ClientVersion, "kept", 3);
    Restart();
    ASSERT_TRUE(Run(Service::Reconnect({})).IsSuccess());
    // The comparator belongs to the fixture and is handed to the client again on Restart, so an
    // answer set here still reaches it.
    Comparator().answer = StateCompareResult::Remote;
    const auto check = Check();
    EXPECT_EQ(check.ResultType(), Type::NeedReplaceState);
    EXPECT_EQ(check.RemoteStateEntityVersion(), 3);
    EXPECT_EQ(check.RemoteState()->payload, "kept");
}

}  // namespace
