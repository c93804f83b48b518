#pragma once

#include <optional>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "foundation/util/WrapperException.h"

namespace QF::Auth::GameCenter {

// Only ever handed to the log, never thrown.
class GameCenterAuthServiceException : public QF::Utils::WrapperException {
public:
    explicit GameCenterAuthServiceException(std::string message) : WrapperException(std::move(message)) {}
};

// The player signed in to (out of) Game Center outside the game's control.
struct ExternalGameCenterLoginHappened {};
struct ExternalGameCenterLogoutHappened {};

class IGameCenterAuthServiceImpl {
public:
    virtual ~IGameCenterAuthServiceImpl() = default;

    virtual std::string GameCenterId() const = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual engine::Task<bool> Login(engine::CancellationToken cancellationToken) = 0;
    virtual void Logout() = 0;
};

class DisabledGameCenterAuthServiceImpl final : public IGameCenterAuthServiceImpl {
public:
    std::string GameCenterId() const override { return {}; }
    bool IsLoggedIn() const override { return false; }
    engine::Task<bool> Login(engine::CancellationToken) override { co_return false; }
    void Logout() override {}
};

// Game Center exists only on iOS: elsewhere, or with the feature off, the service
// always answers as signed out.
class GameCenterAuthService {
public:
    static bool IsInitialized();
    static std::optional<std::string> AuthUserId();
    static bool IsLoggedIn();
    static void TryInitialize(bool isFeatureEnabled);
    static engine::Task<bool> Login(engine::CancellationToken cancellationToken = {});
    static void Logout();

    static void ResetForTests();
};

}  // namespace QF::Auth::GameCenter
