/*
 * Declares the Game Center provider behind IServiceIdentityHelper, which needs no token and
 * therefore passes around a plain optional player id instead of a credentials struct.
 */
#pragma once

#include <optional>
#include <string>

#include "account/identity/IServiceIdentityHelper.h"

namespace Dozered::Account::Identity {

// Game Center: the player id alone, from a Game Center sign-in run before
// every back-end call but the detach.
class GameCenterIdentityHelper final : public IServiceIdentityHelper {
public:
    bool IsSupportedPlatform() const override;
    engine::Task<BrainCloudAuthServiceResult> AttachIdentity(LoginType loginType, engine::CancellationToken ct) override;
    engine::Task<BrainCloudAuthServiceResult> Authenticate(AuthenticationParameters parameters) override;
    engine::Task<BrainCloudAuthServiceResult> SmartSwitchAuthenticate(engine::CancellationToken ct) override;
    engine::Task<BrainCloudAuthServiceResult> DetachIdentity(engine::CancellationToken ct) override;
    engine::Task<BrainCloudAuthServiceResult> MergeIdentity(engine::CancellationToken ct) override;
    engine::Task<bool> IsExternalServiceLoggedIn(engine::CancellationToken ct) override;
    // Starts a sign-in on each call, with no shortcut for a signed-in player; the login type is
    // ignored.
    engine::Task<bool> LoginExternalService(LoginType loginType, engine::CancellationToken ct) override;
    void LogoutExternalService() override;

private:
    // Gives nullopt both when the sign-in fails and when the id is missing or empty; only the
    // latter is logged. A returned id is never empty.
    engine::Task<std::optional<std::string>> AuthenticateGameCenter(engine::CancellationToken ct);
};

}  // namespace Dozered::Account::Identity
