/*
 * Obtains Facebook credentials and passes them to the matching brainCloud call. Attach,
 * authenticate, switch and merge share one path: TryAuthenticateFacebookSdk delivers a user id and
 * token, or the operation ends with UnknownInternalError before the back-end is reached. Detach
 * skips that path and hands its callbacks to a shared step. The helper stores nothing itself; the
 * session is read from FacebookAuthService on each call.
 */
#include "account/identity/FacebookIdentityHelper.h"

#include "account/identity/IdentityHelperSteps.h"
#include "auth/braincloud/BrainCloudAuthService.h"
#include "auth/facebook/FacebookAuthService.h"
#include "foundation/util/PlatformDetector.h"

namespace Dozered::Account::Identity {

using QF::Auth::BrainCloud::BrainCloudAuthService;
using QF::Auth::Facebook::FacebookAuthService;
using Result = BrainCloudAuthServiceResult;

bool FacebookIdentityHelper::IsSupportedPlatform() const {
    return QF::Utils::PlatformDetector::IsMobileRuntimePlatform();
}

// The login type has no effect, as FacebookAuthService::Login takes only the cancellation token.
engine::Task<Result> FacebookIdentityHelper::AttachIdentity(LoginType, engine::CancellationToken ct) {
    auto credentialsTask = TryAuthenticateFacebookSdk(ct);
    const Credentials credentials = co_await credentialsTask;
    if (!credentials.success) co_return IdentityHelperSteps::Failed(BrainCloudAuthServiceErrorType::UnknownInternalError);
    // Both optionals may be dereferenced only past the success check above, since a failed sign-in
    // leaves them empty.
    auto task = BrainCloudAuthService::AttachFacebookIdentity(*credentials.userId, *credentials.token, ct);
    co_return co_await task;
}

// Of the parameters only the cancellation token is read. They are taken by value, so the coroutine
// keeps its own copy after the first suspension.
engine::Task<Result> FacebookIdentityHelper::Authenticate(AuthenticationParameters parameters) {
    auto credentialsTask = TryAuthenticateFacebookSdk(parameters.CancellationToken);
    const Credentials credentials = co_await credentialsTask;
    if (!credentials.success) co_return IdentityHelperSteps::Failed(BrainCloudAuthServiceErrorType::UnknownInternalError);
    auto task = BrainCloudAuthService::AuthenticateFacebook(*credentials.userId, *credentials.token,
                                                            parameters.CancellationToken);
    co_return co_await task;
}

engine::Task<Result> FacebookIdentityHelper::SmartSwitchAuthenticate(engine::CancellationToken ct) {
    auto credentialsTask = TryAuthenticateFacebookSdk(ct);
    const Credentials credentials = co_await credentialsTask;
    if (!credentials.success) co_return IdentityHelperSteps::Failed(BrainCloudAuthServiceErrorType::UnknownInternalError);
    auto task = BrainCloudAuthService::SmartSwitchAuthenticateFacebook(*credentials.userId, *credentials.token,
                                                                       ct);
    co_return co_await task;
}

// No sign-in is started here. The shared step gets the provider type, the log text and error type
// for a missing id, and two callbacks: the back-end detach and the Facebook logout. The first
// callback captures ct by value and so owns its token whenever it is run.
engine::Task<Result> FacebookIdentityHelper::DetachIdentity(engine::CancellationToken ct) {
    auto task = IdentityHelperSteps::DetachAttachedIdentity(
        platform::backend::AuthenticationType::Facebook,
        "FacebookIdentityHelper.DetachIdentity: AuthUserId is null or empty",
        BrainCloudAuthServiceErrorType::UnknownInternalError,
        [ct](std::string id) { return BrainCloudAuthService::DetachFacebookIdentity(std::move(id), true, ct); },
        [] { FacebookAuthService::Logout(); });
    co_return co_await task;
}

engine::Task<Result> FacebookIdentityHelper::MergeIdentity(engine::CancellationToken ct) {
    auto credentialsTask = TryAuthenticateFacebookSdk(ct);
    const Credentials credentials = co_await credentialsTask;
    if (!credentials.success) co_return IdentityHelperSteps::Failed(BrainCloudAuthServiceErrorType::UnknownInternalError);
    auto task = BrainCloudAuthService::MergeFacebookIdentity(*credentials.userId, *credentials.token, ct);
    co_return co_await task;
}

engine::Task<bool> FacebookIdentityHelper::IsExternalServiceLoggedIn(engine::CancellationToken) {
    co_return FacebookAuthService::IsLoggedIn();
}

// An open session answers true without a second sign-in, so repeated calls are harmless.
engine::Task<bool> FacebookIdentityHelper::LoginExternalService(LoginType, engine::CancellationToken ct) {
    if (FacebookAuthService::IsLoggedIn()) co_return true;
    auto task = FacebookAuthService::Login(ct);
    co_return co_await task;
}

void FacebookIdentityHelper::LogoutExternalService() { FacebookAuthService::Logout(); }

// Success means a session plus a non-empty id and token. With a session open, id "42" and an empty
// token, the check below logs the error and returns default Credentials, which the calling
// operation turns into UnknownInternalError.
engine::Task<FacebookIdentityHelper::Credentials> FacebookIdentityHelper::TryAuthenticateFacebookSdk(
    engine::CancellationToken ct) {
    if (!FacebookAuthService::IsLoggedIn()) {
        // Awaited into a local: g++ 12 keeps a task awaited in an if-condition alive past a co_return.
        auto signedInTask = LoginExternalService(LoginType::Silent, ct);
        const bool signedIn = co_await signedInTask;
        // A sign-in that did not succeed is not logged here; only missing session data is.
        if (!signedIn) co_return Credentials{};
    }
    // Read after the sign-in, so that a session opened just above supplies the values.
    auto userId = FacebookAuthService::AuthUserId();
    auto token = FacebookAuthService::AuthToken();
    // The null tests must stay ahead of the empty tests: || stops at the first true operand, so a
    // missing value is never dereferenced.
    if (!userId || userId->empty() || !token || token->empty()) {
        IdentityHelperSteps::LogError("FacebookIdentityHelper.TryAuthenticateFacebookSdk: AuthUserId or AuthToken is null or empty");
        co_return Credentials{};
    }
    co_return Credentials{true, std::move(userId), std::move(token)};
}

}  // namespace Dozered::Account::Identity
