/*
 * Declares the Google Play Games provider behind IServiceIdentityHelper, whose private step turns
 * a login type into a player id and code for attach, authenticate, switch and merge.
 */
#pragma once

#include <optional>
#include <string>

#include "account/identity/IServiceIdentityHelper.h"

namespace Dozered::Account::Identity {

// Google Play Games: the Play Games player id with a server auth code fetched
// anew for every back-end call.
class GoogleIdentityHelper final : public IServiceIdentityHelper {
public:
    bool IsSupportedPlatform() const override;
    engine::Task<BrainCloudAuthServiceResult> AttachIdentity(LoginType loginType, engine::CancellationToken ct) override;
    engine::Task<BrainCloudAuthServiceResult> Authenticate(AuthenticationParameters parameters) override;
    engine::Task<BrainCloudAuthServiceResult> SmartSwitchAuthenticate(engine::CancellationToken ct) override;
    engine::Task<BrainCloudAuthServiceResult> DetachIdentity(engine::CancellationToken ct) override;
    engine::Task<BrainCloudAuthServiceResult> MergeIdentity(engine::CancellationToken ct) override;
    engine::Task<bool> IsExternalServiceLoggedIn(engine::CancellationToken ct) override;
    // Uses the login type only when no session is open; otherwise answers true at once.
    engine::Task<bool> LoginExternalService(LoginType loginType, engine::CancellationToken ct) override;
    void LogoutExternalService() override;

private:
    // Both set, or none.
    struct Credentials {
        std::string playerId;
        // Meant for a single back-end call: fetch new Credentials for the next one rather than
        // keeping these.
        std::string token;
    };
    // Returns nullopt if the sign-in fails or if the id or the code is missing or empty, so a
    // returned value needs no further checks.
    engine::Task<std::optional<Credentials>> AuthenticateGooglePlayGames(LoginType loginType,
                                                                         engine::CancellationToken ct);
};

}  // namespace Dozered::Account::Identity
