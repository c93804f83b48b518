#include "account/identity/GoogleIdentityHelper.h"

#include "account/identity/IdentityHelperSteps.h"
#include "auth/braincloud/BrainCloudAuthService.h"
#include "auth/googleplaygames/GooglePlayGamesAuthService.h"
#include "core/context/Configs.h"

namespace Dozered::Account::Identity {

using QF::Auth::BrainCloud::BrainCloudAuthService;
using QF::Auth::GooglePlayGames::GooglePlayGamesAuthService;
using Result = BrainCloudAuthServiceResult;

bool GoogleIdentityHelper::IsSupportedPlatform() const { return Context::Configs::IsGoogle(); }

engine::Task<Result> GoogleIdentityHelper::AttachIdentity(LoginType loginType, engine::CancellationToken ct) {
    const auto credentials = co_await AuthenticateGooglePlayGames(loginType, ct);
    if (!credentials) co_return IdentityHelperSteps::Failed(BrainCloudAuthServiceErrorType::UnknownInternalError);
    co_return co_await BrainCloudAuthService::AttachGoogleIdentity(credentials->playerId, credentials->token, ct);
}

engine::Task<Result> GoogleIdentityHelper::Authenticate(AuthenticationParameters parameters) {
    const auto credentials = co_await AuthenticateGooglePlayGames(parameters.LoginType, parameters.CancellationToken);
    if (!credentials) co_return IdentityHelperSteps::Failed(BrainCloudAuthServiceErrorType::UnknownInternalError);
    // The one provider whose login may be told not to create a profile.
    co_return co_await BrainCloudAuthService::AuthenticateGoogle(credentials->playerId, credentials->token,
                                                                 parameters.CreateBrainCloudProfileIfNotExists,
                                                                 parameters.CancellationToken);
}

// Switch and merge follow a login that has already signed in to Play Games: never a dialog.
engine::Task<Result> GoogleIdentityHelper::SmartSwitchAuthenticate(engine::CancellationToken ct) {
    const auto credentials = co_await AuthenticateGooglePlayGames(LoginType::Silent, ct);
    if (!credentials) co_return IdentityHelperSteps::Failed(BrainCloudAuthServiceErrorType::UnknownInternalError);
    co_return co_await BrainCloudAuthService::SmartSwitchAuthenticateGoogle(credentials->playerId, credentials->token,
                                                                            ct);
}

engine::Task<Result> GoogleIdentityHelper::DetachIdentity(engine::CancellationToken ct) {
    co_return co_await IdentityHelperSteps::DetachAttachedIdentity(
        platform::backend::AuthenticationType::Google, "GoogleIdentityHelper.DetachIdentity: AuthUserId is null or empty",
        BrainCloudAuthServiceErrorType::UnknownInternalError,
        [ct](std::string id) { return BrainCloudAuthService::DetachGoogleIdentity(std::move(id), true, ct); },
        [] { GooglePlayGamesAuthService::Logout(); });
}

engine::Task<Result> GoogleIdentityHelper::MergeIdentity(engine::CancellationToken ct) {
    const auto credentials = co_await AuthenticateGooglePlayGames(LoginType::Silent, ct);
    if (!credentials) co_return IdentityHelperSteps::Failed(BrainCloudAuthServiceErrorType::UnknownInternalError);
    co_return co_await BrainCloudAuthService::MergeGoogleIdentity(credentials->playerId, credentials->token, ct);
}

engine::Task<bool> GoogleIdentityHelper::IsExternalServiceLoggedIn(engine::CancellationToken) {
    co_return GooglePlayGamesAuthService::IsLoggedIn();
}

engine::Task<bool> GoogleIdentityHelper::LoginExternalService(LoginType loginType, engine::CancellationToken ct) {
    if (GooglePlayGamesAuthService::IsLoggedIn()) co_return true;
    co_return co_await GooglePlayGamesAuthService::Login(loginType, ct);
}

void GoogleIdentityHelper::LogoutExternalService() { GooglePlayGamesAuthService::Logout(); }

engine::Task<std::optional<GoogleIdentityHelper::Credentials>> GoogleIdentityHelper::AuthenticateGooglePlayGames(
    LoginType loginType, engine::CancellationToken ct) {
    if (!GooglePlayGamesAuthService::IsLoggedIn()) {
        // Awaited into a local: g++ 12 keeps a task awaited in an if-condition alive past a co_return.
        const bool signedIn = co_await LoginExternalService(loginType, ct);
        if (!signedIn) co_return std::nullopt;
    }
    const auto playerId = GooglePlayGamesAuthService::AuthUserId();
    if (!playerId || playerId->empty()) {
        IdentityHelperSteps::LogError("GoogleIdentityHelper.AuthenticateGooglePlayGames: failed to get Google Play Games user ID");
        co_return std::nullopt;
    }
    // A code of its own for every back-end call, even when signed in already.
    co_await GooglePlayGamesAuthService::GetNewAuthToken(ct);
    const auto token = GooglePlayGamesAuthService::AuthToken();
    if (!token || token->empty()) {
        IdentityHelperSteps::LogError("GoogleIdentityHelper.AuthenticateGooglePlayGames: failed to get Google Play Games auth token");
        co_return std::nullopt;
    }
    co_return Credentials{*playerId, *token};
}

}  // namespace Dozered::Account::Identity
