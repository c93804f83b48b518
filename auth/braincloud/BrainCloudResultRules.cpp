/*
 * Maps the success flag, failure code and cancellation state of a response to a service result.
 * The rules run from general to specific: success and cancellation first, then the codes that the
 * operation knows, then the unexpected-code fallback. The two TryGet rules may return nothing,
 * which leaves the decision to their caller, while the attach and detach rules always produce a
 * result.
 */
#include "auth/braincloud/BrainCloudResultRules.h"

#include "auth/braincloud/BrainCloudExceptions.h"
#include "foundation/logging/Log.h"
#include "platform/backend/ReasonCodes.h"

namespace QF::Auth::BrainCloud {
namespace {

using platform::backend::ReasonCodes;
using QF::Utils::Logger::Log;
using QF::Utils::Logger::LogTag;
using ErrorType = BrainCloudAuthServiceErrorType;

void LogMethodError(std::string_view methodName, std::string_view what) {
    Log::TraceError(LogTag::BrainCloud, "BrainCloudAuthService." + std::string(methodName) + std::string(what));
}

}  // namespace

std::optional<BrainCloudAuthServiceResult> BrainCloudResultRules::TryGetTypicalRequestResult(
    const BrainCloudResponse& response, bool cancelled) {
    // Success is tested before cancellation, so a request that completed is reported as done even
    // if the token was cancelled meanwhile.
    if (response.Success) return BrainCloudAuthServiceResult::Successful();
    if (cancelled) return BrainCloudAuthServiceResult::Cancelled();
    return std::nullopt;
}

std::optional<BrainCloudAuthServiceResult> BrainCloudResultRules::TryGetTypicalAuthenticateRequestResult(
    std::string_view methodName, const BrainCloudResponse& response, bool cancelled) {
    if (auto result = TryGetTypicalRequestResult(response, cancelled)) return result;
    // -1 is the code that BrainCloudResponse::Cancelled carries. It gets here only when the
    // caller's token is not cancelled, and ends without a log line.
    if (response.FailureCode == -1) return BrainCloudAuthServiceResult(ErrorType::UnknownInternalError);
    if (response.FailureCode == ReasonCodes::MissingProfileError) {
        LogMethodError(methodName, ": missing profile error");
        return BrainCloudAuthServiceResult(ErrorType::MissingProfile);
    }
    // Any other code is left open, so the caller has to handle an empty optional.
    return std::nullopt;
}

BrainCloudAuthServiceResult BrainCloudResultRules::GetAttachIdentityRequestResult(std::string_view methodName,
                                                                                  const BrainCloudResponse& response,
                                                                                  bool cancelled) {
    if (auto result = TryGetTypicalRequestResult(response, cancelled)) return *result;
    // Returned without logging, unlike the duplicate identity below; the caller learns of it
    // through the result alone.
    if (response.FailureCode == ReasonCodes::MergeProfiles) return BrainCloudAuthServiceResult(ErrorType::MergeProfiles);
    if (response.FailureCode == ReasonCodes::DuplicateIdentityType) {
        LogMethodError(methodName, ": duplicate identity type error");
        return BrainCloudAuthServiceResult(ErrorType::DuplicateIdentity);
    }
    // -1 has no rule of its own here: under a token that is not cancelled it is logged as an
    // unexpected code.
    return GetUnexpectedFailureCodeResult(methodName, response.FailureCode);
}

BrainCloudAuthServiceResult BrainCloudResultRules::GetDetachIdentityRequestResult(std::string_view methodName,
                                                                                  const BrainCloudResponse& response,
                                                                                  bool cancelled) {
    if (auto result = TryGetTypicalRequestResult(response, cancelled)) return *result;
    // Detaching an identity that the profile lacks gets its own error type, so callers can tell it
    // from a general failure.
    if (response.FailureCode == ReasonCodes::MissingIdentityError) {
        LogMethodError(methodName, ": missing identity error");
        return BrainCloudAuthServiceResult(ErrorType::MissingIdentity);
    }
    return GetUnexpectedFailureCodeResult(methodName, response.FailureCode);
}

BrainCloudAuthServiceResult BrainCloudResultRules::GetUnexpectedFailureCodeResult(std::string_view methodName,
                                                                                  int32_t failureCode) {
    const std::string message =
        QF::Utils::Format("BrainCloudAuthService.{0}: unexpected failure code: '{1}'", methodName, failureCode);
    // A time-out is logged as a plain message, without building an exception; both branches return
    // the same result.
    if (failureCode == ReasonCodes::ClientNetworkErrorTimeout)
        Log::TraceError(LogTag::BrainCloud, message);
    else
        Log::TraceException(BrainCloudRequestException(message), true);
    return BrainCloudAuthServiceResult(ErrorType::UnknownInternalError);
}

}  // namespace QF::Auth::BrainCloud
