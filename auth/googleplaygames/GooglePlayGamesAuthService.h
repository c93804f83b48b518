#pragma once

#include <optional>
#include <string>

#include "auth/googleplaygames/IGooglePlayGamesAuthServiceImpl.h"

namespace QF::Auth::GooglePlayGames {

// The game's one way to Play Games sign-in; signed out before TryInitialize
// or with the feature off (every build but the Google Play one).
class GooglePlayGamesAuthService {
public:
    static bool IsInitialized();
    static bool IsLoggedIn();
    static std::optional<std::string> AuthUserId();
    static std::optional<std::string> AuthToken();

    static void TryInitialize(bool isFeatureEnabled);

    static engine::Task<bool> Login(LoginType loginType, engine::CancellationToken cancellationToken = {});
    static void Logout();
    static engine::Task<std::optional<std::string>> GetNewAuthToken(engine::CancellationToken cancellationToken = {});
    static engine::Task<bool> TryRestoreSession(engine::CancellationToken cancellationToken = {});

    static void ResetForTests();
};

}  // namespace QF::Auth::GooglePlayGames
