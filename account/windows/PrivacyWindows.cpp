/*
 * Builds the privacy preview, the tracking pre-prompt and the consent form in code, wires their
 * buttons, and lets a scripted player click through them. Awake and Init both call Build, which
 * does its work once, so a window can be set up again without making its controls twice. Listeners
 * that need their window hold a handle to it, not a pointer, and do nothing once it is gone. The
 * preview and the pre-prompt report to analytics, while the consent form hands its answer to the
 * callback given to Init.
 */
#include "account/windows/PrivacyWindows.h"

#include "account/support/SystemBrowser.h"
#include "account/windows/AuthenticationButtonsContainer.h"
#include "account/windows/LoginWindows.h"
#include "account/windows/WindowTexts.h"
#include "analytics/client/AnalyticsEvents.h"
#include "analytics/client/GameAnalytics.h"
#include "core/context/Configs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/logging/Log.h"
#include "ui/windows/BuiltInWindowType.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowParts.h"
#include "util/localization/behaviours/LocaleTextDynamic.h"
#include "util/wrappers/ButtonWrapper.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Account::Windows {

namespace Parts = Common::UI::Parts;
using Account::OpenInBrowser;
using Utils::ComponentWrappers::ButtonWrapper;

namespace {

void LogEvent(const Analytics::IAnalyticsEvent& event) { Analytics::GameAnalytics::Instance().LogEvent(event); }

// The card every privacy window shows: a header strip with its title.
engine::GameObject& Card(Common::UI::BaseWindow& window, const std::string& name, const std::string& titleId,
                         engine::Vector2 min, engine::Vector2 max,
                         engine::Handle<QF::Localization::Behaviours::LocaleTextDynamic>* title = nullptr) {
    auto& self = Parts::PrepareWindow(window);
    auto& card = *Parts::Card(self, name + " Card", min, max, PrivacyLook::Card).Object();
    auto& header = *Parts::TitleBar(card, name + " Header", {0, 0.8f}, {1, 1}, PrivacyLook::Header).Object();
    auto text = Texts::Localized(header, name + " Title", {0.05f, 0.05f}, {0.95f, 0.95f}, 110, titleId, {1, 1, 1, 1});
    // Only the pre-prompt asks for this handle, because its view sets the header text again on
    // each Init. The other windows leave title null.
    if (title) *title = text;
    return card;
}

}  // namespace

// ---- privacy preview

void PrivacyPreviewWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void PrivacyPreviewWindow::Build() {
    // A set ContinueButton marks the card as built. Without this test the Init that follows Awake
    // would add a second card.
    if (ContinueButton) return;
    auto& card = Card(*this, "PrivacyPreview", "Windows.PrivacyPreviewWindow.Title", {0.2f, 0.22f}, {0.8f, 0.78f});
    Texts::Localized(card, "PrivacyPreview Description", {0.06f, 0.36f}, {0.94f, 0.78f}, 96,
                     "Windows.PrivacyPreviewWindow.Description");
    // The continue button first: the one that leads on.
    ContinueButton = Texts::LocalizedButton(card, "PrivacyPreview Continue", {0.53f, 0.08f}, {0.92f, 0.3f},
                                            PrivacyLook::Accept, "Windows.PrivacyPreviewWindow.Continue");
    PrivacyButton = Texts::LocalizedButton(card, "PrivacyPreview Privacy", {0.08f, 0.08f}, {0.47f, 0.3f},
                                           PrivacyLook::Secondary, "Windows.PrivacyPreviewWindow.Privacy");
}

void PrivacyPreviewWindow::Init() {
    Build();
    // Only its continue button closes it.
    if (auto* controller = Controller()) controller->SetCanBeHiddenByPlayer(false);
    // The listeners outlive this call, so they capture a handle and look the window up at the
    // click instead of keeping this.
    const auto self = HandleAs<PrivacyPreviewWindow>();
    // Old listeners are removed first, so a window that is set up twice still reacts once to a
    // click.
    if (auto* button = PrivacyButton.Get())
        button->RemoveAllAndAddListener([self] {
            if (auto* window = self.Get()) window->OnPrivacyClick();
        });
    if (auto* button = ContinueButton.Get())
        button->RemoveAllAndAddListener([self] {
            if (auto* window = self.Get()) window->OnContinueClick();
        });
    // Sent from Init and not from Build, so a window opened twice reports two openings.
    LogEvent(Analytics::PrivacyOpened());
}

// The address is read from the current configs at the moment of the click. The preview stays open,
// still waiting for its continue button.
void PrivacyPreviewWindow::OnPrivacyClick() { OpenInBrowser(Context::Configs::Current().PrivacyPolicyUrl); }

void PrivacyPreviewWindow::OnContinueClick() {
    if (auto* controller = Controller()) controller->Hide();
    LogEvent(Analytics::PrivacyConfirmed());
}

// ---- tracking pre-prompt

void AttViewVariant::Init(std::function<void()> closeCallback, const std::string& descriptionTextId,
                          const std::string& headerTextId) {
    // Switches the object back on after Deinit, which AttPreviewWindow::Init calls just before
    // this.
    if (auto* object = Object()) object->SetActive(true);
    const auto self = HandleAs<AttViewVariant>();
    if (auto* button = AcceptButton.Get())
        button->RemoveAllAndAddListener([self, closeCallback = std::move(closeCallback)] {
            if (auto* view = self.Get()) view->OnAcceptClick(closeCallback);
        });
    // Both setters are given text ids, not translated words.
    if (auto* header = AttHeaderText.Get()) header->SetText(headerTextId);
    if (auto* description = AttDescriptionText.Get()) description->SetText(descriptionTextId);
}

void AttViewVariant::Deinit() {
    if (auto* object = Object()) object->SetActive(false);
}

void AttViewVariant::OnAcceptClick(const std::function<void()>& closeCallback) {
    LogEvent(Analytics::AttWindowAcceptEvent());
    // An empty callback is allowed: the click is then logged and the view stays as it is.
    if (closeCallback) closeCallback();
}

void AttPreviewWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void AttPreviewWindow::Build() {
    // View is assigned at the end of Build, so a set handle means that the card, the texts and the
    // button exist.
    if (View) return;
    engine::Handle<QF::Localization::Behaviours::LocaleTextDynamic> header;
    auto& card = Card(*this, "AttPreview", HeaderTextId, {0.25f, 0.25f}, {0.75f, 0.75f}, &header);
    auto& viewObject = Parts::Child(card, "AttPreview View", {0, 0}, {1, 1});
    auto& view = viewObject.AddComponent<AttViewVariant>();
    // This text sits in the card's title strip, outside viewObject. Deinit therefore hides the
    // description and the button but leaves the title.
    view.AttHeaderText = header;
    view.AttDescriptionText = Texts::Localized(viewObject, "AttPreview Description", {0.06f, 0.34f}, {0.94f, 0.76f}, 96,
                                               DescriptionTextId);
    view.AcceptButton = Texts::LocalizedButton(viewObject, "AttPreview Accept", {0.3f, 0.08f}, {0.7f, 0.28f},
                                               PrivacyLook::Accept, "Windows.AttPreviewWindow.Accept");
    View = view.HandleAs<AttViewVariant>();
}

void AttPreviewWindow::Init() {
    Build();
    auto* view = View.Get();
    if (!view) return;
    // Puts the view into its hidden state first, so that its Init starts from the same point on
    // each opening.
    view->Deinit();
    const auto self = HandleAs<AttPreviewWindow>();
    // The view knows nothing of the window: closing reaches it as this callback, which looks up
    // both the window and its controller at the click.
    view->Init(
        [self] {
            if (auto* window = self.Get())
                if (auto* controller = window->Controller()) controller->Hide();
        },
        DescriptionTextId, HeaderTextId);
    LogEvent(Analytics::AttWindowOpenEvent());
}

// ---- consent form

void ConsentFormWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void ConsentFormWindow::Build() {
    if (AcceptAllButton) return;
    auto& card = Card(*this, "ConsentForm", "Windows.ConsentFormWindow.Title", {0.15f, 0.15f}, {0.85f, 0.85f});
    // The handle is kept because Init chooses between two descriptions, and the text set here is
    // just the starting one.
    _description = Texts::Localized(card, "ConsentForm Description", {0.05f, 0.42f}, {0.95f, 0.78f}, 96,
                                    "Windows.ConsentFormWindow.Description");
    // Accepting first: the button the player most likely wants.
    AcceptAllButton = Texts::LocalizedButton(card, "ConsentForm AcceptAll", {0.53f, 0.2f}, {0.93f, 0.36f},
                                             PrivacyLook::Accept, "Windows.ConsentFormWindow.AcceptAll");
    RejectAllButton = Texts::LocalizedButton(card, "ConsentForm RejectAll", {0.07f, 0.2f}, {0.47f, 0.36f},
                                             PrivacyLook::Refuse, "Windows.ConsentFormWindow.RejectAll");
    PrivacyPolicyButton = Texts::LocalizedButton(card, "ConsentForm PrivacyPolicy", {0.3f, 0.04f}, {0.7f, 0.16f},
                                                 PrivacyLook::Secondary, "Windows.ConsentFormWindow.PrivacyPolicy");
}

void ConsentFormWindow::Init(bool existingUser, std::function<void(std::optional<std::string>)> answered) {
    Build();
    // It closes only with an answer.
    if (auto* controller = Controller()) controller->SetCanBeHiddenByPlayer(false);
    _answered = std::move(answered);
    if (auto* description = _description.Get())
        description->SetText(existingUser ? "Windows.ConsentFormWindow.DescriptionExisting"
                                          : "Windows.ConsentFormWindow.Description");
    const auto self = HandleAs<ConsentFormWindow>();
    if (auto* button = AcceptAllButton.Get())
        button->RemoveAllAndAddListener([self] {
            if (auto* window = self.Get()) window->Answer(true);
        });
    if (auto* button = RejectAllButton.Get())
        button->RemoveAllAndAddListener([self] {
            if (auto* window = self.Get()) window->Answer(false);
        });
    // Reading the policy is not an answer: the form stays open and _answered stays in place. The
    // listener uses nothing of the window, so it captures nothing.
    if (auto* button = PrivacyPolicyButton.Get())
        button->RemoveAllAndAddListener([] { OpenInBrowser(Context::Configs::Current().PrivacyPolicyUrl); });
}

void ConsentFormWindow::Answer(bool consent) {
    // The callback is taken out before Hide. If hiding leads to DeInit, that finds _answered empty
    // and cannot send a second answer.
    auto answered = std::exchange(_answered, {});
    if (auto* controller = Controller()) controller->Hide();
    // One character stands for each purpose, so with PurposeCount at 11 consent gives
    // "11111111111" and refusal "00000000000". DeInit sends nullopt instead, which keeps a closed
    // form distinct from a refused one.
    if (answered) answered(std::string(PurposeCount, consent ? '1' : '0'));
}

void ConsentFormWindow::DeInit() {
    // Closed without an answer (the window system hid it): the platform still hears once.
    if (auto answered = std::exchange(_answered, {})) answered(std::nullopt);
}

// ---- the scripted player

namespace {

// Returns true only when a click was made, so the caller can stop there or go on to the next
// window. It works for any window type that has Controller().
template <class Window>
bool ClickWhenShown(Window& window, const engine::Handle<ButtonWrapper>& handle, const char* what) {
    auto* controller = window.Controller();
    auto* wrapper = handle.Get();
    auto* button = wrapper ? wrapper->Button() : nullptr;
    if (!controller || !controller->IsVisible() || !button) return false;
    QF::Utils::Logger::Log::Trace(DarividIvuDov::Behaviour, std::string("AutoPlayer: clicks ") + what);
    // The click goes through the real button, so the listeners set in the window's Init run as
    // they do for a player.
    button->Click();
    return true;
}

}  // namespace

void PrivacyAutoPlayer::Update() {
    // With Interval at 10, nine updates return here and the tenth goes on and starts the count
    // again. An Interval of 1 or less acts on each update.
    if (++_frames < Interval) return;
    _frames = 0;
    auto& world = engine::Engine::Current().GetWorld();
    // At most one click is made per pass, and the preview comes before the form and the form
    // before the login screen. The next window is looked for a full interval later.
    for (auto* preview : world.FindObjectsOfType<PrivacyPreviewWindow>())
        if (ClickWhenShown(*preview, preview->ContinueButton, "the privacy preview's continue button")) return;
    // This also stops the login screen step below, whatever ContinueLoginScreen says.
    if (PreviewOnly) return;
    for (auto* form : world.FindObjectsOfType<ConsentFormWindow>())
        if (ClickWhenShown(*form, form->AcceptAllButton, "the consent form's accept all button")) return;
    if (!ContinueLoginScreen) return;
    for (auto* screen : world.FindObjectsOfType<LoginScreen>())
        if (auto* buttons = screen->AuthenticationButtonsContainer.Get())
            if (ClickWhenShown(*screen, buttons->ContinueButton, "the login screen's continue button")) return;
}

// ---- registration

void PrivacyViewTypes::Register() {
    Common::UI::RegisterBuiltInWindowType<PrivacyPreviewWindow>(PrivacyPreviewWindow::ComponentName);
    Common::UI::RegisterBuiltInWindowType<AttPreviewWindow>(AttPreviewWindow::ComponentName);
    Common::UI::RegisterBuiltInWindowType<ConsentFormWindow>(ConsentFormWindow::ComponentName);
}

}  // namespace Dozered::Account::Windows
