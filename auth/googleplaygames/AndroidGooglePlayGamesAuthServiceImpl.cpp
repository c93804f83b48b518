/*
 * Signs in through Play Games in two stages: authenticate the player, then request a server auth
 * code, which is kept as the auth token. Login and TryRestoreSession share Authenticate and differ
 * in the login type; GetNewAuthToken goes straight to the code request and so needs a player
 * already signed in. TryInitialize runs at the start of those three flows.
 */
#include "auth/googleplaygames/AndroidGooglePlayGamesAuthServiceImpl.h"

#include "auth/common/CallbackWait.h"
#include "auth/googleplaygames/GooglePlayGamesExceptions.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"
#include "platform/signin/PlayGamesPlatform.h"

namespace QF::Auth::GooglePlayGames {

using platform::signin::PlayGamesPlatform;
using platform::signin::SignInStatus;
using QF::Utils::Logger::Log;
using QF::Utils::Logger::LogTag;

bool AndroidGooglePlayGamesAuthServiceImpl::IsLoggedIn() const { return PlayGamesPlatform::Instance().IsAuthenticated(); }

std::optional<std::string> AndroidGooglePlayGamesAuthServiceImpl::AuthUserId() const {
    std::string id = PlayGamesPlatform::Instance().GetUserId();
    // The platform reports "0" when nobody is signed in.
    if (id.empty() || id == "0") return std::nullopt;
    return id;
}

void AndroidGooglePlayGamesAuthServiceImpl::TryInitialize() {
    if (_initialized) return;
    auto& platform = PlayGamesPlatform::Instance();
    try {
        platform.SetDebugLogEnabled(false);
        platform.SetWarningLogEnabled(true);
        platform.Activate();
        // Set last, so an exception from a call above leaves it false and the next operation tries
        // again.
        _initialized = true;
    } catch (const std::exception& e) {
        Log::TraceException(GooglePlayGamesAuthException(
                                std::string("Exception when initializing PlayGamesPlatform: ") + e.what(),
                                std::current_exception()),
                            true);
    } catch (...) {
        Log::TraceException(GooglePlayGamesAuthException("Exception when initializing PlayGamesPlatform: ",
                                                         std::current_exception()),
                            true);
    }
}

// methodName just labels the log entry. True needs both stages: a successful sign-in followed by
// an empty code gives false.
engine::Task<bool> AndroidGooglePlayGamesAuthServiceImpl::Authenticate(const char* methodName, LoginType loginType,
                                                                       engine::CancellationToken cancellationToken) {
    auto& platform = PlayGamesPlatform::Instance();
    // An authenticated player is refused here, not treated as success; a fresh code for such a
    // player comes from GetNewAuthToken.
    if (platform.IsAuthenticated()) {
        Log::TraceException(GooglePlayGamesAuthException(std::string("AndroidGooglePlayGamesAuthServiceImpl.") +
                                                         methodName + ": already logged in"),
                            true);
        co_return false;
    }
    auto result = MakeCallbackResult<bool>();
    // A status other than Success counts as not signed in.
    auto onStatus = [result](SignInStatus status) { *result = status == SignInStatus::Success; };
    if (loginType == LoginType::Manual) {
        platform.ManuallyAuthenticate(onStatus);
    } else {
        platform.Authenticate(onStatus);
    }
    const auto signedIn = co_await WaitForCallback(result, cancellationToken);
    if (!signedIn.value_or(false)) co_return false;
    co_return co_await RequestAuthToken(cancellationToken);
}

engine::Task<bool> AndroidGooglePlayGamesAuthServiceImpl::RequestAuthToken(engine::CancellationToken cancellationToken) {
    // Does nothing once activation has succeeded; after a failed one it tries again before the
    // code is requested.
    TryInitialize();
    auto& platform = PlayGamesPlatform::Instance();
    if (!platform.IsAuthenticated()) {
        Log::TraceException(
            GooglePlayGamesAuthException("AndroidGooglePlayGamesAuthServiceImpl.RequestAuthToken: not logged in"), true);
        co_return false;
    }
    auto result = MakeCallbackResult<bool>();
    // The callback holds the token slot itself rather than this object, so an answer arriving
    // after the object is gone still has somewhere to write. The token is written before the
    // result, because the result is what lets the waiting flow go on and read it.
    platform.RequestServerSideAccess(true, [token = _authToken, result](const std::string& code) {
        if (code.empty()) {
            Log::TraceError(LogTag::GooglePlayGames,
                            "AndroidGooglePlayGamesAuthServiceImpl.RequestAuthToken: serverAuthCode is null or empty");
            // An empty code also drops the token kept from an earlier request.
            token->reset();
            *result = false;
        } else {
            *token = code;
            *result = true;
        }
    });
    const auto answer = co_await WaitForCallback(result, cancellationToken);
    co_return answer.value_or(false);
}

engine::Task<bool> AndroidGooglePlayGamesAuthServiceImpl::Login(LoginType loginType,
                                                                engine::CancellationToken cancellationToken) {
    TryInitialize();
    co_return co_await Authenticate("Login", loginType, std::move(cancellationToken));
}

engine::Task<bool> AndroidGooglePlayGamesAuthServiceImpl::TryRestoreSession(engine::CancellationToken cancellationToken) {
    TryInitialize();
    co_return co_await Authenticate("TryRestoreSession", LoginType::Silent, std::move(cancellationToken));
}

engine::Task<std::optional<std::string>> AndroidGooglePlayGamesAuthServiceImpl::GetNewAuthToken(
    engine::CancellationToken cancellationToken) {
    TryInitialize();
    // Awaited into a local: g++ 12 keeps a task awaited in an if-condition alive past a co_return in its branch.
    const bool received = co_await RequestAuthToken(std::move(cancellationToken));
    // False also covers cancellation; the kept token is then not handed out, though a late
    // callback may still store a new one for AuthToken.
    if (!received) co_return std::nullopt;
    co_return *_authToken;
}

}  // namespace QF::Auth::GooglePlayGames
