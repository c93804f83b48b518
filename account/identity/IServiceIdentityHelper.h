#pragma once

#include "auth/braincloud/BrainCloudAuthServiceResult.h"
#include "auth/braincloud/LoginType.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace Dozered::Account::Identity {

using QF::Auth::BrainCloud::BrainCloudAuthServiceErrorType;
using QF::Auth::BrainCloud::BrainCloudAuthServiceResult;
using QF::Auth::BrainCloud::LoginType;

// The options of one login, fixed when it is made (handed on by value, as the
// flows that read it outlive the caller's statement).
struct AuthenticationParameters {
    AuthenticationParameters(QF::Auth::BrainCloud::LoginType loginType, bool createBrainCloudProfileIfNotExists,
                             engine::CancellationToken cancellationToken, bool isAutoLogin)
        : LoginType(loginType),
          CreateBrainCloudProfileIfNotExists(createBrainCloudProfileIfNotExists),
          CancellationToken(std::move(cancellationToken)),
          IsAutoLogin(isAutoLogin) {}

    const QF::Auth::BrainCloud::LoginType LoginType;
    const bool CreateBrainCloudProfileIfNotExists;
    const engine::CancellationToken CancellationToken;
    const bool IsAutoLogin;
};

// One sign-in provider: its platform sign-in and its identity on the back-end.
// The back-end operations answer with a result, never an exception, for ordinary
// failures; missing credentials are an error result of the provider's own.
class IServiceIdentityHelper {
public:
    virtual ~IServiceIdentityHelper() = default;

    virtual bool IsSupportedPlatform() const = 0;
    virtual engine::Task<BrainCloudAuthServiceResult> AttachIdentity(LoginType loginType,
                                                                     engine::CancellationToken ct) = 0;
    virtual engine::Task<BrainCloudAuthServiceResult> Authenticate(AuthenticationParameters parameters) = 0;
    virtual engine::Task<BrainCloudAuthServiceResult> SmartSwitchAuthenticate(engine::CancellationToken ct) = 0;
    virtual engine::Task<BrainCloudAuthServiceResult> DetachIdentity(engine::CancellationToken ct) = 0;
    virtual engine::Task<BrainCloudAuthServiceResult> MergeIdentity(engine::CancellationToken ct) = 0;
    virtual engine::Task<bool> IsExternalServiceLoggedIn(engine::CancellationToken ct) = 0;
    virtual engine::Task<bool> LoginExternalService(LoginType loginType, engine::CancellationToken ct) = 0;
    virtual void LogoutExternalService() = 0;
};

}  // namespace Dozered::Account::Identity
