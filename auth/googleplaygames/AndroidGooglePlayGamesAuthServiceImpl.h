#pragma once

#include <memory>

#include "auth/googleplaygames/IGooglePlayGamesAuthServiceImpl.h"

namespace QF::Auth::GooglePlayGames {

// Over the Play Games platform, activated on the first operation (and again
// after an activation that failed).
class AndroidGooglePlayGamesAuthServiceImpl final : public IGooglePlayGamesAuthServiceImpl {
public:
    bool IsLoggedIn() const override;
    std::optional<std::string> AuthUserId() const override;
    std::optional<std::string> AuthToken() const override { return *_authToken; }
    engine::Task<bool> Login(LoginType loginType, engine::CancellationToken cancellationToken) override;
    void Logout() override { _authToken->reset(); }
    engine::Task<std::optional<std::string>> GetNewAuthToken(engine::CancellationToken cancellationToken) override;
    engine::Task<bool> TryRestoreSession(engine::CancellationToken cancellationToken) override;

private:
    void TryInitialize();
    engine::Task<bool> Authenticate(const char* methodName, LoginType loginType,
                                    engine::CancellationToken cancellationToken);
    engine::Task<bool> RequestAuthToken(engine::CancellationToken cancellationToken);

    // Shared with code requests still on their way.
    std::shared_ptr<std::optional<std::string>> _authToken = std::make_shared<std::optional<std::string>>();
    bool _initialized = false;
};

}  // namespace QF::Auth::GooglePlayGames
