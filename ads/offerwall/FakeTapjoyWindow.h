#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Handle.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowSetUps.h"

namespace engine::ui {
class InputField;
class Text;
}  // namespace engine::ui

namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}

namespace Dozered::Core::Controller::Offerwall {

class OfferwallController;

// The simulated offerwall's window: one offer whose coins arrive the number of
// seconds in the delivery field after the player completed it.
class FakeTapjoyWindow : public ::Dozered::Common::UI::BaseWindow, public ::Dozered::Common::UI::IPlainInitWindow {
public:
    static constexpr const char* ComponentName = "FakeTapjoyWindow";
    static constexpr int32_t OfferAmount = 25;
    // The window type draws itself; the program registers it once.
    static void Register();

    engine::Handle<::Dozered::Utils::ComponentWrappers::ButtonWrapper> AddCoinsButton;
    engine::Handle<engine::ui::InputField> DeliveryDurationField;
    engine::Handle<::Dozered::Utils::ComponentWrappers::ButtonWrapper> CloseButton;
    engine::Handle<engine::ui::Text> StatusText;

    static OfferwallController* Controller();
    // The field's whole text as seconds; zero for anything that is no number.
    static std::chrono::seconds ParseDeliveryDuration(const std::string& text);

    std::string WindowTypeName() const override { return ComponentName; }
    void Init() override;
    void DeInit() override {}
    engine::Task<void> AddCoins();

protected:
    void Awake() override;

private:
    void Build();
    void SetStatus(const std::string& text);
};

}  // namespace Dozered::Core::Controller::Offerwall
