/*
 * Runs the Facebook SDK's callback calls as awaitable flows. A flow makes a shared result slot,
 * hands it to an SDK callback and waits on it through WaitForCallback, which gives none on
 * cancellation even if an answer has arrived. Login goes through initialisation, the existing
 * session, express login and then the permission request, stopping at the first success. Restoring
 * a session takes just the first two steps. SDK errors are logged here and reach the caller as
 * false or none.
 */
#include "auth/facebook/FacebookAuthServiceImpl.h"

#include "auth/common/CallbackWait.h"
#include "auth/facebook/FacebookAuthServiceException.h"
#include "foundation/logging/Log.h"

namespace QF::Auth::Facebook {

using platform::signin::FacebookSdk;
using QF::Utils::Logger::Log;

namespace {
void LogFailure(std::string message) { Log::TraceException(FacebookAuthServiceException(std::move(message)), true); }
}  // namespace

bool FacebookAuthServiceImpl::IsLoggedIn() const { return FacebookSdk::Instance().IsLoggedIn(); }

std::optional<std::string> FacebookAuthServiceImpl::AuthUserId() const {
    const auto token = FacebookSdk::Instance().CurrentAccessToken();
    if (!token) return std::nullopt;
    return token->UserId;
}

std::optional<std::string> FacebookAuthServiceImpl::AuthToken() const {
    const auto token = FacebookSdk::Instance().CurrentAccessToken();
    if (!token) return std::nullopt;
    return token->TokenString;
}

// Asks for more than IsLoggedIn: the token must also carry a user id and a token string. A user id
// "42" with an empty token string counts as no session, so Login goes on to express login.
bool FacebookAuthServiceImpl::HasValidSession() {
    auto& sdk = FacebookSdk::Instance();
    if (!sdk.IsLoggedIn()) return false;
    const auto token = sdk.CurrentAccessToken();
    return token && !token->UserId.empty() && !token->TokenString.empty();
}

// True means the SDK is ready. A start that throws is logged with the caught exception and gives
// false, as does cancellation while waiting.
engine::Task<bool> FacebookAuthServiceImpl::TryInitialize(engine::CancellationToken cancellationToken) {
    auto& sdk = FacebookSdk::Instance();
    if (sdk.IsInitialized()) co_return true;
    auto result = MakeCallbackResult<bool>();
    try {
        sdk.Init([result] { *result = true; });
    } catch (...) {
        Log::TraceException(FacebookAuthServiceException("Failed to initialize Facebook SDK", std::current_exception()),
                            true);
        co_return false;
    }
    const auto answer = co_await WaitForCallback(result, cancellationToken);
    // The callback stores nothing but true, so having an answer is enough; none here means
    // cancelled.
    co_return answer.has_value();
}

// Gives false for an error, a failed status and cancellation alike. A status with an empty Error
// and Failed set gives false without a log entry.
engine::Task<bool> FacebookAuthServiceImpl::TryExpressLogin(engine::CancellationToken cancellationToken) {
    auto result = MakeCallbackResult<bool>();
    FacebookSdk::Instance().RetrieveLoginStatus([result](const platform::signin::FacebookLoginStatusResult& status) {
        if (!status.Error.empty()) {
            LogFailure("Error during Facebook express login: " + status.Error);
            *result = false;
        } else {
            *result = !status.Failed;
        }
    });
    const auto answer = co_await WaitForCallback(result, cancellationToken);
    co_return answer.value_or(false);
}

engine::Task<bool> FacebookAuthServiceImpl::Login(engine::CancellationToken cancellationToken) {
    // Awaited into locals: g++ 12 keeps a task awaited in an if-condition alive
    // past a co_return in its branch, which finishes the flow under the task's feet.
    const bool initialized = co_await TryInitialize(cancellationToken);
    if (!initialized) co_return false;
    if (HasValidSession()) co_return true;
    const bool expressLoggedIn = co_await TryExpressLogin(cancellationToken);
    if (expressLoggedIn) co_return true;
    // Express login's false may also mean cancelled; without this test a cancelled flow would
    // still start the login request below.
    if (cancellationToken.IsCancellationRequested()) co_return false;

    auto result = MakeCallbackResult<bool>();
    FacebookSdk::Instance().LogInWithReadPermissions(
        {"public_profile", "email"}, [result](const platform::signin::FacebookLoginResult& login) {
            // A cancelled login is tested first and gives false without a log entry, even if Error
            // is set as well.
            if (login.Cancelled) {
                *result = false;
            } else if (login.Error.empty()) {
                *result = true;
            } else {
                LogFailure("Error during Facebook login: " + login.Error);
                *result = false;
            }
        });
    const auto answer = co_await WaitForCallback(result, cancellationToken);
    co_return answer.value_or(false);
}

// Stays with the session the SDK already has: neither express login nor the permission request is
// tried.
engine::Task<bool> FacebookAuthServiceImpl::TryRestoreSession(engine::CancellationToken cancellationToken) {
    const bool initialized = co_await TryInitialize(cancellationToken);
    if (!initialized) co_return false;
    if (HasValidSession()) co_return true;
    // Every boot of a player without a Facebook sign-in meets this.
    Log::TraceException(FacebookAuthServiceException("Couldn't restore Facebook session",
                                                     FacebookAuthServiceException::WithoutStack{}),
                        true);
    co_return false;
}

void FacebookAuthServiceImpl::Logout() { FacebookSdk::Instance().LogOut(); }

engine::Task<std::optional<UserAvatar>> FacebookAuthServiceImpl::LoadUserAvatar(
    engine::CancellationToken cancellationToken) {
    if (!IsLoggedIn()) {
        LogFailure("FacebookAuthService.LoadUserAvatar: not logged in");
        co_return std::nullopt;
    }
    // Set on every answer, failed or not; the avatar stays none after a failure.
    struct Record {
        std::optional<UserAvatar> avatar;
    };
    // There are two levels of none: an empty slot means no answer yet, a Record without an avatar
    // means the answer was a failure. Storing that Record is what ends the wait after an error.
    auto done = MakeCallbackResult<Record>();
    try {
        FacebookSdk::Instance().API(
            "me/picture?type=square&height=256&width=256", platform::signin::FacebookHttpMethod::GET,
            [done](const platform::signin::FacebookGraphResult& graph) {
                Record record;
                if (!graph.Error.empty()) {
                    LogFailure("Failed to load user avatar: " + graph.Error);
                } else if (!graph.Texture) {
                    LogFailure("Failed to load user avatar: texture is null");
                } else {
                    const auto& texture = *graph.Texture;
                    // The rect takes the texture's real size: 256 by 256 gives {0, 0, 256, 256}.
                    // The avatar shares ownership of the texture, so it can outlive the callback.
                    record.avatar = UserAvatar{graph.Texture,
                                               {0, 0, static_cast<float>(texture.width),
                                                static_cast<float>(texture.height)},
                                               0,
                                               0};
                }
                *done = std::move(record);
            });
    } catch (...) {
        Log::TraceException(FacebookAuthServiceException("Failed to load user avatar", std::current_exception()),
                            true);
        co_return std::nullopt;
    }
    const auto answer = co_await WaitForCallback(done, cancellationToken);
    if (!answer) co_return std::nullopt;
    co_return answer->avatar;
}

}  // namespace QF::Auth::Facebook
