#include "account/identity/AppleIdentityHelper.h"

#include "account/identity/IdentityHelperSteps.h"
#include "auth/braincloud/BrainCloudAuthService.h"
#include "auth/signinwithapple/SignInWithAppleAuthService.h"
#include "core/context/Configs.h"

namespace Dozered::Account::Identity {

using QF::Auth::BrainCloud::BrainCloudAuthService;
using QF::Auth::SignInWithApple::SignInWithAppleAuthService;
using Result = BrainCloudAuthServiceResult;

bool AppleIdentityHelper::IsSupportedPlatform() const { return Context::Configs::IsIos(); }

engine::Task<Result> AppleIdentityHelper::AttachIdentity(LoginType, engine::CancellationToken ct) {
    const auto credentials = co_await AuthenticateApple(ct);
    if (!credentials) co_return IdentityHelperSteps::Failed(BrainCloudAuthServiceErrorType::UnknownInternalError);
    co_return co_await BrainCloudAuthService::AttachAppleIdentity(credentials->userId, credentials->token, ct);
}

engine::Task<Result> AppleIdentityHelper::Authenticate(AuthenticationParameters parameters) {
    const auto credentials = co_await AuthenticateApple(parameters.CancellationToken);
    if (!credentials) co_return IdentityHelperSteps::Failed(BrainCloudAuthServiceErrorType::UnknownInternalError);
    co_return co_await BrainCloudAuthService::AuthenticateApple(credentials->userId, credentials->token,
                                                                parameters.CancellationToken);
}

engine::Task<Result> AppleIdentityHelper::SmartSwitchAuthenticate(engine::CancellationToken ct) {
    const auto credentials = co_await AuthenticateApple(ct);
    if (!credentials) co_return IdentityHelperSteps::Failed(BrainCloudAuthServiceErrorType::UnknownInternalError);
    co_return co_await BrainCloudAuthService::SmartSwitchAuthenticateApple(credentials->userId, credentials->token, ct);
}

engine::Task<Result> AppleIdentityHelper::DetachIdentity(engine::CancellationToken ct) {
    co_return co_await IdentityHelperSteps::DetachAttachedIdentity(
        platform::backend::AuthenticationType::Apple, "AppleIdentityHelper.DetachIdentity: AuthUserId is null or empty",
        BrainCloudAuthServiceErrorType::UnknownInternalError,
        [ct](std::string id) { return BrainCloudAuthService::DetachAppleIdentity(std::move(id), true, ct); },
        [] { SignInWithAppleAuthService::Logout(); });
}

engine::Task<Result> AppleIdentityHelper::MergeIdentity(engine::CancellationToken ct) {
    const auto credentials = co_await AuthenticateApple(ct);
    if (!credentials) co_return IdentityHelperSteps::Failed(BrainCloudAuthServiceErrorType::UnknownInternalError);
    co_return co_await BrainCloudAuthService::MergeAppleIdentity(credentials->userId, credentials->token, ct);
}

engine::Task<bool> AppleIdentityHelper::IsExternalServiceLoggedIn(engine::CancellationToken ct) {
    co_return co_await SignInWithAppleAuthService::IsLoggedIn(ct);
}

engine::Task<bool> AppleIdentityHelper::LoginExternalService(LoginType, engine::CancellationToken ct) {
    co_return co_await SignInWithAppleAuthService::Login(ct);
}

void AppleIdentityHelper::LogoutExternalService() { SignInWithAppleAuthService::Logout(); }

// Signs in every time, whether or not an Apple session exists already.
engine::Task<std::optional<AppleIdentityHelper::Credentials>> AppleIdentityHelper::AuthenticateApple(
    engine::CancellationToken ct) {
    // Awaited into a local: g++ 12 keeps a task awaited in an if-condition alive past a co_return.
    const bool signedIn = co_await LoginExternalService(LoginType::Silent, ct);
    if (!signedIn) co_return std::nullopt;
    const auto userId = SignInWithAppleAuthService::AuthUserId();
    const auto token = SignInWithAppleAuthService::AuthToken();
    if (!userId || userId->empty() || !token || token->empty()) {
        IdentityHelperSteps::LogError("AppleIdentityHelper.AuthenticateApple: failed to get Apple user ID or auth token");
        co_return std::nullopt;
    }
    co_return Credentials{*userId, *token};
}

}  // namespace Dozered::Account::Identity
