/*
 * Declares the Facebook provider behind IServiceIdentityHelper, in which attach, authenticate,
 * switch and merge first await Credentials from the private step and call the back-end only when
 * the success flag is set.
 */
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "account/identity/IServiceIdentityHelper.h"

namespace Dozered::Account::Identity {

// Facebook: the user id and access token of the Facebook session, signing in
// first when there is none.
class FacebookIdentityHelper final : public IServiceIdentityHelper {
public:
    bool IsSupportedPlatform() const override;
    engine::Task<BrainCloudAuthServiceResult> AttachIdentity(LoginType loginType, engine::CancellationToken ct) override;
    engine::Task<BrainCloudAuthServiceResult> Authenticate(AuthenticationParameters parameters) override;
    engine::Task<BrainCloudAuthServiceResult> SmartSwitchAuthenticate(engine::CancellationToken ct) override;
    engine::Task<BrainCloudAuthServiceResult> DetachIdentity(engine::CancellationToken ct) override;
    engine::Task<BrainCloudAuthServiceResult> MergeIdentity(engine::CancellationToken ct) override;
    engine::Task<bool> IsExternalServiceLoggedIn(engine::CancellationToken ct) override;
    // Answers true at once while a session is open; the login type is ignored.
    engine::Task<bool> LoginExternalService(LoginType loginType, engine::CancellationToken ct) override;
    void LogoutExternalService() override;

private:
    // A default-made value stands for failure. When success is true, both strings are present and
    // non-empty, so test the flag before dereferencing them.
    struct Credentials {
        bool success = false;
        std::optional<std::string> userId;
        std::optional<std::string> token;
    };
    engine::Task<Credentials> TryAuthenticateFacebookSdk(engine::CancellationToken ct);
};

}  // namespace Dozered::Account::Identity
