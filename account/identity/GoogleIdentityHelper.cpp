/*
 * Signs in to Google Play Games, fetches a fresh auth code and passes it with the player id to the
 * matching brainCloud call. Attach and authenticate forward the caller's login type, while switch
 * and merge sign in silently. All four depend on AuthenticateGooglePlayGames and answer
 * UnknownInternalError when it returns nothing. Detach goes through the shared step and needs no
 * code.
 */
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

// The login type matters only when no Play Games session is open; with one open, the sign-in is
// skipped.
engine::Task<Result> GoogleIdentityHelper::AttachIdentity(LoginType loginType, engine::CancellationToken ct) {
    auto credentialsTask = AuthenticateGooglePlayGames(loginType, ct);
    const auto credentials = co_await credentialsTask;
    if (!credentials) co_return IdentityHelperSteps::Failed(BrainCloudAuthServiceErrorType::UnknownInternalError);
    auto task = BrainCloudAuthService::AttachGoogleIdentity(credentials->playerId, credentials->token, ct);
    co_return co_await task;
}

// Reads the login type, the profile creation flag and the cancellation token; IsAutoLogin plays no
// part here.
engine::Task<Result> GoogleIdentityHelper::Authenticate(AuthenticationParameters parameters) {
    auto credentialsTask = AuthenticateGooglePlayGames(parameters.LoginType, parameters.CancellationToken);
    const auto credentials = co_await credentialsTask;
    if (!credentials) co_return IdentityHelperSteps::Failed(BrainCloudAuthServiceErrorType::UnknownInternalError);
    // The one provider whose login may be told not to create a profile.
    auto task = BrainCloudAuthService::AuthenticateGoogle(credentials->playerId, credentials->token,
                                                          parameters.CreateBrainCloudProfileIfNotExists,
                                                          parameters.CancellationToken);
    co_return co_await task;
}

// Switch and merge follow a login that has already signed in to Play Games: never a dialog.
engine::Task<Result> GoogleIdentityHelper::SmartSwitchAuthenticate(engine::CancellationToken ct) {
    // If the session has been lost by now, a silent sign-in is tried, and its failure ends the
    // switch before any back-end call.
    auto credentialsTask = AuthenticateGooglePlayGames(LoginType::Silent, ct);
    const auto credentials = co_await credentialsTask;
    if (!credentials) co_return IdentityHelperSteps::Failed(BrainCloudAuthServiceErrorType::UnknownInternalError);
    auto task = BrainCloudAuthService::SmartSwitchAuthenticateGoogle(credentials->playerId, credentials->token,
                                                                     ct);
    co_return co_await task;
}

// Works from the id the shared step passes to the callback, so neither a sign-in nor a new auth
// code is requested here. The second callback ends the Play Games session.
engine::Task<Result> GoogleIdentityHelper::DetachIdentity(engine::CancellationToken ct) {
    auto task = IdentityHelperSteps::DetachAttachedIdentity(
        platform::backend::AuthenticationType::Google, "GoogleIdentityHelper.DetachIdentity: AuthUserId is null or empty",
        BrainCloudAuthServiceErrorType::UnknownInternalError,
        [ct](std::string id) { return BrainCloudAuthService::DetachGoogleIdentity(std::move(id), true, ct); },
        [] { GooglePlayGamesAuthService::Logout(); });
    co_return co_await task;
}

engine::Task<Result> GoogleIdentityHelper::MergeIdentity(engine::CancellationToken ct) {
    // Fetches another code instead of reusing the one spent on the login that came before.
    auto credentialsTask = AuthenticateGooglePlayGames(LoginType::Silent, ct);
    const auto credentials = co_await credentialsTask;
    if (!credentials) co_return IdentityHelperSteps::Failed(BrainCloudAuthServiceErrorType::UnknownInternalError);
    auto task = BrainCloudAuthService::MergeGoogleIdentity(credentials->playerId, credentials->token, ct);
    co_return co_await task;
}

engine::Task<bool> GoogleIdentityHelper::IsExternalServiceLoggedIn(engine::CancellationToken) {
    co_return GooglePlayGamesAuthService::IsLoggedIn();
}

// An open session wins over the login type: even a non-silent request returns true without calling
// Login.
engine::Task<bool> GoogleIdentityHelper::LoginExternalService(LoginType loginType, engine::CancellationToken ct) {
    if (GooglePlayGamesAuthService::IsLoggedIn()) co_return true;
    auto task = GooglePlayGamesAuthService::Login(loginType, ct);
    co_return co_await task;
}

void GoogleIdentityHelper::LogoutExternalService() { GooglePlayGamesAuthService::Logout(); }

// Three steps in fixed order: a session, the player id, then a new code. Each failure returns
// nullopt and skips the rest. With a session open and id "p1" but an empty code, the last check
// logs the error and the caller gets nullopt, never a half-filled Credentials.
engine::Task<std::optional<GoogleIdentityHelper::Credentials>> GoogleIdentityHelper::AuthenticateGooglePlayGames(
    LoginType loginType, engine::CancellationToken ct) {
    if (!GooglePlayGamesAuthService::IsLoggedIn()) {
        // Awaited into a local: g++ 12 keeps a task awaited in an if-condition alive past a co_return.
        auto signedInTask = LoginExternalService(loginType, ct);
        const bool signedIn = co_await signedInTask;
        if (!signedIn) co_return std::nullopt;
    }
    const auto playerId = GooglePlayGamesAuthService::AuthUserId();
    // Checked before the code is requested, so that no code is fetched for a player who cannot be
    // identified.
    if (!playerId || playerId->empty()) {
        IdentityHelperSteps::LogError("GoogleIdentityHelper.AuthenticateGooglePlayGames: failed to get Google Play Games user ID");
        co_return std::nullopt;
    }
    // A code of its own for every back-end call, even when signed in already.
    auto task = GooglePlayGamesAuthService::GetNewAuthToken(ct);
    // Must complete before AuthToken is read: the new code is picked up from the service, not from
    // this task, and reading earlier could return the previous one.
    co_await task;
    const auto token = GooglePlayGamesAuthService::AuthToken();
    if (!token || token->empty()) {
        IdentityHelperSteps::LogError("GoogleIdentityHelper.AuthenticateGooglePlayGames: failed to get Google Play Games auth token");
        co_return std::nullopt;
    }
    // Copies both values, so the caller's credentials do not change when a later call fetches
    // another code.
    co_return Credentials{*playerId, *token};
}

}  // namespace Dozered::Account::Identity
