/*
 * Builds the small notice windows in code and wires their buttons. Each window creates its card
 * once, from Awake or from the first Setup or Init, whichever comes first, while listeners are
 * attached when the window is set up for a showing. What a button does outside its window goes
 * through the NoticeDialogServices hooks, looked up when they are needed. Work that must wait for
 * closing hangs on the controller's Hidden result, so it does not depend on which button closed
 * the window.
 */
#include "economy/ui/dialogs/NoticeWindows.h"

#include <chrono>

#include "analytics/client/AnalyticsEvents.h"
#include "analytics/client/GameAnalytics.h"
#include "core/context/HearthmereContext.h"
#include "core/controller/VersionController.h"
#include "core/state/GameState.h"
#include "economy/ui/dialogs/NoticeDialogLook.h"
#include "economy/ui/dialogs/NoticeDialogServices.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Image.h"
#include "foundation/util/EnumDescription.h"
#include "ui/common/art/UiArt.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowParts.h"
#include "util/localization/LocalizationSystem.h"
#include "ui/windows/WindowController.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Economy::Dialogs {

namespace {

// Does nothing without a controller or with an empty action, so callers may pass an optional
// callback unchecked.
void RunOnHidden(Common::UI::BaseWindow& window, std::function<void()> action) {
    auto* controller = window.Controller();
    if (controller && action) controller->Hidden().Then(std::move(action));
}

template <typename Window>
void Bind(const ButtonHandle& button, Window& window, void (Window::*onClick)()) {
    // The listener holds a handle instead of a reference, so a click that arrives after the window
    // is gone does nothing. Replacing the old listeners keeps a second Init from making one click
    // act twice.
    const auto self = window.template HandleAs<Window>();
    if (auto* wrapper = button.Get()) wrapper->RemoveAllAndAddListener([self, onClick] {
        if (auto* target = self.Get()) (target->*onClick)();
    });
}

void Unbind(const ButtonHandle& button) {
    if (auto* wrapper = button.Get()) wrapper->RemoveAllListeners();
}

void Texts(engine::GameObject& card, const std::string& name, const std::string& title, const std::string& description) {
    if (auto* text = NoticeDialogLook::Title(card, name).Get()) text->SetText(title);
    if (auto* text = NoticeDialogLook::Description(card, name).Get()) text->SetText(description);
}

}  // namespace

// ---- no disk space ------------------------------------------------------------

void NoDiskSpaceErrorWindow::Awake() {
    BaseWindow::Awake();
    // Guards against a second card if Awake runs again.
    if (_built) return;
    _built = true;
    auto& card = NoticeDialogLook::BuildCard(*this, "NoDiskSpace", NoticeDialogLook::Alarm);
    Texts(card, "NoDiskSpace", "Not enough space",
          "The game needs more free space on this device. Free some space and try again.");
    NoticeDialogLook::UseAsCloseButton(
        *this, NoticeDialogLook::Button(card, "NoDiskSpace Ok", 0, 1, NoticeDialogLook::Confirm, "OK"));
    if (auto* controller = Controller()) controller->SetCanBeHiddenByPlayer(true);
}

void NoDiskSpaceErrorWindow::OnDestroy() {
    _hideAction = nullptr;
    BaseWindow::OnDestroy();
}

void NoDiskSpaceErrorWindow::Setup(std::function<void()> hideAction) {
    // RunOnHidden takes its parameter by value, so the action waiting on the controller is a
    // separate copy from this member.
    _hideAction = std::move(hideAction);
    RunOnHidden(*this, _hideAction);
}

// ---- force update ---------------------------------------------------------------

void ForceUpdateWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void ForceUpdateWindow::Build() {
    // A set InstallButton marks the card as built. Awake and Setup both call Build, so Setup finds
    // its buttons whichever of them runs first.
    if (InstallButton) return;
    auto& card = NoticeDialogLook::BuildCard(*this, "ForceUpdate", NoticeDialogLook::Confirm);
    Texts(card, "ForceUpdate", "Update available", "A new version of the game is waiting in the store.");
    // Slot 1 of 2 is the right half; the dismiss button takes slot 0 on the left.
    InstallButton = NoticeDialogLook::Button(card, "ForceUpdate Install", 1, 2, NoticeDialogLook::Confirm, "Update");
    const auto dismiss = NoticeDialogLook::Button(card, "ForceUpdate Dismiss", 0, 2, NoticeDialogLook::Neutral, "Later");
    NoticeDialogLook::UseAsCloseButton(*this, dismiss);
    if (auto* button = dismiss.Get()) {
        DismissButton = button->Object()->GetHandle();
        // Hidden until Setup knows whether the update may be skipped.
        button->Object()->SetActive(false);
    }
    // The ribbon sits over the card's top left corner; its size is its picture's.
    auto& badge = Common::UI::Parts::Child(card, "ForceUpdate NewBadge", {0.1f, 0.97f}, {0.1f, 0.97f});
    badge.SetLayer(card.Layer());
    auto& image = badge.AddComponent<engine::ui::Image>();
    // Keeps the ribbon from catching touches meant for what lies beneath it.
    image.SetRaycastTarget(false);
    auto& sprite = badge.AddComponent<LocaleBasedSprite>();
    sprite.Image = image.HandleAs<engine::ui::Image>();
    NewBadge = sprite.HandleAs<LocaleBasedSprite>();
    badge.SetActive(false);
}

void ForceUpdateWindow::DressNewBadge() {
    auto* badge = NewBadge.Get();
    if (!badge) return;
    std::vector<LocaleBasedSprite::Pair> pairs;
    // Only pictures that are found make a pair, and they keep the table's order. If the English
    // one is missing, the German pair comes first.
    for (const auto& [language, picture] : NewBadgePictures)
        if (auto found = Common::UI::UiArt::Find(picture)) pairs.push_back({language, std::move(found)});
    // Without its pictures (the shared pictures still loading) the card shows no ribbon.
    badge->Object()->SetActive(!pairs.empty());
    // Leaves the badge's earlier sprites untouched when nothing was found.
    if (pairs.empty()) return;
    badge->Sprites = std::move(pairs);
    badge->UpdateSprite(QF::Localization::LocalizationSystem::Instance().CurrentLocale());
}

void ForceUpdateWindow::Setup(const std::string& storeLink, Common::ForceUpdateReason forceUpdateReason,
                              std::function<void()> onClose) {
    Build();
    // Attached before Show at the end, so the callback is in place by the time the window can
    // close.
    RunOnHidden(*this, std::move(onClose));
    // NewerVersionRecommended is the one reason that allows skipping. For any other reason the
    // dismiss button, hiding by the player and BackgroundHide are all switched off together.
    const bool skippable = forceUpdateReason == Common::ForceUpdateReason::NewerVersionRecommended;
    if (auto* dismiss = DismissButton.Get()) dismiss->SetActive(skippable);
    DressNewBadge();
    // Only a recommended update may be put off.
    if (auto* controller = Controller()) {
        controller->SetCanBeHiddenByPlayer(skippable);
        controller->BackgroundHide = skippable;
    }
    // The link is copied into the listener because the reference ends with Setup. OpenUrl is read
    // at click time, so a hook installed later is the one used. The click does not hide the
    // window.
    if (auto* install = InstallButton.Get()) install->RemoveAllAndAddListener([storeLink] {
        if (const auto& open = NoticeDialogServices::Current().OpenUrl) open(storeLink);
    });
    auto* state = Core::State::GameState::Instance();
    // Without a game state the event is still logged, with an empty version.
    const std::string version = state ? state->Require<Core::Controller::VersionController>().Version() : std::string();
    ::Dozered::Analytics::GameAnalytics::Instance().LogEvent(
        Analytics::ForceUpdateWindowShown(version, std::string(QF::Utils::Enums::MemberName(forceUpdateReason))));
    // Shown last, once the buttons, ribbon and hiding rules fit the reason.
    if (auto* controller = Controller()) controller->Show();
}

// ---- exit confirmation ---------------------------------------------------------

void ExitConfirmationWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void ExitConfirmationWindow::Build() {
    // ConfirmButton doubles as the built mark, since it is set in the same pass as the card.
    if (ConfirmButton) return;
    auto& card = NoticeDialogLook::BuildCard(*this, "ExitConfirmation", NoticeDialogLook::Neutral);
    Texts(card, "ExitConfirmation", "Leave the game?", "Your progress is saved. Come back soon!");
    CancelButton = NoticeDialogLook::Button(card, "ExitConfirmation Stay", 0, 2, NoticeDialogLook::Confirm, "Stay");
    ConfirmButton = NoticeDialogLook::Button(card, "ExitConfirmation Quit", 1, 2, NoticeDialogLook::Alarm, "Quit");
    // The controller handles closing through the Stay button, which is why Init binds only
    // ConfirmButton.
    NoticeDialogLook::UseAsCloseButton(*this, CancelButton);
    if (auto* controller = Controller()) controller->SetCanBeHiddenByPlayer(true);
}

void ExitConfirmationWindow::Init() {
    Build();
    // The quit hook runs before the window is touched again, so the handle is checked afterwards
    // in case the window no longer exists.
    const auto self = HandleAs<ExitConfirmationWindow>();
    if (auto* confirm = ConfirmButton.Get()) confirm->RemoveAllAndAddListener([self] {
        if (const auto& quit = NoticeDialogServices::Current().QuitApplication) quit();
        if (auto* window = self.Get()) window->Hide();
    });
}

void ExitConfirmationWindow::DeInit() { Unbind(ConfirmButton); }

// ---- notification request ------------------------------------------------------

void CustomPushRequestWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void CustomPushRequestWindow::Build() {
    if (YesButton) return;
    auto& card = NoticeDialogLook::BuildCard(*this, "PushRequest", NoticeDialogLook::Confirm);
    Texts(card, "PushRequest", "Stay in the loop",
          "Allow notifications and we will tell you when your lives are full and events begin.");
    LaterButton = NoticeDialogLook::Button(card, "PushRequest Later", 0, 2, NoticeDialogLook::Neutral, "Later");
    YesButton = NoticeDialogLook::Button(card, "PushRequest Yes", 1, 2, NoticeDialogLook::Confirm, "Yes");
    if (auto* controller = Controller()) controller->SetCanBeHiddenByPlayer(true);
}

void CustomPushRequestWindow::Init() {
    Build();
    // The window can be initialised again after an earlier "Yes", which left this flag true;
    // without the reset, the next refusal would not be counted.
    _isSkipRequestRegistration = false;
    Bind(LaterButton, *this, &CustomPushRequestWindow::HideAndResetWindow);
    Bind(YesButton, *this, &CustomPushRequestWindow::OnYesButtonClicked);
    const auto self = HandleAs<CustomPushRequestWindow>();
    // Runs however the window gets closed, so OnCloseActions also covers a close that used neither
    // button.
    RunOnHidden(*this, [self] {
        if (auto* window = self.Get()) window->OnCloseActions();
    });
}

void CustomPushRequestWindow::DeInit() {
    Unbind(LaterButton);
    Unbind(YesButton);
}

// Shared by both buttons: "Later" calls it directly and "Yes" through OnYesButtonClicked, so
// either answer restarts the last-shown time.
void CustomPushRequestWindow::HideAndResetWindow() {
    Hide();
    if (const auto& reset = NoticeDialogServices::Current().ResetPushNotificationsRequestLastShownTime) reset();
}

namespace {
// Uses no member of the window, so it can finish after the window is destroyed. The delay counts
// real time and so still passes while game time is slowed or stopped.
engine::Task<void> EnableNotificationsSoon() {
    co_await engine::Delay(std::chrono::duration<double>(CustomPushRequestWindow::EnableDelaySeconds),
                           engine::DelayType::RealTime);
    if (const auto& enable = NoticeDialogServices::Current().SetNotificationsState) enable(true);
}
}  // namespace

void CustomPushRequestWindow::OnYesButtonClicked() {
    // Has to be set before the window hides, because OnCloseActions reads it from the hidden
    // callback.
    _isSkipRequestRegistration = true;
    HideAndResetWindow();
    auto flow = EnableNotificationsSoon();
    // A task still waiting out its delay is detached so that it can finish without an owner; a
    // completed one needs nothing more.
    if (!flow.IsCompleted()) std::move(flow).Forget();
}

engine::Task<void> CustomPushNotificationRequestFlow::ShowCustomPushRequestWindow() {
    const auto& allowed = NoticeDialogServices::Current().CanShowCustomPushNotificationsRequest;
    // An empty hook counts as a refusal, so no window appears until the notifications side has
    // installed its rule.
    if (!allowed || !allowed()) co_return;
    auto window = Common::UI::CommonWindowsHelper::ShowCustomPushRequestWindow();
    co_await window;
    auto pause = engine::Delay(std::chrono::milliseconds(500), engine::DelayType::GameTime);
    co_await pause;
}

void CustomPushRequestWindow::OnCloseActions() {
    // After "Yes" neither the count nor the analytics event follows; "Later" or any other close
    // triggers both, as far as the hooks are installed.
    if (_isSkipRequestRegistration) return;
    const auto& services = NoticeDialogServices::Current();
    if (services.RegisterPushNotificationRequest) services.RegisterPushNotificationRequest();
    if (services.ReportToAnalytics) services.ReportToAnalytics();
}

}  // namespace Dozered::Economy::Dialogs
