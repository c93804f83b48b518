#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/common/StandInInstance.h"
#include "platform/signin/ScriptedCallbacks.h"

namespace platform::signin {

struct FacebookAccessToken {
    std::string UserId;
    std::string TokenString;
};

struct FacebookLoginStatusResult {
    std::string Error;
    bool Failed = false;
};

struct FacebookLoginResult {
    bool Cancelled = false;
    std::string Error;
};

struct FacebookTexture {
    int width = 0;
    int height = 0;
};

struct FacebookGraphResult {
    std::string Error;
    std::shared_ptr<const FacebookTexture> Texture;
};

enum class FacebookHttpMethod { GET, POST };

// The calls the game makes of the Facebook SDK.
class IFacebookSdk {
public:
    virtual ~IFacebookSdk() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual std::optional<FacebookAccessToken> CurrentAccessToken() const = 0;
    virtual void RetrieveLoginStatus(std::function<void(const FacebookLoginStatusResult&)> callback) = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const FacebookLoginResult&)> callback) = 0;
    virtual void LogOut() = 0;
    virtual void API(const std::string& graphPath, FacebookHttpMethod method,
                     std::function<void(const FacebookGraphResult&)> callback) = 0;
};

// Stands in for the SDK on this machine: a session that the player "grants"
// through the scripted outcomes below. Answers arrive on the main thread.
// Made with std::make_shared: answers still on their way are dropped once it is gone.
class SimulatedFacebookSdk final : public IFacebookSdk, public std::enable_shared_from_this<SimulatedFacebookSdk> {
public:
    // The outcomes of the next calls; tests change them freely.
    struct Script {
        bool initThrows = false;
        FacebookLoginStatusResult expressLogin{"", true};  // no express session by default
        FacebookAccessToken expressToken{"fb-user-1", "fb-token-1"};
        FacebookLoginResult dialog{};                      // the player accepts by default
        FacebookAccessToken dialogToken{"fb-user-1", "fb-token-1"};
        bool graphThrows = false;
        FacebookGraphResult picture{"", std::make_shared<FacebookTexture>(FacebookTexture{256, 256})};
    };

    Script script;
    ScriptedCallbacks callbacks;

    // A session kept from an earlier run of the app.
    void SetSession(std::optional<FacebookAccessToken> token, bool loggedIn);

    const std::vector<std::string>& LastPermissions() const { return _lastPermissions; }
    const std::string& LastGraphPath() const { return _lastGraphPath; }
    int InitCalls() const { return _initCalls; }
    int DialogCalls() const { return _dialogCalls; }

    bool IsInitialized() const override { return _initialized; }
    void Init(std::function<void()> onInitComplete) override;
    bool IsLoggedIn() const override { return _loggedIn; }
    std::optional<FacebookAccessToken> CurrentAccessToken() const override { return _token; }
    void RetrieveLoginStatus(std::function<void(const FacebookLoginStatusResult&)> callback) override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const FacebookLoginResult&)> callback) override;
    void LogOut() override;
    void API(const std::string& graphPath, FacebookHttpMethod method,
             std::function<void(const FacebookGraphResult&)> callback) override;

private:
    bool _initialized = false;
    bool _loggedIn = false;
    std::optional<FacebookAccessToken> _token;
    std::vector<std::string> _lastPermissions;
    std::string _lastGraphPath;
    int _initCalls = 0;
    int _dialogCalls = 0;
};

// The service the game talks to.
class FacebookSdk : public StandInInstance<IFacebookSdk, SimulatedFacebookSdk> {};

}  // namespace platform::signin
