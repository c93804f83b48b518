/*
 * Plays the Facebook login, session and graph calls from a script. Answers are queued in callbacks
 * and read the script when delivered; each holds a weak pointer, so it is dropped if the SDK is
 * gone by then. Successful logins and LogOut meet in SetSession, which changes token and login
 * flag together.
 */
#include "platform/signin/FacebookSdk.h"

namespace platform::signin {

void SimulatedFacebookSdk::SetSession(std::optional<FacebookAccessToken> token, bool loggedIn) {
    _token = std::move(token);
    _loggedIn = loggedIn;
}

void SimulatedFacebookSdk::Init(std::function<void()> onInitComplete) {
    ++_initCalls;
    // Thrown after the call is counted but before anything is queued, so onInitComplete is not
    // called for this attempt.
    if (script.initThrows) throw std::runtime_error("Facebook SDK failed to start");
    callbacks.Deliver([self = weak_from_this(), onInitComplete = std::move(onInitComplete)] {
        const auto sdk = self.lock();
        if (!sdk) return;
        sdk->_initialized = true;
        if (onInitComplete) onInitComplete();
    });
}

void SimulatedFacebookSdk::RetrieveLoginStatus(std::function<void(const FacebookLoginStatusResult&)> callback) {
    callbacks.Deliver([self = weak_from_this(), callback = std::move(callback)] {
        const auto sdk = self.lock();
        if (!sdk) return;
        const FacebookLoginStatusResult result = sdk->script.expressLogin;
        // The session is in place before the callback runs, so the callback can already use it. A
        // failed result leaves the earlier session as it was.
        if (result.Error.empty() && !result.Failed) sdk->SetSession(sdk->script.expressToken, true);
        callback(result);
    });
}

void SimulatedFacebookSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                    std::function<void(const FacebookLoginResult&)> callback) {
    ++_dialogCalls;
    _lastPermissions = permissions;
    callbacks.Deliver([self = weak_from_this(), callback = std::move(callback)] {
        const auto sdk = self.lock();
        if (!sdk) return;
        const FacebookLoginResult result = sdk->script.dialog;
        // Cancelling or failing the dialog does not log out a player who already had a session.
        if (!result.Cancelled && result.Error.empty()) sdk->SetSession(sdk->script.dialogToken, true);
        callback(result);
    });
}

void SimulatedFacebookSdk::LogOut() { SetSession(std::nullopt, false); }

void SimulatedFacebookSdk::API(const std::string& graphPath, FacebookHttpMethod,
                               std::function<void(const FacebookGraphResult&)> callback) {
    // Stored before the possible throw, so the path of a request that could not be sent is kept
    // too.
    _lastGraphPath = graphPath;
    if (script.graphThrows) throw std::runtime_error("graph request could not be sent");
    callbacks.Deliver([self = weak_from_this(), callback = std::move(callback)] {
        if (const auto sdk = self.lock()) callback(sdk->script.picture);
    });
}

}  // namespace platform::signin
