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
    const auto playerId = co_await AuthenticateGameCenter(ct);
    if (!playerId) co_return IdentityHelperSteps::Failed(BrainCloudAuthServiceErrorType::ExternalCredentialsNotAvailable);
    co_return co_await BrainCloudAuthService::AttachGameCenterIdentity(*playerId, ct);
}

engine::Task<Result> GameCenterIdentityHelper::Authenticate(AuthenticationParameters parameters) {
    const auto playerId = co_await AuthenticateGameCenter(parameters.CancellationToken);
    if (!playerId) co_return IdentityHelperSteps::Failed(BrainCloudAuthServiceErrorType::ExternalCredentialsNotAvailable);
    co_return co_await BrainCloudAuthService::AuthenticateGameCenter(*playerId, parameters.CancellationToken);
}

engine::Task<Result> GameCenterIdentityHelper::SmartSwitchAuthenticate(engine::CancellationToken ct) {
    const auto playerId = co_await AuthenticateGameCenter(ct);
    if (!playerId) co_return IdentityHelperSteps::Failed(BrainCloudAuthServiceErrorType::ExternalCredentialsNotAvailable);
    co_return co_await BrainCloudAuthService::SmartSwitchAuthenticateGameCenter(*playerId, ct);
}

engine::Task<Result> GameCenterIdentityHelper::DetachIdentity(engine::CancellationToken ct) {
    co_return co_await IdentityHelperSteps::DetachAttachedIdentity(
        platform::backend::AuthenticationType::GameCenter,
        "GameCenterIdentityHelper.DetachIdentity: GameCenterId is null or empty",
        BrainCloudAuthServiceErrorType::ExternalCredentialsNotAvailable,
        [ct](std::string id) { return BrainCloudAuthService::DetachGameCenterIdentity(std::move(id), true, ct); },
        [] { GameCenterAuthService::Logout(); });
}

engine::Task<Result> GameCenterIdentityHelper::MergeIdentity(engine::CancellationToken ct) {
    const auto playerId = co_await AuthenticateGameCenter(ct);
    if (!playerId) co_return IdentityHelperSteps::Failed(BrainCloudAuthServiceErrorType::UnknownInternalError);
    co_return co_await BrainCloudAuthService::MergeGameCenterIdentity(*playerId, ct);
}

engine::Task<bool> GameCenterIdentityHelper::IsExternalServiceLoggedIn(engine::CancellationToken) {
    co_return GameCenterAuthService::IsLoggedIn();
}

// Asked every time, even with a player signed in.
engine::Task<bool> GameCenterIdentityHelper::LoginExternalService(LoginType, engine::CancellationToken ct) {
    co_return co_await GameCenterAuthService::Login(ct);
}

void GameCenterIdentityHelper::LogoutExternalService() { GameCenterAuthService::Logout(); }

engine::Task<std::optional<std::string>> GameCenterIdentityHelper::AuthenticateGameCenter(engine::CancellationToken ct) {
    // Awaited into a local: g++ 12 keeps a task awaited in an if-condition alive past a co_return.
    const bool signedIn = co_await LoginExternalService(LoginType::Silent, ct);
    if (!signedIn) co_return std::nullopt;
    const auto playerId = GameCenterAuthService::AuthUserId();
    if (!playerId || playerId->empty()) {
        IdentityHelperSteps::LogError("GameCenterIdentityHelper.AuthenticateGameCenter: GameCenterId is null or empty");
        co_return std::nullopt;
    }
    co_return *playerId;
}

}  // namespace Dozered::Account::Identity
