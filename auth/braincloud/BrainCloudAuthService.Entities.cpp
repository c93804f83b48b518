/*
 * Reads, uploads and deletes the player's entities stored in brainCloud. Each operation wraps one
 * entity service call in a Request, awaits it through WaitBrainCloudRequest and turns the answer
 * into a result value, so refusals, cancellation and unreadable answers come back as results.
 * Uploads and deletes carry an entity version, by which the server notices that another writer got
 * there first. These two also require a login, while the version probe just reports nothing when
 * it gets no usable answer.
 */
#include <climits>

#include "auth/braincloud/BrainCloudAuthService.h"
#include "auth/braincloud/BrainCloudResultRules.h"
#include "auth/braincloud/dto/DeleteEntityData.h"
#include "auth/braincloud/dto/UpdateSingletonData.h"
#include "foundation/logging/Log.h"
#include "platform/backend/ReasonCodes.h"

namespace QF::Auth::BrainCloud {
namespace {

using platform::backend::ReasonCodes;
using Rules = BrainCloudResultRules;
using ErrorType = BrainCloudAuthServiceErrorType;

// The version given with every failed upload.
constexpr int32_t NoVersion = INT32_MIN;

}  // namespace

// Only builds the call; nothing is sent until WaitBrainCloudRequest runs it. The entity type is
// moved into the closure because the caller's string may be gone by then.
BrainCloudAuthService::Request BrainCloudAuthService::GetSingletonCall(std::string entityType) {
    return [entityType = std::move(entityType)](Wrapper& w, SuccessCallback s, FailureCallback f) {
        w.EntityService().GetSingleton(entityType, std::move(s), std::move(f));
    };
}

// Built like GetSingletonCall, but asks for the entities of the type instead of its singleton.
BrainCloudAuthService::Request BrainCloudAuthService::GetEntitiesByTypeCall(std::string entityType) {
    return [entityType = std::move(entityType)](Wrapper& w, SuccessCallback s, FailureCallback f) {
        w.EntityService().GetEntitiesByType(entityType, std::move(s), std::move(f));
    };
}

// Writes the singleton of the given type and returns the result with the version the server now
// holds. A caller must look at the result first: with any failure the number is NoVersion, which
// is not a version to send back. If the stored version differs from entityVersion, the result is
// EntityVersionMismatch and the caller has to fetch the newer state before trying again.
engine::Task<std::pair<BrainCloudAuthServiceResult, int32_t>> BrainCloudAuthService::UploadState(
    std::string entityType, std::string jsonEntityData, int32_t entityVersion, Token cancellationToken) {
    if (!EnsureAuthenticated("BrainCloudAuthService.UploadState: not authenticated"))
        co_return std::pair{Result(ErrorType::NotAuthenticated), NoVersion};
    Request request = [entityType = std::move(entityType), jsonEntityData = std::move(jsonEntityData),
                       entityVersion](Wrapper& w, SuccessCallback s, FailureCallback f) {
        w.EntityService().UpdateSingleton(entityType, jsonEntityData, platform::backend::AclNoneJson, entityVersion,
                                          std::move(s), std::move(f));
    };
    // The token is copied in, not moved, because it is asked again below to tell a cancelled
    // upload from a failed one.
    const BrainCloudResponse response = co_await WaitBrainCloudRequest(std::move(request), cancellationToken);
    if (response.Success) {
        // An answer that can't be read is a failure like any other, not an error to throw.
        const auto parsed = TryParseResponse<Dto::DataResponse<Dto::UpdateSingletonData>>(
            "UploadState", *response.SuccessResponse, true);
        if (!parsed) co_return std::pair{Result(ErrorType::UnknownInternalError), NoVersion};
        // The success callback alone isn't enough: the status inside the answer's body must be 200
        // as well.
        if (parsed->status == 200) co_return std::pair{Result::Successful(), parsed->data->version};
        LogRequestException(QF::Utils::Format("BrainCloudAuthService.UploadState: unexpected status: '{0}'", parsed->status));
        co_return std::pair{Result(ErrorType::UnknownInternalError), NoVersion};
    }
    if (cancellationToken.IsCancellationRequested()) co_return std::pair{Result::Cancelled(), NoVersion};
    if (response.FailureCode == ReasonCodes::EntityVersionMismatch)
        co_return std::pair{Result(ErrorType::EntityVersionMismatch), NoVersion};
    // -1 is the code WaitBrainCloudRequest gives when there is no client, so no server reason
    // exists to be interpreted by the rules.
    if (response.FailureCode == -1) co_return std::pair{Result(ErrorType::UnknownInternalError), NoVersion};
    co_return std::pair{Rules::GetUnexpectedFailureCodeResult("UploadState", response.FailureCode), NoVersion};
}

// Deletes one entity by id if its version on the server still matches. As with an upload, success
// needs both the success callback and a 200 in the body; an answer that can't be parsed counts as
// UnknownInternalError.
engine::Task<BrainCloudAuthServiceResult> BrainCloudAuthService::DeleteEntity(std::string entityId, int32_t version,
                                                                              Token cancellationToken) {
    if (!EnsureAuthenticated("BrainCloudAuthService.DeleteEntity: not authenticated"))
        co_return Result(ErrorType::NotAuthenticated);
    Request request = [entityId = std::move(entityId), version](Wrapper& w, SuccessCallback s, FailureCallback f) {
        w.EntityService().DeleteEntity(entityId, version, std::move(s), std::move(f));
    };
    const BrainCloudResponse response = co_await WaitBrainCloudRequest(std::move(request), cancellationToken);
    if (response.Success) {
        const auto parsed =
            TryParseResponse<Dto::DataResponse<Dto::DeleteEntityData>>("DeleteEntity", *response.SuccessResponse);
        if (!parsed) co_return Result(ErrorType::UnknownInternalError);
        if (parsed->status == 200) co_return Result::Successful();
        LogRequestException(QF::Utils::Format("BrainCloudAuthService.DeleteEntity: unexpected status: '{0}'", parsed->status));
        co_return Result(ErrorType::UnknownInternalError);
    }
    // A moved version is reported even to a caller that gave up meanwhile.
    if (response.FailureCode == ReasonCodes::EntityVersionMismatch) co_return Result(ErrorType::EntityVersionMismatch);
    if (cancellationToken.IsCancellationRequested()) co_return Result::Cancelled();
    co_return Rules::GetUnexpectedFailureCodeResult("DeleteEntity", response.FailureCode);
}

// Deletes whatever version is stored: brainCloud takes -1 as a request to skip the version check.
engine::Task<BrainCloudAuthServiceResult> BrainCloudAuthService::DeleteEntity(std::string entityId,
                                                                              Token cancellationToken) {
    co_return co_await DeleteEntity(std::move(entityId), -1, std::move(cancellationToken));
}

// Fetches the singleton but parses only the client version from its contents, paired with the
// entity's own version. Failure, cancellation, a missing entity and an unreadable answer all give
// nullopt, so a caller can't tell them apart.
engine::Task<std::optional<BrainCloudAuthService::RemoteVersionProbe>> BrainCloudAuthService::ProbeRemoteClientVersion(
    std::string entityType, Token cancellationToken) {
    const BrainCloudResponse response = co_await WaitBrainCloudRequest(GetSingletonCall(std::move(entityType)),
                                                                       cancellationToken);
    if (!response.Success) co_return std::nullopt;
    try {
        const auto parsed =
            ToObject<Dto::DataResponse<Dto::GetSingletonData<Dto::RemoteStateVersion>>>(*response.SuccessResponse);
        // Two levels can be absent: the answer's data, and the entity's contents inside it. Both
        // are checked before the nested read below.
        if (!parsed.data || !parsed.data->data) co_return std::nullopt;
        co_return RemoteVersionProbe{parsed.data->data->ClientVersion, parsed.data->version};
    } catch (...) {
        co_return std::nullopt;
    }
}

}  // namespace QF::Auth::BrainCloud
