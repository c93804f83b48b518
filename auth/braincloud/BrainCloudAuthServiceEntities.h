/*
 * Fetches typed entities from the back end and weighs the cloud copy of a state against the local
 * one. Both fetches take the same path: check authentication, await the request, parse the body
 * into a DataResponse, then turn status and payload into a result paired with optional data.
 * TryParseResponse stops parse exceptions, so its callers see an empty optional. CheckRemoteState
 * builds on GetEntity, folds its errors into its own outcome and, when the remote copy wins,
 * passes that copy to SetStateToReplace.
 */
#pragma once

// The templated entity operations of BrainCloudAuthService; included by its header.

#include "auth/braincloud/BrainCloudExceptions.h"
#include "auth/braincloud/dto/DataResponse.h"
#include "auth/braincloud/dto/GetEntitiesData.h"
#include "auth/braincloud/dto/GetSingletonData.h"
#include "auth/braincloud/dto/RemoteStateVersion.h"

namespace QF::Auth::BrainCloud {

// Throws when there is no serializer; called from TryParseResponse, that exception is caught and
// logged as a parse failure.
template <typename T>
T BrainCloudAuthService::ToObject(const std::string& body) {
    const auto* serializer = JsonSerializer();
    if (!serializer) throw BrainCloudWrapperInitException("BrainCloudAuthService.JsonSerializer: no serializer");
    return serializer->ToObject<T>(body, true);
}

// The parameters are taken by value so that the coroutine frame owns them across the co_await; a
// caller's string could be gone by the time it resumes.
template <typename T>
engine::Task<std::pair<BrainCloudAuthServiceResult, std::optional<Dto::GetSingletonData<T>>>>
BrainCloudAuthService::GetEntity(std::string entityType, Token cancellationToken) {
    using Answer = std::pair<Result, std::optional<Dto::GetSingletonData<T>>>;
    if (!EnsureAuthenticated("BrainCloudAuthService.GetEntity: not authenticated"))
        co_return Answer{Result(ErrorType::NotAuthenticated), std::nullopt};
    const BrainCloudResponse response = co_await WaitBrainCloudRequest(GetSingletonCall(entityType), cancellationToken);
    // The token matters only for a failed response, so a success that arrives under a cancelled
    // token is still used.
    if (!response.Success)
        co_return Answer{cancellationToken.IsCancellationRequested() ? Result::Cancelled()
                                                                     : Result(ErrorType::UnknownInternalError),
                         std::nullopt};
    auto parsed = TryParseResponse<Dto::DataResponse<Dto::GetSingletonData<T>>>("GetEntity", *response.SuccessResponse);
    if (!parsed) co_return Answer{Result(ErrorType::ParseEntityError), std::nullopt};
    if (parsed->status == 200) {
        // Only a missing outer payload is NoEntity. A payload whose inner data is null still
        // succeeds, and CheckRemoteState tests for that.
        if (!parsed->data) co_return Answer{Result(ErrorType::NoEntity), std::nullopt};
        co_return Answer{Result::Successful(), std::move(parsed->data)};
    }
    // Another status passes if the stored object was read: a body without a status keeps 0, yet
    // succeeds when its object is present.
    if (parsed->data && parsed->data->data) co_return Answer{Result::Successful(), std::move(parsed->data)};
    LogRequestException(QF::Utils::Format("BrainCloudAuthService.GetEntity: unexpected status: '{0}', data is null",
                                          parsed->status));
    co_return Answer{Result(ErrorType::UnknownInternalError), std::nullopt};
}

template <typename T>
engine::Task<std::pair<BrainCloudAuthServiceResult, std::optional<Dto::GetEntitiesData<T>>>>
BrainCloudAuthService::GetEntitiesByType(std::string entityType, Token cancellationToken) {
    using Answer = std::pair<Result, std::optional<Dto::GetEntitiesData<T>>>;
    if (!EnsureAuthenticated("BrainCloudAuthService.GetEntitiesByType: not authenticated"))
        co_return Answer{Result(ErrorType::NotAuthenticated), std::nullopt};
    const BrainCloudResponse response =
        co_await WaitBrainCloudRequest(GetEntitiesByTypeCall(entityType), cancellationToken);
    if (!response.Success)
        co_return Answer{cancellationToken.IsCancellationRequested() ? Result::Cancelled()
                                                                     : Result(ErrorType::UnknownInternalError),
                         std::nullopt};
    auto parsed =
        TryParseResponse<Dto::DataResponse<Dto::GetEntitiesData<T>>>("GetEntitiesByType", *response.SuccessResponse);
    // An unreadable body is UnknownInternalError here, not the ParseEntityError that GetEntity
    // gives.
    if (!parsed) co_return Answer{Result(ErrorType::UnknownInternalError), std::nullopt};
    if (parsed->status == 200) {
        if (!parsed->data) co_return Answer{Result(ErrorType::NoEntity), std::nullopt};
        co_return Answer{Result::Successful(), std::move(parsed->data)};
    }
    // The list must be present but may be empty: status 0 with an empty array succeeds, with a
    // null one it is logged and fails.
    if (parsed->data && parsed->data->entities) co_return Answer{Result::Successful(), std::move(parsed->data)};
    LogRequestException(QF::Utils::Format(
        "BrainCloudAuthService.GetEntitiesByType: unexpected status: '{0}', entities is null", parsed->status));
    co_return Answer{Result(ErrorType::UnknownInternalError), std::nullopt};
}

template <typename T>
    requires std::is_base_of_v<IRemoteState, T>
engine::Task<CheckRemoteStateResult<T>> BrainCloudAuthService::CheckRemoteState(std::string entityType,
                                                                               Token cancellationToken) {
    using Check = CheckRemoteStateResult<T>;
    using Type = CheckRemoteStateResultType;
    if (!EnsureAuthenticated("BrainCloudAuthService.CheckRemoteState: not authenticated"))
        co_return Check(Type::NotAuthenticated, -1, nullptr);
    auto [result, entity] = co_await GetEntity<T>(entityType, cancellationToken);
    if (!result.IsSuccess()) {
        switch (result.ErrorType()) {
            case ErrorType::Cancelled: co_return Check(Type::Cancelled, -1, nullptr);
            case ErrorType::NotAuthenticated: co_return Check(Type::NotAuthenticated, -1, nullptr);
            // Having no cloud copy counts as success with version -1 and a null state, so callers
            // must test the state before using it.
            case ErrorType::NoEntity: co_return Check(Type::Success, -1, nullptr);
            case ErrorType::UnknownInternalError:
            case ErrorType::AlreadyAuthenticated:
            case ErrorType::EntityVersionMismatch:
            case ErrorType::MissingProfile:
            case ErrorType::DuplicateIdentity:
            case ErrorType::MergeProfiles:
                LogFailedToGetEntity(result.ErrorType());
                co_return Check(Type::Fail, -1, nullptr);
            // A newer client may have written an object this one cannot read, so the client
            // version is probed separately. With our version at 10, a probed 12 gives
            // RemoteStateClientVersionHigher without a state; a probed 10, or no probe result,
            // gives Fail.
            case ErrorType::ParseEntityError: {
                LogFailedToGetEntity(result.ErrorType());
                const auto probe = co_await ProbeRemoteClientVersion(entityType, cancellationToken);
                if (probe && probe->clientVersion > ClientUniqueVersion())
                    co_return Check(Type::RemoteStateClientVersionHigher, probe->entityVersion, nullptr);
                co_return Check(Type::Fail, -1, nullptr);
            }
            default:
                LogUnsupportedErrorType(result.ErrorType());
                co_return Check(Type::Fail, -1, nullptr);
        }
    }
    // entity holds a value here, because both successful returns of GetEntity fill it.
    std::shared_ptr<T> remote = entity->data;
    if (!remote) co_return Check(Type::Success, -1, nullptr);
    const int32_t entityVersion = entity->version;
    // A newer client wrote the cloud copy: neither side is replaced here.
    if (remote->ClientVersion() > ClientUniqueVersion())
        co_return Check(Type::RemoteStateClientVersionHigher, entityVersion, remote);
    const int32_t next = NextEntityVersion(entityType);
    const StateCompareResult answer = CompareWithLocal(*remote);
    switch (answer) {
        case StateCompareResult::Local:
            // With next at 5, a cloud version of 7 reports the conflict although the local state
            // won; a cloud version of 5 is plain success.
            if (entityVersion > next)
                co_return Check(Type::RemoteStateEntityVersionHigherButLocalStateIsPreferred, entityVersion, remote);
            co_return Check(Type::Success, entityVersion, remote);
        case StateCompareResult::Remote:
            // Recorded before the return, so the pending state is already set when the caller
            // learns of NeedReplaceState.
            SetStateToReplace(entityType, StateToReplace{remote, entityVersion});
            co_return Check(Type::NeedReplaceState, entityVersion, remote);
        case StateCompareResult::Unspecified: break;
    }
    // Reached when the comparison gave no decision. Unlike the other Fail results, this one
    // carries the remote state, but still with version -1.
    LogUnexpectedComparison(answer);
    co_return Check(Type::Fail, -1, remote);
}

template <typename T>
std::optional<T> BrainCloudAuthService::TryParseResponse(std::string_view methodName, const std::string& body,
                                                         bool requireData) {
    try {
        T parsed = ToObject<T>(body);
        // Thrown inside the try on purpose: a 200 without data then takes the same logged path as
        // malformed JSON. T needs status and data members for this.
        if (requireData && parsed.status == 200 && !parsed.data) throw Dto::DtoShapeError("status 200 without data");
        return parsed;
    } catch (...) {
        LogResponseParseError(methodName, std::current_exception());
        return std::nullopt;
    }
}

}  // namespace QF::Auth::BrainCloud
