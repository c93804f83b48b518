#include "platform/signin/GameCenterPlatform.h"

namespace platform::signin {

void SimulatedGameCenterPlatform::Authenticate(std::function<void(bool success)> callback) {
    ++_authenticateCalls;
    callbacks.Deliver([self = weak_from_this(), callback = std::move(callback)] {
        const auto platform = self.lock();
        if (!platform) return;
        const bool success = platform->_signedIn || platform->script.accept;
        if (success) platform->_signedIn = true;
        callback(success);
    });
}

void SimulatedGameCenterPlatform::SignOut() {
    ++_signOutCalls;
    _signedIn = false;
}

}  // namespace platform::signin
