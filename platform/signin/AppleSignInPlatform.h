#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/common/StandInInstance.h"
#include "platform/signin/ScriptedCallbacks.h"

namespace platform::signin {

// What a Sign in with Apple request hands back: the Apple user id and the identity token.
struct AppleCredential {
    std::string UserId;
    std::string IdentityToken;
};

// The calls the game makes of Sign in with Apple.
class IAppleSignInPlatform {
public:
    virtual ~IAppleSignInPlatform() = default;

    // Shows the platform's sign-in sheet (or answers from its session); failed or declined: success false.
    virtual void LoginWithAppleId(std::function<void(bool success, const AppleCredential&)> callback) = 0;
    // Whether the user id's credential is still authorised on the device.
    virtual void GetCredentialState(const std::string& userId, std::function<void(bool authorized)> callback) = 0;
};

// Stands in for Sign in with Apple on this machine; outcomes are scripted.
// Made with std::make_shared: answers still on their way are dropped once it is gone.
class SimulatedAppleSignInPlatform final : public IAppleSignInPlatform,
                                           public std::enable_shared_from_this<SimulatedAppleSignInPlatform> {
public:
    struct Script {
        bool accept = true;
        AppleCredential credential{"apple-user-1", "apple-token-1"};
        bool authorized = true;  // the answer of a credential-state query for a known user
    };

    Script script;
    ScriptedCallbacks callbacks;

    int LoginCalls() const { return _loginCalls; }

    void LoginWithAppleId(std::function<void(bool success, const AppleCredential&)> callback) override;
    void GetCredentialState(const std::string& userId, std::function<void(bool authorized)> callback) override;

private:
    int _loginCalls = 0;
};

// The service the game talks to.
class AppleSignInPlatform : public StandInInstance<IAppleSignInPlatform, SimulatedAppleSignInPlatform> {};

}  // namespace platform::signin
