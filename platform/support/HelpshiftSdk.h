#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/common/StandInInstance.h"

namespace platform::support {

// What the support SDK reports to the game.
class IHelpshiftEventsListener {
public:
    virtual ~IHelpshiftEventsListener() = default;
    virtual void HandleHelpshiftEvent(const std::string& eventName, const nlohmann::json& eventData) = 0;
    virtual void AuthenticationFailedForUser(const std::string& reason) = 0;
};

// The customer-support SDK as the game calls it. Configurations are JSON
// objects (the custom issue fields, the tags).
class IHelpshiftSdk {
public:
    virtual ~IHelpshiftSdk() = default;
    virtual void Install(const std::string& appId, const std::string& domain, const nlohmann::json& configuration) = 0;
    virtual void SetHelpshiftEventsListener(std::shared_ptr<IHelpshiftEventsListener> listener) = 0;
    virtual void Logout() = 0;
    virtual void ShowFAQs(const nlohmann::json& configuration) = 0;
    virtual void ShowConversation(const nlohmann::json& configuration) = 0;
    virtual void RegisterPushToken(const std::string& token) = 0;
    virtual void HandlePushNotification(const std::map<std::string, std::string>& data) = 0;
};

// Which screen of the support desk the stand-in shows.
enum class SupportScreen { Faq, Conversation };

// How the stand-in puts its screens on the game's screen; it may call
// `startConversation` once the player asks to write to support.
using SupportPresenter = std::function<void(SupportScreen screen, const nlohmann::json& configuration,
                                            std::function<void()> startConversation)>;

// Stands in for the support SDK on this machine: it keeps what it was given,
// shows its screens through the presenter and reports "conversationStart"
// when a conversation begins.
class SimulatedHelpshiftSdk final : public IHelpshiftSdk {
public:
    void Install(const std::string& appId, const std::string& domain, const nlohmann::json& configuration) override;
    void SetHelpshiftEventsListener(std::shared_ptr<IHelpshiftEventsListener> listener) override;
    void Logout() override { ++_logouts; }
    void ShowFAQs(const nlohmann::json& configuration) override;
    void ShowConversation(const nlohmann::json& configuration) override;
    void RegisterPushToken(const std::string& token) override { _pushTokens.push_back(token); }
    void HandlePushNotification(const std::map<std::string, std::string>& data) override { _pushes.push_back(data); }

    void SetPresenter(SupportPresenter presenter) { _presenter = std::move(presenter); }
    // The player wrote their first message.
    void StartConversation();

    bool IsInstalled() const { return _installed; }
    const std::string& AppId() const { return _appId; }
    const std::string& Domain() const { return _domain; }
    const nlohmann::json& InstallConfiguration() const { return _installConfiguration; }
    // The screens asked for, in order, with their configurations.
    const std::vector<std::pair<SupportScreen, nlohmann::json>>& Shown() const { return _shown; }
    int Logouts() const { return _logouts; }
    const std::vector<std::string>& PushTokens() const { return _pushTokens; }
    const std::vector<std::map<std::string, std::string>>& Pushes() const { return _pushes; }

private:
    void Present(SupportScreen screen, const nlohmann::json& configuration);

    bool _installed = false;
    std::string _appId, _domain;
    nlohmann::json _installConfiguration;
    std::shared_ptr<IHelpshiftEventsListener> _listener;
    SupportPresenter _presenter;
    std::vector<std::pair<SupportScreen, nlohmann::json>> _shown;
    int _logouts = 0;
    std::vector<std::string> _pushTokens;
    std::vector<std::map<std::string, std::string>> _pushes;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

// The SDK instance the game gets: none stands for an SDK that gave no instance.
class HelpshiftSdk {
public:
    static std::shared_ptr<IHelpshiftSdk> Instance() { return Current(); }
    // Tests put a missing instance with nullptr and a fresh simulated one back with Reset.
    static void SetInstance(std::shared_ptr<IHelpshiftSdk> sdk) { Current() = std::move(sdk); }
    static void Reset() { Current() = std::make_shared<SimulatedHelpshiftSdk>(); }

private:
    static std::shared_ptr<IHelpshiftSdk>& Current() {
        static std::shared_ptr<IHelpshiftSdk> sdk = std::make_shared<SimulatedHelpshiftSdk>();
        return sdk;
    }
};

}  // namespace platform::support
