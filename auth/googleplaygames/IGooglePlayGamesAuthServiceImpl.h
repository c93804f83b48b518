/*
 * Sets the contract between the static Play Games service and whatever does the sign-in, with a
 * do-nothing implementation beside it. Queries answer at once from a const object, while signing
 * in, restoring a session and fetching a new code are tasks that take a cancellation token. An
 * empty optional means there is no value to give.
 */
#pragma once

#include <optional>
#include <string>

#include "auth/braincloud/LoginType.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace QF::Auth::GooglePlayGames {

using QF::Auth::BrainCloud::LoginType;

class IGooglePlayGamesAuthServiceImpl {
public:
    // Virtual, so that deleting through this interface runs the implementation's own destructor.
    virtual ~IGooglePlayGamesAuthServiceImpl() = default;

    virtual bool IsLoggedIn() const = 0;
    virtual std::optional<std::string> AuthUserId() const = 0;
    // A server auth code for the back-end's Google login, not an access token.
    virtual std::optional<std::string> AuthToken() const = 0;
    virtual engine::Task<bool> Login(LoginType loginType, engine::CancellationToken cancellationToken) = 0;
    virtual void Logout() = 0;
    virtual engine::Task<std::optional<std::string>> GetNewAuthToken(engine::CancellationToken cancellationToken) = 0;
    virtual engine::Task<bool> TryRestoreSession(engine::CancellationToken cancellationToken) = 0;
};

// Answers every query as signed out.
class DisabledGooglePlayGamesAuthServiceImpl final : public IGooglePlayGamesAuthServiceImpl {
public:
    bool IsLoggedIn() const override { return false; }
    std::optional<std::string> AuthUserId() const override { return std::nullopt; }
    std::optional<std::string> AuthToken() const override { return std::nullopt; }
    // A coroutine body without an await: the task ends with false and the token is not looked at.
    engine::Task<bool> Login(LoginType, engine::CancellationToken) override { co_return false; }
    void Logout() override {}
    engine::Task<std::optional<std::string>> GetNewAuthToken(engine::CancellationToken) override {
        co_return std::nullopt;
    }
    engine::Task<bool> TryRestoreSession(engine::CancellationToken) override { co_return false; }
};

}  // namespace QF::Auth::GooglePlayGames
