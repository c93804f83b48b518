#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "account/identity/IServiceIdentityHelper.h"
#include "platform/backend/AuthenticationType.h"

namespace Dozered::Account::Identity {

enum class BrainCloudLoginResult : int32_t {
    Success = 0,
    NeedReplaceState = 1,
    RemoteStateClientVersionHigher = 2,
    Fail = 3,
    Cancelled = 4
};

// The identity frame: every account operation that reaches a sign-in provider
// goes through one, made anew per operation. It keeps the registry of the
// provider implementations and answers which types the platform supports.
//
// The frame's login runs the provider's back-end login (an attach while a
// session exists), then the cloud-copy check; error windows, profile switches on
// a merge conflict, uploads and the login reward are not part of it yet.
class BrainCloudIdentityHelper {
public:
    using AuthenticationType = platform::backend::AuthenticationType;

    explicit BrainCloudIdentityHelper(bool showErrorWindows = true);

    // The implementation of the type; for a type without one, the error is
    // logged and a new unsupported stand-in answers.
    std::shared_ptr<IServiceIdentityHelper> GetIdentityHelper(AuthenticationType type) const;
    bool IsAuthenticationTypeSupportedOnPlatform(AuthenticationType type) const;

    engine::Task<BrainCloudLoginResult> LoginAsync(AuthenticationType type, AuthenticationParameters parameters);
    engine::Task<bool> LoginExternalService(LoginType loginType, AuthenticationType type, engine::CancellationToken ct);
    void LogoutExternalService(AuthenticationType type);
    engine::Task<BrainCloudAuthServiceResult> DetachIdentityAsync(AuthenticationType type, engine::CancellationToken ct);

    bool ShowsErrorWindows() const { return _showErrorWindows; }

private:
    std::map<AuthenticationType, std::shared_ptr<IServiceIdentityHelper>> _identityHelpers;
    bool _showErrorWindows;
};

}  // namespace Dozered::Account::Identity
