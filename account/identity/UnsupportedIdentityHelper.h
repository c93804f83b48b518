#pragma once

#include "account/identity/IServiceIdentityHelper.h"

namespace Dozered::Account::Identity {

// Stands in for an identity type without an implementation: not supported
// here, every back-end operation fails at once, no platform sign-in.
class UnsupportedIdentityHelper final : public IServiceIdentityHelper {
public:
    bool IsSupportedPlatform() const override { return false; }
    engine::Task<BrainCloudAuthServiceResult> AttachIdentity(LoginType loginType, engine::CancellationToken ct) override;
    engine::Task<BrainCloudAuthServiceResult> Authenticate(AuthenticationParameters parameters) override;
    engine::Task<BrainCloudAuthServiceResult> SmartSwitchAuthenticate(engine::CancellationToken ct) override;
    engine::Task<BrainCloudAuthServiceResult> DetachIdentity(engine::CancellationToken ct) override;
    engine::Task<BrainCloudAuthServiceResult> MergeIdentity(engine::CancellationToken ct) override;
    engine::Task<bool> IsExternalServiceLoggedIn(engine::CancellationToken ct) override;
    engine::Task<bool> LoginExternalService(LoginType loginType, engine::CancellationToken ct) override;
    void LogoutExternalService() override {}
};

}  // namespace Dozered::Account::Identity
