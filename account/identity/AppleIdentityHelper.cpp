/*
 * Links Sign in with Apple to the back-end account. Attach, authenticate, smart switch and merge
 * share one path: AuthenticateApple signs in and reads the user id and token, and the pair goes to
 * the matching back-end call. Without credentials they end in an internal error and the back end
 * is not called. Detach needs no new sign-in and goes through the shared steps instead.
 */
#include "account/identity/AppleIdentityHelper.h"

#include "account/identity/IdentityHelperSteps.h"
#include "auth/braincloud/BrainCloudAuthService.h"
#include "auth/signinwithapple/SignInWithAppleAuthService.h"
#include "core/context/Configs.h"

namespace Dozered::Account::Identity {

using QF::Auth::BrainCloud::BrainCloudAuthService;
using QF::Auth::SignInWithApple::SignInWithAppleAuthService;
using Result = BrainCloudAuthServiceResult;

// Apple sign-in is offered on iOS only; the other methods do not check this themselves.
bool AppleIdentityHelper::IsSupportedPlatform() const { return Context::Configs::IsIos(); }

// The login type is ignored, since AuthenticateApple runs the same sign-in for each kind of login.
engine::Task<Result> AppleIdentityHelper::AttachIdentity(LoginType, engine::CancellationToken ct) {
    auto credentialsTask = AuthenticateApple(ct);
    const auto credentials = co_await credentialsTask;
    if (!credentials) co_return IdentityHelperSteps::Failed(BrainCloudAuthServiceErrorType::UnknownInternalError);
    auto task = BrainCloudAuthService::AttachAppleIdentity(credentials->userId, credentials->token, ct);
    co_return co_await task;
}

engine::Task<Result> AppleIdentityHelper::Authenticate(AuthenticationParameters parameters) {
    auto credentialsTask = AuthenticateApple(parameters.CancellationToken);
    const auto credentials = co_await credentialsTask;
    if (!credentials) co_return IdentityHelperSteps::Failed(BrainCloudAuthServiceErrorType::UnknownInternalError);
    // The same token that could cancel the sign-in is handed on, so one cancellation covers both
    // stages.
    auto task = BrainCloudAuthService::AuthenticateApple(credentials->userId, credentials->token,
                                                         parameters.CancellationToken);
    co_return co_await task;
}

engine::Task<Result> AppleIdentityHelper::SmartSwitchAuthenticate(engine::CancellationToken ct) {
    auto credentialsTask = AuthenticateApple(ct);
    const auto credentials = co_await credentialsTask;
    if (!credentials) co_return IdentityHelperSteps::Failed(BrainCloudAuthServiceErrorType::UnknownInternalError);
    auto task = BrainCloudAuthService::SmartSwitchAuthenticateApple(credentials->userId, credentials->token, ct);
    co_return co_await task;
}

engine::Task<Result> AppleIdentityHelper::DetachIdentity(engine::CancellationToken ct) {
    // The shared steps get two callbacks: one detaches the given id at the back end, the other
    // ends the local Apple session. The token is captured by copy because the first callback runs
    // inside a task.
    auto task = IdentityHelperSteps::DetachAttachedIdentity(
        platform::backend::AuthenticationType::Apple, "AppleIdentityHelper.DetachIdentity: AuthUserId is null or empty",
        BrainCloudAuthServiceErrorType::UnknownInternalError,
        [ct](std::string id) { return BrainCloudAuthService::DetachAppleIdentity(std::move(id), true, ct); },
        [] { SignInWithAppleAuthService::Logout(); });
    co_return co_await task;
}

engine::Task<Result> AppleIdentityHelper::MergeIdentity(engine::CancellationToken ct) {
    auto credentialsTask = AuthenticateApple(ct);
    const auto credentials = co_await credentialsTask;
    if (!credentials) co_return IdentityHelperSteps::Failed(BrainCloudAuthServiceErrorType::UnknownInternalError);
    auto task = BrainCloudAuthService::MergeAppleIdentity(credentials->userId, credentials->token, ct);
    co_return co_await task;
}

engine::Task<bool> AppleIdentityHelper::IsExternalServiceLoggedIn(engine::CancellationToken ct) {
    auto task = SignInWithAppleAuthService::IsLoggedIn(ct);
    co_return co_await task;
}

engine::Task<bool> AppleIdentityHelper::LoginExternalService(LoginType, engine::CancellationToken ct) {
    // The login type has no effect here either, so a silent login and any other kind take the same
    // route.
    auto task = SignInWithAppleAuthService::Login(ct);
    co_return co_await task;
}

void AppleIdentityHelper::LogoutExternalService() { SignInWithAppleAuthService::Logout(); }

// Signs in every time, whether or not an Apple session exists already.
engine::Task<std::optional<AppleIdentityHelper::Credentials>> AppleIdentityHelper::AuthenticateApple(
    engine::CancellationToken ct) {
    // Awaited into a local: g++ 12 keeps a task awaited in an if-condition alive past a co_return.
    auto signedInTask = LoginExternalService(LoginType::Silent, ct);
    const bool signedIn = co_await signedInTask;
    if (!signedIn) co_return std::nullopt;
    // Read only after the sign-in has succeeded, as the service holds the id and token of its
    // session rather than returning them from Login.
    const auto userId = SignInWithAppleAuthService::AuthUserId();
    const auto token = SignInWithAppleAuthService::AuthToken();
    // A successful sign-in can still leave either value missing or empty. Half a pair counts as
    // none, so callers need to test only the optional.
    if (!userId || userId->empty() || !token || token->empty()) {
        IdentityHelperSteps::LogError("AppleIdentityHelper.AuthenticateApple: failed to get Apple user ID or auth token");
        co_return std::nullopt;
    }
    co_return Credentials{*userId, *token};
}

}  // namespace Dozered::Account::Identity
