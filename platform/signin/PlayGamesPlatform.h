#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/common/StandInInstance.h"
#include "platform/signin/ScriptedCallbacks.h"

namespace platform::signin {

enum class SignInStatus { Success = 0, InternalError = 1, Canceled = 2 };

// The calls the game makes of Google Play Games.
class IPlayGamesPlatform {
public:
    virtual ~IPlayGamesPlatform() = default;

    virtual void Activate() = 0;
    virtual void SetDebugLogEnabled(bool enabled) = 0;
    virtual void SetWarningLogEnabled(bool enabled) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual std::string GetUserId() const = 0;
    virtual void Authenticate(std::function<void(SignInStatus)> callback) = 0;
    virtual void ManuallyAuthenticate(std::function<void(SignInStatus)> callback) = 0;
    virtual void RequestServerSideAccess(bool forceRefreshToken, std::function<void(const std::string&)> callback) = 0;
};

// Stands in for Play Games on this machine; outcomes are scripted.
// Made with std::make_shared: answers still on their way are dropped once it is gone.
class SimulatedPlayGamesPlatform final : public IPlayGamesPlatform, public std::enable_shared_from_this<SimulatedPlayGamesPlatform> {
public:
    struct Script {
        int activateFailures = 0;  // how many Activate calls throw before one succeeds
        SignInStatus silent = SignInStatus::Success;
        SignInStatus manual = SignInStatus::Success;
        std::string playerId = "g-player-1";
        std::string serverAuthCode = "g-auth-code-1";
    };

    Script script;
    ScriptedCallbacks callbacks;

    void SetSignedIn(bool signedIn) { _signedIn = signedIn; }
    int ActivateCalls() const { return _activateCalls; }
    int ManualCalls() const { return _manualCalls; }
    int SilentCalls() const { return _silentCalls; }
    int AccessRequests() const { return _accessRequests; }
    bool LastForceRefresh() const { return _lastForceRefresh; }
    bool DebugLogEnabled() const { return _debugLog; }
    bool WarningLogEnabled() const { return _warningLog; }

    void Activate() override;
    void SetDebugLogEnabled(bool enabled) override { _debugLog = enabled; }
    void SetWarningLogEnabled(bool enabled) override { _warningLog = enabled; }
    bool IsAuthenticated() const override { return _signedIn; }
    std::string GetUserId() const override { return _signedIn ? script.playerId : "0"; }
    void Authenticate(std::function<void(SignInStatus)> callback) override;
    void ManuallyAuthenticate(std::function<void(SignInStatus)> callback) override;
    void RequestServerSideAccess(bool forceRefreshToken, std::function<void(const std::string&)> callback) override;

private:
    void SignIn(SignInStatus status, std::function<void(SignInStatus)> callback);

    bool _signedIn = false;
    bool _debugLog = true;
    bool _warningLog = false;
    bool _lastForceRefresh = false;
    int _activateCalls = 0;
    int _manualCalls = 0;
    int _silentCalls = 0;
    int _accessRequests = 0;
};

// The service the game talks to.
class PlayGamesPlatform : public StandInInstance<IPlayGamesPlatform, SimulatedPlayGamesPlatform> {};

}  // namespace platform::signin
