#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "core/state/BaseStateController.h"
#include "platform/support/HelpshiftSdk.h"

namespace Dozered::Core::Controller {

// A problem of the customer-support integration.
class HelpshiftException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class HelpshiftController;

// The SDK's events: a started conversation turns the state upload on.
class HelpshiftEventsListener final : public platform::support::IHelpshiftEventsListener {
public:
    explicit HelpshiftEventsListener(HelpshiftController* owner) : _owner(owner) {}
    void HandleHelpshiftEvent(const std::string& eventName, const nlohmann::json& eventData) override;
    void AuthenticationFailedForUser(const std::string&) override {}
    void Forget() { _owner = nullptr; }

private:
    HelpshiftController* _owner;
};

// Key "helpshift". Customer support: the help centre and conversations with
// the fields that describe the player, on phones through the support SDK,
// elsewhere the help centre's web page.
class HelpshiftController
    : public Core::State::BaseStateController<Core::Controller::State::BaseState, Core::Controller::State::BaseState> {
public:
    static constexpr const char* HelpshiftDesktopUrl = "https://support.hearthmere.example/hc/en";
    // The product's title in the support desk's app list.
    static constexpr const char* AppsListTitle = "Hearthmere";

    explicit HelpshiftController(Core::State::GameState& owner);
    ~HelpshiftController() override;

    static bool IsAvailable();
    bool IsActive() const;

    void PostLoad() override;
    void Reset() override;

    void ShowFaq();
    void ShowDefaultConversation();
    void ShowReviewConversation();
    void RegisterPushToken(const std::string& token);
    void HandlePushNotification(const std::map<std::string, std::string>& data);

    // The custom issue fields as the support desk takes them, filled now.
    static nlohmann::json CreateConfig();
    void TryEnableStateUpload();

private:
    void InitHelpshift();
    void ShowConversation(nlohmann::json configuration);

    std::shared_ptr<platform::support::IHelpshiftSdk> _helpshift;
    std::shared_ptr<HelpshiftEventsListener> _eventsListener;
};

}  // namespace Dozered::Core::Controller
