#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/common/StandInInstance.h"
#include "platform/signin/ScriptedCallbacks.h"

namespace platform::signin {

// The calls the game makes of Game Center.
class IGameCenterPlatform {
public:
    virtual ~IGameCenterPlatform() = default;

    virtual bool IsAuthenticated() const = 0;
    // The signed-in player's id; empty when nobody is signed in.
    virtual std::string PlayerId() const = 0;
    // Asks the platform to sign the player in (a player already signed in is answered at once with true).
    virtual void Authenticate(std::function<void(bool success)> callback) = 0;
    virtual void SignOut() = 0;
};

// Stands in for Game Center on this machine; outcomes are scripted.
// Made with std::make_shared: answers still on their way are dropped once it is gone.
class SimulatedGameCenterPlatform final : public IGameCenterPlatform,
                                          public std::enable_shared_from_this<SimulatedGameCenterPlatform> {
public:
    struct Script {
        bool accept = true;                     // the sign-in succeeds
        std::string playerId = "gc-player-1";   // the id of the player who signs in
    };

    Script script;
    ScriptedCallbacks callbacks;

    void SetSignedIn(bool signedIn) { _signedIn = signedIn; }
    int AuthenticateCalls() const { return _authenticateCalls; }
    int SignOutCalls() const { return _signOutCalls; }

    bool IsAuthenticated() const override { return _signedIn; }
    std::string PlayerId() const override { return _signedIn ? script.playerId : std::string(); }
    void Authenticate(std::function<void(bool success)> callback) override;
    void SignOut() override;

private:
    bool _signedIn = false;
    int _authenticateCalls = 0;
    int _signOutCalls = 0;
};

// The service the game talks to.
class GameCenterPlatform : public StandInInstance<IGameCenterPlatform, SimulatedGameCenterPlatform> {};

}  // namespace platform::signin
