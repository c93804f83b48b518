#include "platform/signin/PlayGamesPlatform.h"

#include <stdexcept>

namespace platform::signin {

void SimulatedPlayGamesPlatform::Activate() {
    ++_activateCalls;
    if (script.activateFailures > 0) {
        --script.activateFailures;
        throw std::runtime_error("Play Games services are not available");
    }
}

void SimulatedPlayGamesPlatform::Authenticate(std::function<void(SignInStatus)> callback) {
    ++_silentCalls;
    SignIn(script.silent, std::move(callback));
}

void SimulatedPlayGamesPlatform::ManuallyAuthenticate(std::function<void(SignInStatus)> callback) {
    ++_manualCalls;
    SignIn(script.manual, std::move(callback));
}

void SimulatedPlayGamesPlatform::SignIn(SignInStatus status, std::function<void(SignInStatus)> callback) {
    callbacks.Deliver([self = weak_from_this(), status, callback = std::move(callback)] {
        const auto platform = self.lock();
        if (!platform) return;
        if (status == SignInStatus::Success) platform->_signedIn = true;
        callback(status);
    });
}

void SimulatedPlayGamesPlatform::RequestServerSideAccess(bool forceRefreshToken,
                                                         std::function<void(const std::string&)> callback) {
    ++_accessRequests;
    _lastForceRefresh = forceRefreshToken;
    callbacks.Deliver([self = weak_from_this(), callback = std::move(callback)] {
        if (const auto platform = self.lock()) callback(platform->script.serverAuthCode);
    });
}

}  // namespace platform::signin
