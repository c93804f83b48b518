/*
 * Builds a two-page support screen in code and switches between a question page and a conversation
 * page. Build makes the widgets once and keeps handles to the two page roots and the two buttons;
 * Init then stores the caller's callback, wires the buttons and picks the page. Both pages cover
 * the same area of the card, so ShowConversation toggles them as opposites. The start callback is
 * spent on its first use, whether that comes from the button or from Init itself.
 */
#include "account/windows/SupportWindow.h"

#include "account/windows/WindowTexts.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/windows/BuiltInWindowType.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowParts.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Account::Windows {

namespace Parts = Common::UI::Parts;

namespace {
constexpr engine::Color CardColor{0.99f, 0.95f, 0.88f, 1};
constexpr engine::Color Header{0.36f, 0.55f, 0.82f, 1};
constexpr engine::Color Bubble{0.86f, 0.92f, 0.98f, 1};
constexpr engine::Color Contact{0.30f, 0.72f, 0.30f, 1};
constexpr engine::Color Close{0.55f, 0.50f, 0.62f, 1};
}  // namespace

void SupportWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void SupportWindow::Build() {
    // CloseButton is the last widget Build assigns, so a set handle means the whole tree exists.
    // Awake and Init both call Build, and this check lets either come first without doubling the
    // widgets.
    if (CloseButton) return;
    auto& self = Parts::PrepareWindow(*this);
    auto& card = *Parts::Card(self, "Support Card", {0.18f, 0.12f}, {0.82f, 0.88f}, CardColor).Object();
    auto& header = *Parts::TitleBar(card, "Support Header", {0, 0.86f}, {1, 1}, Header).Object();
    Texts::Localized(header, "Support Title", {0.05f, 0.05f}, {0.95f, 0.95f}, 110, "Windows.SupportWindow.Title",
                     {1, 1, 1, 1});
    auto& faq = Parts::Child(card, "Support Faq", {0, 0.2f}, {1, 0.85f});
    Texts::Localized(faq, "Support Faq Text", {0.06f, 0.3f}, {0.94f, 0.98f}, 96, "Windows.SupportWindow.Faq");
    ContactButton = Texts::LocalizedButton(faq, "Support Contact", {0.25f, 0.04f}, {0.75f, 0.24f}, Contact,
                                           "Windows.SupportWindow.Contact");
    FaqRoot = faq.GetHandle();
    auto& conversation = Parts::Child(card, "Support Conversation", {0, 0.2f}, {1, 0.85f});
    auto& bubble = *Parts::Panel(conversation, "Support Bubble", {0.08f, 0.45f}, {0.92f, 0.92f}, Bubble).Object();
    Texts::Localized(bubble, "Support Bubble Text", {0.05f, 0.05f}, {0.95f, 0.95f}, 96,
                     "Windows.SupportWindow.Conversation");
    ConversationRoot = conversation.GetHandle();
    // The questions first; the conversation follows the contact button.
    conversation.SetActive(false);
    CloseButton = Texts::LocalizedButton(card, "Support Close", {0.3f, 0.04f}, {0.7f, 0.16f}, Close,
                                         "Windows.SupportWindow.Close");
}

void SupportWindow::Init(bool conversation, std::function<void()> startConversation) {
    Build();
    // Stored before the page is chosen, because an Init with conversation = true ends in
    // OnContactClick, which takes the callback at once.
    _startConversation = std::move(startConversation);
    // The listeners hold a handle rather than `this`, so a click that arrives after the window is
    // gone finds nothing and does nothing.
    const auto self = HandleAs<SupportWindow>();
    if (auto* button = ContactButton.Get())
        button->RemoveAllAndAddListener([self] {
            if (auto* window = self.Get()) window->OnContactClick();
        });
    if (auto* button = CloseButton.Get())
        button->RemoveAllAndAddListener([self] {
            if (auto* window = self.Get())
                if (auto* controller = window->Controller()) controller->Hide();
        });
    ShowConversation(conversation);
    // A conversation screen is the conversation itself: it has begun.
    if (conversation) OnContactClick();
}

// Drops the callback with whatever it captured; a later click still switches the page but starts
// nothing.
void SupportWindow::DeInit() { _startConversation = {}; }

void SupportWindow::OnContactClick() {
    ShowConversation(true);
    // Moved out of the field before it runs, so a second click, or one made from within the
    // callback, finds it empty and cannot start the conversation twice.
    if (auto start = std::exchange(_startConversation, {})) start();
}

void SupportWindow::ShowConversation(bool conversation) {
    if (auto* faq = FaqRoot.Get()) faq->SetActive(!conversation);
    if (auto* talk = ConversationRoot.Get()) talk->SetActive(conversation);
}

// Reads the state from the page object itself, so there is no separate flag to keep in step; an
// unbuilt window answers false.
bool SupportWindow::ShowsConversation() const {
    auto* talk = ConversationRoot.Get();
    return talk && talk->ActiveSelf();
}

void SupportWindow::Register() { Common::UI::RegisterBuiltInWindowType<SupportWindow>(ComponentName); }

}  // namespace Dozered::Account::Windows
