#pragma once

#include <memory>

#include "auth/signinwithapple/SignInWithAppleAuthService.h"

namespace QF::Auth::SignInWithApple {

// Over the device's Sign in with Apple (iOS builds). Keeps the credential of the
// last successful sign-in until the sign-out.
class IosSignInWithAppleAuthServiceImpl final : public ISignInWithAppleAuthServiceImpl {
public:
    std::optional<std::string> AuthUserId() const override;
    std::optional<std::string> AuthToken() const override;
    engine::Task<bool> IsLoggedIn(engine::CancellationToken cancellationToken) override;
    engine::Task<bool> Login(engine::CancellationToken cancellationToken) override;
    void Logout() override;

private:
    struct Session {
        std::optional<std::string> userId;
        std::optional<std::string> token;
    };
    // Shared with sign-in answers still on their way.
    std::shared_ptr<Session> _session = std::make_shared<Session>();
};

}  // namespace QF::Auth::SignInWithApple
