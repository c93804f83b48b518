#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "account/identity/IServiceIdentityHelper.h"
#include "platform/backend/AuthenticationType.h"

namespace Dozered::Account::Identity {

// What the provider helpers share.
class IdentityHelperSteps {
public:
    using Result = BrainCloudAuthServiceResult;
    using Detach = std::function<engine::Task<Result>(std::string attachedId)>;

    static Result Failed(BrainCloudAuthServiceErrorType errorType) { return Result(errorType); }

    // The external id of `type` attached to the current profile, as the back-end
    // client last read it; empty when there is none.
    static std::string AttachedId(platform::backend::AuthenticationType type);

    // Detaches the identity the back-end has cached for the profile (the device's
    // sign-in is not consulted) and signs out of the provider only after a
    // successful detach. Without a cached id: `emptyIdError` is logged and the
    // result is `emptyIdResult`, with no back-end call.
    static engine::Task<Result> DetachAttachedIdentity(platform::backend::AuthenticationType type,
                                                       std::string emptyIdError,
                                                       BrainCloudAuthServiceErrorType emptyIdResult, Detach detach,
                                                       std::function<void()> logoutExternalService);

    // An error under the game's utilities tag.
    static void LogError(std::string_view message);
};

}  // namespace Dozered::Account::Identity
