/*
 * Runs a Game Center sign-in and passes the player id to the matching brainCloud call. Attach,
 * authenticate, switch and merge all go through AuthenticateGameCenter and end with an error
 * result if it returns nothing. Detach uses the shared step instead, without signing in first. No
 * state is kept in the helper; the signed-in player is read from GameCenterAuthService.
 */
#include "account/identity/GameCenterIdentityHelper.h"

#include "account/identity/IdentityHelperSteps.h"
#include "auth/braincloud/BrainCloudAuthService.h"
#include "auth/gamecenter/GameCenterAuthService.h"
#include "core/context/Configs.h"

namespace Dozered::Account::Identity {

using QF::Auth::BrainCloud::BrainCloudAuthService;
using QF::Auth::GameCenter::GameCenterAuthService;
using Result = BrainCloudAuthServiceResult;

bool GameCenterIdentityHelper::IsSupportedPlatform() const { return Context::Configs::IsIos(); }

// A missing player id is told apart, so that a failed login can show the Game Center sign-in instructions.
engine::Task<Result> GameCenterIdentityHelper::AttachIdentity(LoginType, engine::CancellationToken ct) {
    // The login type is not used: AuthenticateGameCenter takes none and the sign-in below it
    // ignores the one it gets.
    auto playerIdTask = AuthenticateGameCenter(ct);
    const auto playerId = co_await playerIdTask;
    if (!playerId) co_return IdentityHelperSteps::Failed(BrainCloudAuthServiceErrorType::ExternalCredentialsNotAvailable);
    auto task = BrainCloudAuthService::AttachGameCenterIdentity(*playerId, ct);
    co_return co_await task;
}

// Reads only the cancellation token, so the login type and the profile creation flag change
// nothing for this provider.
engine::Task<Result> GameCenterIdentityHelper::Authenticate(AuthenticationParameters parameters) {
    auto playerIdTask = AuthenticateGameCenter(parameters.CancellationToken);
    const auto playerId = co_await playerIdTask;
    if (!playerId) co_return IdentityHelperSteps::Failed(BrainCloudAuthServiceErrorType::ExternalCredentialsNotAvailable);
    auto task = BrainCloudAuthService::AuthenticateGameCenter(*playerId, parameters.CancellationToken);
    co_return co_await task;
}

engine::Task<Result> GameCenterIdentityHelper::SmartSwitchAuthenticate(engine::CancellationToken ct) {
    // Signs in again even straight after a login, because AuthenticateGameCenter does not look for
    // an existing session.
    auto playerIdTask = AuthenticateGameCenter(ct);
    const auto playerId = co_await playerIdTask;
    if (!playerId) co_return IdentityHelperSteps::Failed(BrainCloudAuthServiceErrorType::ExternalCredentialsNotAvailable);
    auto task = BrainCloudAuthService::SmartSwitchAuthenticateGameCenter(*playerId, ct);
    co_return co_await task;
}

// The shared step receives the error for a missing id, the back-end detach and the Game Center
// logout. Here a missing id is reported as ExternalCredentialsNotAvailable, the same type a failed
// attach or login gives.
engine::Task<Result> GameCenterIdentityHelper::DetachIdentity(engine::CancellationToken ct) {
    auto task = IdentityHelperSteps::DetachAttachedIdentity(
        platform::backend::AuthenticationType::GameCenter,
        "GameCenterIdentityHelper.DetachIdentity: GameCenterId is null or empty",
        BrainCloudAuthServiceErrorType::ExternalCredentialsNotAvailable,
        [ct](std::string id) { return BrainCloudAuthService::DetachGameCenterIdentity(std::move(id), true, ct); },
        [] { GameCenterAuthService::Logout(); });
    co_return co_await task;
}

engine::Task<Result> GameCenterIdentityHelper::MergeIdentity(engine::CancellationToken ct) {
    auto playerIdTask = AuthenticateGameCenter(ct);
    const auto playerId = co_await playerIdTask;
    // Unlike the other operations, merge reports a missing player id as UnknownInternalError, so a
    // caller cannot tell it from other internal errors by type.
    if (!playerId) co_return IdentityHelperSteps::Failed(BrainCloudAuthServiceErrorType::UnknownInternalError);
    auto task = BrainCloudAuthService::MergeGameCenterIdentity(*playerId, ct);
    co_return co_await task;
}

// Reports the present state without starting a sign-in; there is nothing to cancel, so the token
// goes unused.
engine::Task<bool> GameCenterIdentityHelper::IsExternalServiceLoggedIn(engine::CancellationToken) {
    co_return GameCenterAuthService::IsLoggedIn();
}

// Asked every time, even with a player signed in.
engine::Task<bool> GameCenterIdentityHelper::LoginExternalService(LoginType, engine::CancellationToken ct) {
    auto task = GameCenterAuthService::Login(ct);
    co_return co_await task;
}

void GameCenterIdentityHelper::LogoutExternalService() { GameCenterAuthService::Logout(); }

// Returns a non-empty player id or nullopt, so callers need to test only the optional. If the
// sign-in succeeds but the id is "", the error is logged, nullopt comes back, and an attach then
// answers ExternalCredentialsNotAvailable.
engine::Task<std::optional<std::string>> GameCenterIdentityHelper::AuthenticateGameCenter(engine::CancellationToken ct) {
    // Awaited into a local: g++ 12 keeps a task awaited in an if-condition alive past a co_return.
    auto signedInTask = LoginExternalService(LoginType::Silent, ct);
    const bool signedIn = co_await signedInTask;
    if (!signedIn) co_return std::nullopt;
    // The id is read only once the sign-in has finished, since that sign-in may change the player.
    const auto playerId = GameCenterAuthService::AuthUserId();
    if (!playerId || playerId->empty()) {
        IdentityHelperSteps::LogError("GameCenterIdentityHelper.AuthenticateGameCenter: GameCenterId is null or empty");
        co_return std::nullopt;
    }
    co_return *playerId;
}

}  // namespace Dozered::Account::Identity
