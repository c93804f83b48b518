/*
 * Keeps what the game hands to the support SDK in memory and routes both kinds of screen request
 * through one path: record it, then hand it to the presenter, whose callback leads back to the
 * listener.
 */
#include "platform/support/HelpshiftSdk.h"

namespace platform::support {

void SimulatedHelpshiftSdk::Install(const std::string& appId, const std::string& domain,
                                    const nlohmann::json& configuration) {
    _installed = true;
    _appId = appId;
    _domain = domain;
    _installConfiguration = configuration;
}

void SimulatedHelpshiftSdk::SetHelpshiftEventsListener(std::shared_ptr<IHelpshiftEventsListener> listener) {
    _listener = std::move(listener);
}

void SimulatedHelpshiftSdk::ShowFAQs(const nlohmann::json& configuration) { Present(SupportScreen::Faq, configuration); }

void SimulatedHelpshiftSdk::ShowConversation(const nlohmann::json& configuration) {
    Present(SupportScreen::Conversation, configuration);
}

void SimulatedHelpshiftSdk::Present(SupportScreen screen, const nlohmann::json& configuration) {
    // Recorded before the presenter check, so a request made without a presenter still appears in
    // Shown.
    _shown.emplace_back(screen, configuration);
    if (!_presenter) return;
    // The presenter may keep this callback longer than the SDK lives; the weak pointer expires
    // with the SDK, and a late call then does nothing.
    _presenter(screen, configuration, [this, alive = std::weak_ptr<int>(_alive)] {
        if (!alive.expired()) StartConversation();
    });
}

void SimulatedHelpshiftSdk::StartConversation() {
    if (_listener) _listener->HandleHelpshiftEvent("conversationStart", nlohmann::json::object());
}

}  // namespace platform::support
