/*
 * Answers sign-in and credential queries through queued callbacks that read the script on
 * delivery, so a script changed in between still counts.
 */
#include "platform/signin/AppleSignInPlatform.h"

namespace platform::signin {

void SimulatedAppleSignInPlatform::LoginWithAppleId(
    std::function<void(bool success, const AppleCredential&)> callback) {
    ++_loginCalls;
    callbacks.Deliver([self = weak_from_this(), callback = std::move(callback)] {
        const auto platform = self.lock();
        // The weak pointer keeps a queued answer from prolonging the platform's life; once it is
        // gone, the caller's callback is not called.
        if (!platform) return;
        if (platform->script.accept) callback(true, platform->script.credential);
        else callback(false, AppleCredential{});
    });
}

void SimulatedAppleSignInPlatform::GetCredentialState(const std::string& userId,
                                                      std::function<void(bool authorized)> callback) {
    callbacks.Deliver([self = weak_from_this(), userId, callback = std::move(callback)] {
        const auto platform = self.lock();
        if (!platform) return;
        callback(!userId.empty() && platform->script.authorized && userId == platform->script.credential.UserId);
    });
}

}  // namespace platform::signin
