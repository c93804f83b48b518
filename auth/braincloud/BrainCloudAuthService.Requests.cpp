/*
 * Carries out the login and identity operations behind the service's public methods. Each generic
 * operation checks the login state, passes its Request to WaitBrainCloudRequest and lets the
 * result rules translate the answer; successful logins also raise an event. WaitBrainCloudRequest
 * is the bridge from the SDK's callbacks to coroutines, and cancellation is settled there first.
 * Operations that change the profile also keep local state in step: the cache of identity types,
 * the stored profile id and the wrapper itself. That state is updated before the matching event is
 * raised, so listeners see the new situation.
 */
#include "auth/braincloud/BrainCloudAuthService.h"

#include <cmath>

#include "auth/braincloud/BrainCloudExceptions.h"
#include "auth/braincloud/BrainCloudResultRules.h"
#include "auth/braincloud/dto/DataResponse.h"
#include "auth/braincloud/dto/GetIdentitiesData.h"
#include "auth/braincloud/dto/MergeIdentityData.h"
#include "engine/async/SuppressCancellationThrow.h"
#include "engine/async/Waits.h"
#include "foundation/logging/Log.h"
#include "platform/backend/ReasonCodes.h"

namespace QF::Auth::BrainCloud {
namespace {

using platform::backend::ReasonCodes;
using QF::Utils::Logger::Log;
using QF::Utils::Logger::LogTag;
using Rules = BrainCloudResultRules;
using ErrorType = BrainCloudAuthServiceErrorType;

// A stale stored profile makes the anonymous login ask for a switch of
// profiles; the ids are forgotten and the login tried again, a few times.
constexpr int MaxSwitchingProfilesRetries = 3;
// With three retries the waits are 0.25, 0.5 and 1 second.
constexpr double FirstSwitchingProfilesWait = 0.25;  // seconds of real time, doubled per retry

// Names both the generic operation and the provider method behind it, for example
// "BrainCloudAuthService.AttachIdentity: not authenticated, methodName: 'AttachAppleIdentity'".
std::string MethodMessage(std::string_view operation, std::string_view what, std::string_view methodName) {
    return "BrainCloudAuthService." + std::string(operation) + ": " + std::string(what) + ", methodName: '" +
           std::string(methodName) + "'";
}

}  // namespace

// Runs one SDK call and suspends until it is answered or the token is cancelled. It reports
// failures through the response: code -1 stands for a missing client, other codes come from the
// failure callback. A caller may read SuccessResponse only when Success is set.
engine::Task<BrainCloudResponse> BrainCloudAuthService::WaitBrainCloudRequest(Request request, Token cancellationToken) {
    struct Reply {
        enum class Outcome { None, Success, Failure } outcome = Outcome::None;
        std::string successText;
        std::string errorText;
        int status = -1;
        int failureCode = -1;
    };
    auto* wrapper = BrainCloudWrapper();
    // Without a client the call can't be made; the accessor has logged why.
    if (!wrapper) co_return BrainCloudResponse::FromFailure(-1, "No BrainCloudWrapper");

    // Shared with both callbacks, because the SDK may answer after a cancelled wait has ended and
    // this coroutine's frame is gone. A late callback then writes into a Reply nobody reads,
    // instead of into freed memory.
    auto reply = std::make_shared<Reply>();
    request(
        *wrapper,
        [reply](const std::string& text) {
            reply->successText = text;
            reply->outcome = Reply::Outcome::Success;
        },
        [reply](int status, int failureCode, const std::string& error) {
            reply->status = status;
            reply->failureCode = failureCode;
            reply->errorText = error;
            reply->outcome = Reply::Outcome::Failure;
        });
    // The call is made even under a cancelled token; its late answer is then ignored.
    auto answeredOrCancelled = [&] {
        return cancellationToken.IsCancellationRequested() || reply->outcome != Reply::Outcome::None;
    };
    // Under a token that is already cancelled there is nothing to wait for, so the suspension is
    // skipped.
    if (!cancellationToken.IsCancellationRequested()) co_await engine::WaitUntil(answeredOrCancelled);
    // Asked before the outcome, so cancellation wins even if an answer arrived in the same moment.
    if (cancellationToken.IsCancellationRequested()) co_return BrainCloudResponse::Cancelled();
    switch (reply->outcome) {
        case Reply::Outcome::Success: co_return BrainCloudResponse::FromSuccess(reply->successText);
        case Reply::Outcome::Failure: co_return BrainCloudResponse::FromFailure(reply->failureCode, reply->errorText);
        case Reply::Outcome::None: break;
    }
    // The wait ends on an answer or a cancellation, so reaching this point means that it ended
    // without either.
    LogRequestException("BrainCloudAuthService.WaitBrainCloudRequest: no request success value");
    co_return BrainCloudResponse::Cancelled();
}

// The login shared by the provider methods. It refuses to run on top of an existing login;
// changing profiles while logged in is the job of SmartSwitchAuthenticate. The parameters are
// taken by value because they must live in the coroutine's frame across the wait.
engine::Task<BrainCloudAuthServiceResult> BrainCloudAuthService::Authenticate(std::string methodName, Request action,
                                                                              Token cancellationToken) {
    if (IsAuthenticated()) {
        LogRequestException("BrainCloudAuthService.Authenticate: already authenticated, methodName: '" + methodName +
                            "'");
        co_return Result(ErrorType::AlreadyAuthenticated);
    }
    const BrainCloudResponse response = co_await WaitBrainCloudRequest(std::move(action), cancellationToken);
    // Done before the result is worked out, so the server time is offered to the clock before any
    // logged-in listener runs.
    TryUpdateServerTimeFromBrainCloudResponse(response);
    co_return FinishAuthentication(methodName, response, cancellationToken);
}

// Turns a login's answer into the final result and raises the logged-in event on success. The
// rules give nothing for a failure code they don't treat as typical, and that code is then
// reported as unexpected.
BrainCloudAuthServiceResult BrainCloudAuthService::FinishAuthentication(std::string_view methodName,
                                                                        const BrainCloudResponse& response,
                                                                        const Token& cancellationToken) {
    if (auto result =
            Rules::TryGetTypicalAuthenticateRequestResult(methodName, response, cancellationToken.IsCancellationRequested())) {
        FireIfSuccess(*result, OnLoggedIn());
        return *result;
    }
    return Rules::GetUnexpectedFailureCodeResult(methodName, response.FailureCode);
}

// Logs in without a provider identity. It has its own loop instead of using Authenticate, because
// the SwitchingProfiles failure can be cured by forgetting the stored ids.
engine::Task<BrainCloudAuthServiceResult> BrainCloudAuthService::AuthenticateAnonymous(Token cancellationToken) {
    if (IsAuthenticated()) {
        LogRequestException("BrainCloudAuthService.AuthenticateAnonymous: already authenticated");
        co_return Result(ErrorType::AlreadyAuthenticated);
    }
    const Request login = [](Wrapper& w, SuccessCallback s, FailureCallback f) {
        w.AuthenticateAnonymous(std::move(s), std::move(f));
    };
    // The loop has no condition of its own; each pass returns or prepares the next one. The same
    // login request is run again each time, so it must stay reusable and isn't moved from.
    for (int retry = 0;; ++retry) {
        const BrainCloudResponse response = co_await WaitBrainCloudRequest(login, cancellationToken);
        TryUpdateServerTimeFromBrainCloudResponse(response);
        if (auto result = Rules::TryGetTypicalAuthenticateRequestResult("AuthenticateAnonymous", response,
                                                                        cancellationToken.IsCancellationRequested())) {
            FireIfSuccess(*result, OnLoggedIn());
            co_return *result;
        }
        // Any other failure ends the loop at once. SwitchingProfiles ends it when retry is 3, so
        // at most four logins are sent: the first and three retries.
        if (response.FailureCode != ReasonCodes::SwitchingProfiles || retry == MaxSwitchingProfilesRetries)
            co_return Rules::GetUnexpectedFailureCodeResult("AuthenticateAnonymous", response.FailureCode);

        Log::TraceError(LogTag::BrainCloud, "BrainCloudAuthService.AuthenticateAnonymous: switching profiles");
        // Fetched anew in each pass, since the client may have gone during the wait. If it has,
        // there are no ids to reset here.
        if (auto* wrapper = BrainCloudWrapper()) {
            wrapper->ResetStoredProfileId();
            wrapper->ResetStoredAnonymousId();
        }
        // Doubles with each pass: 0.25 * 2^0 = 0.25 s, then 0.5 s, then 1 s, which makes 1.75 s of
        // waiting at the most.
        const double wait = FirstSwitchingProfilesWait * std::pow(2.0, retry);
        // Awaited into a local: g++ 12 mishandles a co_await inside an if condition whose branch co_returns.
        const bool cancelled = co_await engine::SuppressCancellationThrow(
            engine::Delay(std::chrono::duration<double>(wait), engine::DelayType::RealTime, cancellationToken));
        // A cancellation during the pause ends the login here, before another request goes out.
        if (cancelled) co_return Result::Cancelled();
    }
}

// Adds an identity to the logged-in profile. No login event follows, because the profile stays the
// same.
engine::Task<BrainCloudAuthServiceResult> BrainCloudAuthService::AttachIdentity(std::string methodName, Request action,
                                                                                Token cancellationToken) {
    if (!EnsureAuthenticated(MethodMessage("AttachIdentity", "not authenticated", methodName)))
        co_return Result(ErrorType::NotAuthenticated);
    const BrainCloudResponse response = co_await WaitBrainCloudRequest(std::move(action), cancellationToken);
    co_return Rules::GetAttachIdentityRequestResult(methodName, response, cancellationToken.IsCancellationRequested());
}

// Removes an identity from the logged-in profile, after checking locally that one of this type is
// attached. The type is needed for that check only; the request already carries its own.
engine::Task<BrainCloudAuthServiceResult> BrainCloudAuthService::DetachIdentity(AuthenticationType authenticationType,
                                                                                std::string methodName, Request action,
                                                                                Token cancellationToken) {
    if (!EnsureAuthenticated(MethodMessage("DetachIdentity", "not authenticated", methodName)))
        co_return Result(ErrorType::NotAuthenticated);
    const auto& cached = CachedAuthTypes();
    // The cache is filled from the server's list of identities, so this check is only as fresh as
    // the last refill. A type missing from it is refused without a request.
    if (std::find(cached.begin(), cached.end(), authenticationType) == cached.end()) {
        LogRequestException(QF::Utils::Format(
            "BrainCloudAuthService.DetachIdentity: identity type '{0}' is not attached, methodName: '{1}'",
            platform::backend::ToString(authenticationType), methodName));
        co_return Result(ErrorType::MissingIdentity);
    }
    const BrainCloudResponse response = co_await WaitBrainCloudRequest(std::move(action), cancellationToken);
    co_return Rules::GetDetachIdentityRequestResult(methodName, response, cancellationToken.IsCancellationRequested());
}

// Switches from the current login to the profile of another identity. It needs a login, the
// reverse of Authenticate, yet shares FinishAuthentication with it because the player ends up
// logged in anew.
engine::Task<BrainCloudAuthServiceResult> BrainCloudAuthService::SmartSwitchAuthenticate(std::string methodName,
                                                                                         Request action,
                                                                                         Token cancellationToken) {
    if (!EnsureAuthenticated(MethodMessage("SmartSwitchAuthenticate", "not authenticated", methodName)))
        co_return Result(ErrorType::NotAuthenticated);
    const BrainCloudResponse response = co_await WaitBrainCloudRequest(std::move(action), cancellationToken);
    co_return FinishAuthentication(methodName, response, cancellationToken);
}

// Merges another profile into play in fixed steps: send the merge, store the profile id from the
// answer, reload the identities, then raise the merged event. Each failure before the reload
// returns early, and no event is raised.
engine::Task<BrainCloudAuthServiceResult> BrainCloudAuthService::MergeIdentity(std::string methodName, Request action,
                                                                               Token cancellationToken) {
    if (!EnsureAuthenticated(MethodMessage("MergeIdentity", "not authenticated", methodName)))
        co_return Result(ErrorType::NotAuthenticated);
    const BrainCloudResponse response = co_await WaitBrainCloudRequest(std::move(action), cancellationToken);
    const auto result =
        Rules::TryGetTypicalAuthenticateRequestResult(methodName, response, cancellationToken.IsCancellationRequested());
    if (!result) co_return Rules::GetUnexpectedFailureCodeResult(methodName, response.FailureCode);
    // A typical failure, such as a cancellation, already has its result, and there is no success
    // text to parse.
    if (!response.Success) co_return *result;
    try {
        const auto parsed = ToObject<Dto::DataResponse<Dto::MergeIdentityData>>(*response.SuccessResponse);
        // Caught just below, so missing data is logged and reported in the same way as text that
        // can't be parsed.
        if (!parsed.data) throw Dto::DtoShapeError("no data");
        const auto& profileId = parsed.data->profileId;
        // An absent profile id is logged but doesn't fail the merge; the stored id then stays as
        // it was.
        if (!profileId || profileId->empty())
            LogRequestException("BrainCloudAuthService.MergeIdentity: profileId is null or empty");
        else if (auto* wrapper = BrainCloudWrapper())
            wrapper->SetStoredProfileId(*profileId);
    } catch (...) {
        Log::TraceException(BrainCloudRequestException("BrainCloudAuthService.MergeIdentity: failed to parse response",
                                                       std::current_exception()),
                            true);
        co_return Result(ErrorType::UnknownInternalError);
    }
    // Awaited before the event so that listeners find the refreshed identity types. Its result is
    // dropped on purpose: a failed reload doesn't turn a finished merge into a failure.
    co_await GetIdentities(cancellationToken);
    OnMergedIdentity().Fire();
    co_return Result::Successful();
}

// Fetches the profile's identities, refills the cache of identity types and returns the raw answer
// for callers that need more than the types. On failure the cache is left alone and the text is
// nullopt.
engine::Task<std::pair<BrainCloudAuthServiceResult, std::optional<std::string>>> BrainCloudAuthService::GetIdentities(
    Token cancellationToken) {
    Request request = [](Wrapper& w, SuccessCallback s, FailureCallback f) {
        w.IdentityService().GetIdentities(std::move(s), std::move(f));
    };
    const BrainCloudResponse response = co_await WaitBrainCloudRequest(std::move(request), cancellationToken);
    if (!response.Success) {
        // Success is false for a cancelled wait too, so the token decides which of the two it was.
        if (cancellationToken.IsCancellationRequested()) co_return std::pair{Result::Cancelled(), std::nullopt};
        co_return std::pair{Rules::GetUnexpectedFailureCodeResult("GetIdentities", response.FailureCode), std::nullopt};
    }
    RefillIdentityCache(*response.SuccessResponse);
    co_return std::pair{Result::Successful(), response.SuccessResponse};
}

// Resumes the stored login. Without stored ids there is nothing to resume, and NoStoredCredentials
// comes back without a request.
engine::Task<BrainCloudAuthServiceResult> BrainCloudAuthService::Reconnect(Token cancellationToken) {
    if (!CanReconnect()) {
        Log::TraceException(BrainCloudRequestException("BrainCloudAuthService.Reconnect: no stored profile id or anonymous id",
                                                       BrainCloudRequestException::WithoutStack{}),
                            true);
        co_return Result(ErrorType::NoStoredCredentials);
    }
    Request request = [](Wrapper& w, SuccessCallback s, FailureCallback f) { w.Reconnect(std::move(s), std::move(f)); };
    const BrainCloudResponse response = co_await WaitBrainCloudRequest(std::move(request), cancellationToken);
    TryUpdateServerTimeFromBrainCloudResponse(response);
    // Placed before FinishAuthentication, which raises the logged-in event, so that the identity
    // types are loaded by the time listeners ask for them. The returned result is that of the
    // reconnect, whatever this request gave.
    co_await GetIdentities(cancellationToken);
    co_return FinishAuthentication("Reconnect", response, cancellationToken);
}

// Differs from DeleteUser only in the SDK call and the event; EndLogin does the rest for both.
engine::Task<BrainCloudAuthServiceResult> BrainCloudAuthService::Logout(Token cancellationToken) {
    return EndLogin(
        "Logout",
        [](Wrapper& w, SuccessCallback s, FailureCallback f) { w.Logout(true, std::move(s), std::move(f)); },
        OnLoggedOut(), std::move(cancellationToken));
}

// Deletes the account on the server, after which the local login state is dropped just as after a
// logout.
engine::Task<BrainCloudAuthServiceResult> BrainCloudAuthService::DeleteUser(Token cancellationToken) {
    return EndLogin(
        "DeleteUser",
        [](Wrapper& w, SuccessCallback s, FailureCallback f) {
            w.PlayerStateService().DeleteUser(std::move(s), std::move(f));
        },
        OnUserDeleted(), std::move(cancellationToken));
}

// Ends the login and brings the local side back to its starting state. The event is held by
// reference across the wait, so it must outlive the task. A failed call changes nothing locally,
// and the player stays logged in.
engine::Task<BrainCloudAuthServiceResult> BrainCloudAuthService::EndLogin(std::string methodName, Request action,
                                                                          Event& event, Token cancellationToken) {
    const BrainCloudResponse response = co_await WaitBrainCloudRequest(std::move(action), cancellationToken);
    if (response.Success) {
        // The cached types belong to the profile that was just left; keeping them would let
        // DetachIdentity accept identities the next profile doesn't have.
        ResetCachedAuthTypes();
        if (auto* wrapper = BrainCloudWrapper()) wrapper->ResetWrapper(false);
        // Must follow the reset, which leaves the wrapper in need of a new initialisation before
        // the next login.
        InitBrainCloudWrapper();
        SetNeedResetState();
    }
    // Comes after the local reset, so a listener that starts a new login from the event already
    // finds a fresh wrapper.
    if (auto result = Rules::TryGetTypicalRequestResult(response, cancellationToken.IsCancellationRequested())) {
        FireIfSuccess(*result, event);
        co_return *result;
    }
    co_return Rules::GetUnexpectedFailureCodeResult(methodName, response.FailureCode);
}

}  // namespace QF::Auth::BrainCloud
