/*
 * Draws a one-offer window in code and books the offer's coins when the player completes it. Awake
 * builds the controls, and Init prepares each showing by resetting the status and wiring both
 * buttons. A tap on the offer's button runs AddCoins, which reads the delay from the input field
 * and hands amount and delay either to the controller, when it uses the fake wrapper, or to the
 * simulated SDK. Handles to the controls are the state these methods share, so Build has to come
 * before the rest.
 */
#include "ads/offerwall/FakeTapjoyWindow.h"

#include <nlohmann/json.hpp>

#include "ads/controller/OfferwallController.h"
#include "ads/offerwall/FakeTapjoyWrapper.h"
#include "core/state/GameState.h"
#include "engine/bundles/AssetReaders.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/async/Waits.h"
#include "engine/ui/Text.h"
#include "foundation/util/NumberParsing.h"
#include "platform/offerwall/TapjoySdk.h"
#include "ui/windows/WindowParts.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Core::Controller::Offerwall {

namespace Parts = ::Dozered::Common::UI::Parts;
using ::Dozered::Utils::ComponentWrappers::ButtonWrapper;

namespace {

constexpr engine::Color Card{0.97f, 0.94f, 0.88f, 1};
constexpr engine::Color Header{0.30f, 0.62f, 0.45f, 1};
constexpr engine::Color Offer{1, 1, 1, 1};
constexpr engine::Color Complete{0.93f, 0.55f, 0.18f, 1};
constexpr engine::Color Close{0.75f, 0.3f, 0.28f, 1};
constexpr engine::Color Field{0.9f, 0.88f, 0.84f, 1};
constexpr engine::Color White{1, 1, 1, 1};
constexpr engine::Color Hint{0.6f, 0.56f, 0.54f, 1};

// Both the handle and the wrapper's inner button may be absent; either case leaves the call
// without effect.
void SetInteractable(const engine::Handle<ButtonWrapper>& button, bool interactable) {
    auto* wrapper = button.Get();
    if (auto* b = wrapper ? wrapper->Button() : nullptr) b->SetInteractable(interactable);
}

// The offer completed on the side of the SDK's service: its currency is on
// the service's balance once the delivery time has passed.
engine::Task<void> CreditService(std::shared_ptr<platform::offerwall::SimulatedTapjoySdk> sdk,
                                 std::chrono::seconds delivery, int32_t amount) {
    // A zero or negative delivery skips the wait and credits at once. The SDK pointer is a
    // by-value parameter, so the coroutine keeps the SDK alive through the delay even when the
    // window is long gone.
    if (delivery.count() > 0) {
        auto wait = engine::Delay(delivery, engine::DelayType::RealTime);
        co_await wait;
    }
    sdk->Credit(amount);
}

}  // namespace

void FakeTapjoyWindow::Register() {
    auto& registry = engine::ComponentRegistry::Instance();
    // A repeated call changes nothing, because the name is registered only if it is not there yet.
    if (registry.Has(ComponentName)) return;
    registry.Register<FakeTapjoyWindow>(ComponentName);
    // The field reader is empty on purpose of the design: all controls come from Build, so there
    // is nothing to read from an asset.
    engine::AssetReaders::Instance().RegisterFields<FakeTapjoyWindow>(
        ComponentName, [](FakeTapjoyWindow&, const nlohmann::json&, engine::AssetReadContext&) {});
}

OfferwallController* FakeTapjoyWindow::Controller() { return Core::State::GameState::TryGet<OfferwallController>(); }

std::chrono::seconds FakeTapjoyWindow::ParseDeliveryDuration(const std::string& text) {
    // A whole number as typed: blanks around it and a leading sign are allowed.
    int32_t seconds = 0;
    // Text that does not parse gives 0. A negative number is passed on as it is: "-5" becomes -5
    // seconds, which both booking paths treat as already due.
    if (!QF::Utils::NumberParsing::TryParseInt32(text, QF::Utils::NumberStyles::Integer, seconds)) return std::chrono::seconds(0);
    return std::chrono::seconds(seconds);
}

void FakeTapjoyWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void FakeTapjoyWindow::Build() {
    // Awake and Init both call this, and a set button handle means the controls exist. Without the
    // check, Init would add a second card over the first.
    if (AddCoinsButton) return;
    auto& self = Parts::PrepareWindow(*this);
    auto& card = *Parts::Card(self, "Offerwall Card", {0.2f, 0.12f}, {0.8f, 0.88f}, Card).Object();
    auto& header = *Parts::TitleBar(card, "Offerwall Header", {0, 0.84f}, {1, 1}, Header).Object();
    Parts::Label(header, "Offerwall Title", {0.05f, 0.1f}, {0.85f, 0.9f}, 90, "Offerwall", White);
    CloseButton = Parts::CloseButton(header, "Offerwall Close", {0.88f, 0.15f}, {0.98f, 0.85f})
                      .HandleAs<ButtonWrapper>();

    auto& offer = *Parts::Panel(card, "Offerwall Offer", {0.05f, 0.36f}, {0.95f, 0.8f}, Offer).Object();
    Parts::Label(offer, "Offer Name", {0.04f, 0.62f}, {0.96f, 0.95f}, 100, "Play three levels of Noodle Cart");
    // The text is derived from OfferAmount, the same constant AddCoins books, so the promised and
    // the booked reward cannot drift apart.
    Parts::Label(offer, "Offer Reward", {0.04f, 0.36f}, {0.6f, 0.6f}, 92,
                 "Reward: " + std::to_string(OfferAmount) + " coins");
    Parts::Label(offer, "Offer Delay Label", {0.02f, 0.06f}, {0.5f, 0.32f}, 92, "Delivery in seconds:");
    auto& box = Parts::Panel(offer, "Offer Delay", {0.5f, 0.06f}, {0.7f, 0.32f}, Field);
    auto& fieldObject = *box.Object();
    auto& field = fieldObject.AddComponent<engine::ui::InputField>();
    field.SetTransition(engine::ui::Selectable::Transition::None);
    auto& text = Parts::Label(fieldObject, "Offer Delay Text", {0.06f, 0.05f}, {0.94f, 0.95f}, 92);
    // Wrapping is off so that a long number stays on one line of the small box.
    text.Label().EditSettings().wordWrap = false;
    // The input field draws through two child labels, one for typed text and one for the hint. The
    // hint "0" matches the delay that unparsable text gives.
    field.TextComponent = text.HandleAs<engine::ui::Text>();
    field.Placeholder =
        Parts::Label(fieldObject, "Offer Delay Placeholder", {0.06f, 0.05f}, {0.94f, 0.95f}, 92, "0", Hint)
            .HandleAs<engine::ui::Text>();
    DeliveryDurationField = field.HandleAs<engine::ui::InputField>();
    AddCoinsButton = Parts::Button(offer, "Offer Complete", {0.73f, 0.06f}, {0.96f, 0.36f}, Complete, "Complete")
                         .HandleAs<ButtonWrapper>();

    StatusText = Parts::Label(card, "Offerwall Status", {0.05f, 0.04f}, {0.95f, 0.32f}, 92).HandleAs<engine::ui::Text>();
}

void FakeTapjoyWindow::SetStatus(const std::string& text) {
    if (auto* status = StatusText.Get()) status->SetText(text);
}

// Runs for a showing of the window, so it also undoes what the last one left behind, such as the
// final status text or a disabled button.
void FakeTapjoyWindow::Init() {
    Build();
    SetStatus("Complete the offer; its coins arrive after the delivery time.");
    SetInteractable(AddCoinsButton, true);
    // The listeners capture a handle, not the raw pointer, so a tap that arrives after the window
    // is destroyed finds null and does nothing.
    const auto self = HandleAs<FakeTapjoyWindow>();
    // Replacing the listeners, not adding to them, keeps one tap equal to one offer however often
    // Init runs.
    if (auto* button = AddCoinsButton.Get())
        button->RemoveAllAndAddListener([self] {
            auto* window = self.Get();
            if (!window) return;
            auto flow = window->AddCoins();
            // A listener cannot await, so a flow that is still pending is detached to finish by
            // itself.
            if (!flow.IsCompleted()) std::move(flow).Forget();
        });
    if (auto* button = CloseButton.Get())
        button->RemoveAllAndAddListener([self] {
            if (auto* window = self.Get()) window->Hide();
        });
}

engine::Task<void> FakeTapjoyWindow::AddCoins() {
    // Disabled before the first wait, so a second tap cannot book the offer again while this one
    // is in progress.
    SetInteractable(AddCoinsButton, false);
    const auto* field = DeliveryDurationField.Get();
    // The delay is read before any suspension, while the window is known to exist.
    const auto duration = ParseDeliveryDuration(field ? field->GetText() : std::string());
    const auto self = HandleAs<FakeTapjoyWindow>();
    auto* controller = Controller();
    // The wrapper's type decides who keeps the account: the fake wrapper stores it itself,
    // otherwise the simulated SDK does.
    if (controller && dynamic_cast<FakeTapjoyWrapper*>(&controller->Wrapper())) {
        auto add = controller->AddFakeCurrencyBalance(duration, OfferAmount);
        co_await add;
    } else if (auto sdk = std::dynamic_pointer_cast<platform::offerwall::SimulatedTapjoySdk>(
                   platform::offerwall::TapjoySdk::Shared())) {
        // Shown by the simulated SDK: the service books the offer.
        auto credit = CreditService(std::move(sdk), duration, OfferAmount);
        // The credit is detached, not awaited: with a delay of 60 the button would otherwise stay
        // disabled for a minute.
        if (!credit.IsCompleted()) std::move(credit).Forget();
    }
    // The window may have been destroyed during the wait above, so it is looked up again and
    // members are reached only through this pointer.
    auto* window = self.Get();
    if (!window) co_return;
    SetInteractable(window->AddCoinsButton, true);
    // With "10" typed this reads "Offer completed: 25 coins arrive in 10 s."
    window->SetStatus("Offer completed: " + std::to_string(OfferAmount) + " coins arrive in " +
                      std::to_string(duration.count()) + " s.");
}

}  // namespace Dozered::Core::Controller::Offerwall
