/*
 * Declares the Apple sign-in service, the interface it forwards to and an implementation that
 * stays signed out. Game code calls the static functions; TryInitialize decides which
 * implementation answers them.
 */
#pragma once

#include <optional>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "foundation/util/WrapperException.h"

namespace QF::Auth::SignInWithApple {

// Only ever handed to the log, never thrown.
class SignInWithAppleAuthServiceException : public QF::Utils::WrapperException {
public:
    explicit SignInWithAppleAuthServiceException(std::string message) : WrapperException(std::move(message)) {}
};

// The getters return at once, while IsLoggedIn is a task, since an implementation may have to ask
// the device whether the account is still authorized.
class ISignInWithAppleAuthServiceImpl {
public:
    virtual ~ISignInWithAppleAuthServiceImpl() = default;

    virtual std::optional<std::string> AuthUserId() const = 0;
    virtual std::optional<std::string> AuthToken() const = 0;  // the identity token
    virtual engine::Task<bool> IsLoggedIn(engine::CancellationToken cancellationToken) = 0;
    virtual engine::Task<bool> Login(engine::CancellationToken cancellationToken) = 0;
    virtual void Logout() = 0;
};

// Chosen off iOS or with the feature off, so callers need no platform checks of their own. Its
// tasks finish without waiting, and Logout has no state to clear.
class DisabledSignInWithAppleAuthServiceImpl final : public ISignInWithAppleAuthServiceImpl {
public:
    std::optional<std::string> AuthUserId() const override { return std::nullopt; }
    std::optional<std::string> AuthToken() const override { return std::nullopt; }
    engine::Task<bool> IsLoggedIn(engine::CancellationToken) override { co_return false; }
    engine::Task<bool> Login(engine::CancellationToken) override { co_return false; }
    void Logout() override {}
};

// Apple sign-in exists only on iOS: elsewhere, or with the feature off, the
// service always answers as signed out.
class SignInWithAppleAuthService {
public:
    static bool IsInitialized();
    static std::optional<std::string> AuthUserId();
    static std::optional<std::string> AuthToken();
    static engine::Task<bool> IsLoggedIn(engine::CancellationToken cancellationToken = {});
    // Only the first call chooses the implementation; later ones return early.
    static void TryInitialize(bool isFeatureEnabled);
    static engine::Task<bool> Login(engine::CancellationToken cancellationToken = {});
    static void Logout();

    static void ResetForTests();
};

}  // namespace QF::Auth::SignInWithApple
