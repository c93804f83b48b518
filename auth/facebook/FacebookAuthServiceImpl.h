/*
 * Declares the SDK-backed sign-in implementation. The public flows build on the private helpers:
 * Login and TryRestoreSession first await TryInitialize, then check HasValidSession.
 */
#pragma once

#include "auth/facebook/IFacebookAuthServiceImpl.h"

namespace QF::Auth::Facebook {

// Over the Facebook SDK; the session lives in the SDK, nothing is kept here.
class FacebookAuthServiceImpl final : public IFacebookAuthServiceImpl {
public:
    bool IsLoggedIn() const override;
    std::optional<std::string> AuthUserId() const override;
    std::optional<std::string> AuthToken() const override;
    engine::Task<bool> Login(engine::CancellationToken cancellationToken) override;
    void Logout() override;
    engine::Task<std::optional<UserAvatar>> LoadUserAvatar(engine::CancellationToken cancellationToken) override;
    engine::Task<bool> TryRestoreSession(engine::CancellationToken cancellationToken) override;

private:
    // Static because these steps use the SDK singleton and no member state. A false from
    // TryInitialize covers both a failed start and cancellation.
    static engine::Task<bool> TryInitialize(engine::CancellationToken cancellationToken);
    static engine::Task<bool> TryExpressLogin(engine::CancellationToken cancellationToken);
    static bool HasValidSession();
};

}  // namespace QF::Auth::Facebook
