#pragma once

#include <optional>
#include <string>

#include "account/identity/IServiceIdentityHelper.h"

namespace Dozered::Account::Identity {

// Sign in with Apple: the Apple user id and identity token of a sign-in run
// before every back-end call.
class AppleIdentityHelper final : public IServiceIdentityHelper {
public:
    bool IsSupportedPlatform() const override;
    engine::Task<BrainCloudAuthServiceResult> AttachIdentity(LoginType loginType, engine::CancellationToken ct) override;
    engine::Task<BrainCloudAuthServiceResult> Authenticate(AuthenticationParameters parameters) override;
    engine::Task<BrainCloudAuthServiceResult> SmartSwitchAuthenticate(engine::CancellationToken ct) override;
    engine::Task<BrainCloudAuthServiceResult> DetachIdentity(engine::CancellationToken ct) override;
    engine::Task<BrainCloudAuthServiceResult> MergeIdentity(engine::CancellationToken ct) override;
    engine::Task<bool> IsExternalServiceLoggedIn(engine::CancellationToken ct) override;
    engine::Task<bool> LoginExternalService(LoginType loginType, engine::CancellationToken ct) override;
    void LogoutExternalService() override;

private:
    // Both set, or none.
    struct Credentials {
        std::string userId;
        std::string token;
    };
    engine::Task<std::optional<Credentials>> AuthenticateApple(engine::CancellationToken ct);
};

}  // namespace Dozered::Account::Identity
