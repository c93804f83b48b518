#pragma once

#include <optional>
#include <string>

#include "auth/facebook/IFacebookAuthServiceImpl.h"

namespace QF::Auth::Facebook {

// The game's one way to Facebook sign-in, usable on every build: before
// TryInitialize, or with the feature off, it answers as signed out.
class FacebookAuthService {
public:
    static bool IsInitialized();
    static bool IsLoggedIn();
    static std::optional<std::string> AuthUserId();
    static std::optional<std::string> AuthToken();

    // Once per process; later calls change nothing. Does not start the SDK.
    static void TryInitialize(bool isFeatureEnabled);

    static engine::Task<bool> Login(engine::CancellationToken cancellationToken = {});
    static void Logout();
    static engine::Task<std::optional<UserAvatar>> LoadUserAvatar(engine::CancellationToken cancellationToken = {});
    static engine::Task<bool> TryRestoreSession(engine::CancellationToken cancellationToken = {});

    static void ResetForTests();
};

}  // namespace QF::Auth::Facebook
