/*
 * Turns the device's callback-style Apple sign-in into awaitable tasks. Login stores the
 * credential in the session that the two getters read, IsLoggedIn asks the device about the stored
 * user, and Logout empties the session.
 */
#include "auth/signinwithapple/IosSignInWithAppleAuthServiceImpl.h"

#include "auth/common/CallbackWait.h"
#include "platform/signin/AppleSignInPlatform.h"

namespace QF::Auth::SignInWithApple {

using platform::signin::AppleCredential;
using platform::signin::AppleSignInPlatform;

std::optional<std::string> IosSignInWithAppleAuthServiceImpl::AuthUserId() const { return _session->userId; }

std::optional<std::string> IosSignInWithAppleAuthServiceImpl::AuthToken() const { return _session->token; }

engine::Task<bool> IosSignInWithAppleAuthServiceImpl::IsLoggedIn(engine::CancellationToken cancellationToken) {
    // Without a stored user id there is nobody to ask about, so the platform is not called.
    if (!_session->userId || _session->userId->empty()) co_return false;
    auto result = MakeCallbackResult<bool>();
    AppleSignInPlatform::Instance().GetCredentialState(*_session->userId,
                                                       [result](bool authorized) { *result = authorized; });
    const auto authorized = co_await WaitForCallback(result, cancellationToken);
    co_return authorized.value_or(false);
}

engine::Task<bool> IosSignInWithAppleAuthServiceImpl::Login(engine::CancellationToken cancellationToken) {
    auto result = MakeCallbackResult<bool>();
    AppleSignInPlatform::Instance().LoginWithAppleId(
        [result, session = _session](bool success, const AppleCredential& credential) {
            // A failed sign-in leaves the earlier credential in place. On success it is stored
            // before the result is set, so the waiter finds it there.
            if (success) {
                session->userId = credential.UserId;
                session->token = credential.IdentityToken;
            }
            *result = success;
        });
    const auto signedIn = co_await WaitForCallback(result, cancellationToken);
    co_return signedIn.value_or(false);
}

// Clears the shared object in place; a new pointer would part it from the callbacks that hold the
// old one.
void IosSignInWithAppleAuthServiceImpl::Logout() { *_session = Session{}; }

}  // namespace QF::Auth::SignInWithApple
