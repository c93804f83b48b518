/*
 * Runs the identity operations for one user id and password pair by forwarding each to the
 * back-end client's matching universal call. The pair is read from the client again on each call,
 * so nothing is stored here. The external sign-in steps succeed at once, as there is no provider
 * behind them.
 */
#include "account/identity/UniversalIdentityHelper.h"

#include "auth/braincloud/BrainCloudAuthService.h"
#include "core/context/Configs.h"

namespace Dozered::Account::Identity {

using QF::Auth::BrainCloud::BrainCloudAuthService;
using Result = BrainCloudAuthServiceResult;

bool UniversalIdentityHelper::IsSupportedPlatform() const {
    return Context::Configs::IsEditor() || Context::Configs::IsQa();
}

// The login type goes unused because there is no provider prompt for it to control. This is a
// plain function that hands on the client's task, not a coroutine of its own.
engine::Task<Result> UniversalIdentityHelper::AttachIdentity(LoginType, engine::CancellationToken ct) {
    return BrainCloudAuthService::AttachUniversalIdentity(BrainCloudAuthService::UniversalUserId(),
                                                          BrainCloudAuthService::UniversalPassword(), std::move(ct));
}

// Just the cancellation token is taken from the parameters; the permission to create a new
// account, for one, is not passed on.
engine::Task<Result> UniversalIdentityHelper::Authenticate(AuthenticationParameters parameters) {
    return BrainCloudAuthService::AuthenticateUniversal(BrainCloudAuthService::UniversalUserId(),
                                                        BrainCloudAuthService::UniversalPassword(),
                                                        parameters.CancellationToken);
}

engine::Task<Result> UniversalIdentityHelper::SmartSwitchAuthenticate(engine::CancellationToken ct) {
    return BrainCloudAuthService::SmartSwitchAuthenticateUniversal(BrainCloudAuthService::UniversalUserId(),
                                                                   BrainCloudAuthService::UniversalPassword(),
                                                                   std::move(ct));
}

// The configured id, not the one cached for the profile; nothing to sign out of.
engine::Task<Result> UniversalIdentityHelper::DetachIdentity(engine::CancellationToken ct) {
    return BrainCloudAuthService::DetachUniversalIdentity(BrainCloudAuthService::UniversalUserId(), true, std::move(ct));
}

engine::Task<Result> UniversalIdentityHelper::MergeIdentity(engine::CancellationToken ct) {
    return BrainCloudAuthService::MergeUniversalIdentity(BrainCloudAuthService::UniversalUserId(),
                                                         BrainCloudAuthService::UniversalPassword(), std::move(ct));
}

engine::Task<bool> UniversalIdentityHelper::IsExternalServiceLoggedIn(engine::CancellationToken) { co_return true; }

// Succeeds without doing anything, so a caller that needs the provider sign-in first can go
// straight on to the back-end call.
engine::Task<bool> UniversalIdentityHelper::LoginExternalService(LoginType, engine::CancellationToken) {
    co_return true;
}

}  // namespace Dozered::Account::Identity
