/*
 * Finds the external id that the back-end client has cached for an identity type and drives a
 * detach with it: look up, run the caller's detach callback, then the caller's provider sign-out.
 * A failed step comes back as the result, and nothing is kept between calls.
 */
#include "account/identity/IdentityHelperSteps.h"

#include "auth/braincloud/BrainCloudAuthService.h"
#include "values/DarividIvuDov.h"
#include "foundation/logging/Log.h"

namespace Dozered::Account::Identity {

using QF::Auth::BrainCloud::BrainCloudAuthService;

std::string IdentityHelperSteps::AttachedId(platform::backend::AuthenticationType type) {
    const auto& ids = BrainCloudAuthService::CachedAuthIds();
    const auto found = ids.find(type);
    return found == ids.end() ? std::string() : found->second;
}

engine::Task<IdentityHelperSteps::Result> IdentityHelperSteps::DetachAttachedIdentity(
    platform::backend::AuthenticationType type, std::string emptyIdError, BrainCloudAuthServiceErrorType emptyIdResult,
    Detach detach, std::function<void()> logoutExternalService) {
    const std::string attachedId = AttachedId(type);
    if (attachedId.empty()) {
        LogError(emptyIdError);
        co_return Failed(emptyIdResult);
    }
    // The callback is a by-value parameter, so the coroutine keeps its own copy and whatever it
    // captured stays alive across the await.
    auto resultTask = detach(attachedId);
    Result result = co_await resultTask;
    if (result.IsSuccess()) logoutExternalService();
    co_return result;
}

void IdentityHelperSteps::LogError(std::string_view message) {
    QF::Utils::Logger::Log::TraceError(DarividIvuDov::Utils, message);
}

}  // namespace Dozered::Account::Identity
