/*
 * Defines what a Facebook sign-in implementation must offer, and a disabled one that needs no SDK
 * calls. Code holding the interface can call either without asking whether the feature is on,
 * because the disabled one completes its tasks with false or none and ignores the token.
 */
#pragma once

#include <optional>
#include <string>

#include "auth/facebook/UserAvatar.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace QF::Auth::Facebook {

class IFacebookAuthServiceImpl {
public:
    // Virtual so that an implementation owned through a pointer to this interface is destroyed
    // fully.
    virtual ~IFacebookAuthServiceImpl() = default;

    virtual bool IsLoggedIn() const = 0;
    virtual std::optional<std::string> AuthUserId() const = 0;
    virtual std::optional<std::string> AuthToken() const = 0;
    virtual engine::Task<bool> Login(engine::CancellationToken cancellationToken) = 0;
    virtual void Logout() = 0;
    virtual engine::Task<std::optional<UserAvatar>> LoadUserAvatar(engine::CancellationToken cancellationToken) = 0;
    virtual engine::Task<bool> TryRestoreSession(engine::CancellationToken cancellationToken) = 0;
};

// Answers every query as signed out.
class DisabledFacebookAuthServiceImpl final : public IFacebookAuthServiceImpl {
public:
    bool IsLoggedIn() const override { return false; }
    std::optional<std::string> AuthUserId() const override { return std::nullopt; }
    std::optional<std::string> AuthToken() const override { return std::nullopt; }
    // Completes without waiting on anything, so a cancelled token changes nothing.
    engine::Task<bool> Login(engine::CancellationToken) override { co_return false; }
    void Logout() override {}
    engine::Task<std::optional<UserAvatar>> LoadUserAvatar(engine::CancellationToken) override {
        co_return std::nullopt;
    }
    engine::Task<bool> TryRestoreSession(engine::CancellationToken) override { co_return false; }
};

}  // namespace QF::Auth::Facebook
