#pragma once

#include "account/identity/IServiceIdentityHelper.h"

namespace Dozered::Account::Identity {

// The fixed test account of QA builds: the back-end client's configured user id
// and password, no platform sign-in (it counts as always signed in).
class UniversalIdentityHelper final : public IServiceIdentityHelper {
public:
    bool IsSupportedPlatform() const override;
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
