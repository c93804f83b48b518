/*
 * Shows a dialog for a lost connection or a missing ad, with either a retry or a close button.
 * Setup fills the texts and picks the button from the features config. A retry click closes the
 * window at once when there is a connection; otherwise it shows the loading panel and starts a
 * coroutine that waits for a connection or a time limit. The window and the coroutine share the
 * _retrying flag, which allows one wait at a time and tells the coroutine when the window was
 * destroyed.
 */
#include "economy/ui/dialogs/NoInternetConnectionWindow.h"

#include <chrono>
#include <vector>

#include "config/controller/DefsController.h"
#include "config/model/FeaturesConfig.h"
#include "core/common/InternetWatcher.h"
#include "core/state/GameState.h"
#include "economy/ui/dialogs/NoticeDialogLook.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/async/WhenAny.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowParts.h"
#include "util/localization/LocalizationSystem.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Economy::Dialogs {

namespace {

// Without a game state or a features config this is false, so the window then gets the close
// button and can be closed by the player.
bool PlayOnlyWithInternet() {
    auto* state = Core::State::GameState::Instance();
    const auto features = state ? state->Require<Core::Controller::DefsController>().FeaturesInfo() : nullptr;
    return features && features->PlayOnlyWithInternet;
}

void ShowButton(const engine::Handle<Utils::ComponentWrappers::ButtonWrapper>& button, bool active) {
    if (auto* wrapper = button.Get()) wrapper->Object()->SetActive(active);
}

engine::Task<void> IndicatorTime() {
    co_await engine::Delay(std::chrono::duration<double>(NoInternetConnectionWindow::LoadingRootDuration),
                           engine::DelayType::RealTime);
}

engine::Task<void> Connection() {
    co_await engine::WaitUntil([] { return Common::InternetWatcher::IsInternetAvailable(); });
}

// Waits for a connection for at most the indicator's time, in engine frame
// time (the game's own pause does not stop it), then closes on a connection.
engine::Task<void> WaitForConnection(engine::Handle<NoInternetConnectionWindow> window, std::shared_ptr<bool> retrying) {
    std::vector<engine::Task<void>> waits;
    waits.push_back(IndicatorTime());
    waits.push_back(Connection());
    // Whichever wait ends first resumes the flow: a connection after 2 seconds resumes it then,
    // while with no connection it resumes after the 5 seconds of LoadingRootDuration.
    auto first = engine::WhenAny(std::move(waits));
    co_await first;
    // A window destroyed meanwhile has dropped its retry.
    if (!*retrying) co_return;
    *retrying = false;
    auto* self = window.Get();
    if (!self) co_return;
    if (auto* loading = self->LoadingRoot.Get()) loading->SetActive(false);
    // Asked again because the wait may have ended on time alone. Without a connection the window
    // stays open, and the cleared flag allows another retry.
    if (Common::InternetWatcher::IsInternetAvailable()) self->Hide();
}

}  // namespace

void NoInternetConnectionWindow::Awake() {
    BaseWindow::Awake();
    // Its own flag, never one shared with the template it was copied from.
    _retrying = std::make_shared<bool>(false);
    Build();
}

// Clearing the flag makes a pending WaitForConnection return before it touches the window. The
// coroutine has its own pointer to the flag, so it can still read it after the window is gone.
void NoInternetConnectionWindow::OnDestroy() {
    _hideAction = nullptr;
    *_retrying = false;
    BaseWindow::OnDestroy();
}

void NoInternetConnectionWindow::Build() {
    // Awake and Setup both call this; a filled title handle means the card already exists.
    if (TitleText) return;
    auto& card = NoticeDialogLook::BuildCard(*this, "NoInternet", NoticeDialogLook::Neutral);
    // The title twice: a shadow a little below, and the face over it.
    TitleTextBackground = Common::UI::Parts::Label(card, "NoInternet TitleShadow", {0.045f, 0.79f}, {0.965f, 0.97f}, 120,
                                                   {}, {0.2f, 0.2f, 0.25f, 0.6f})
                              .HandleAs<engine::ui::Text>();
    TitleText = NoticeDialogLook::Title(card, "NoInternet");
    DescText = NoticeDialogLook::Description(card, "NoInternet");
    RetryButton = NoticeDialogLook::Button(card, "NoInternet Retry", 0, 1, NoticeDialogLook::Confirm, "Retry");
    // Has the same placement arguments as the retry button, which works because Setup shows
    // exactly one of the two.
    CloseButton = NoticeDialogLook::Button(card, "NoInternet Close", 0, 1, NoticeDialogLook::Neutral, "OK");
    NoticeDialogLook::UseAsCloseButton(*this, CloseButton);
    auto& loading = Common::UI::Parts::Panel(card, "NoInternet Loading", {0.3f, 0.3f}, {0.7f, 0.7f}, {0.1f, 0.1f, 0.1f, 0.8f});
    Common::UI::Parts::Label(*loading.Object(), "NoInternet Loading Text", {0, 0}, {1, 1}, 90, "...", {1, 1, 1, 1});
    LoadingRoot = loading.Object()->GetHandle();
    loading.Object()->SetActive(false);
}

void NoInternetConnectionWindow::Setup(std::function<void()> hideAction, bool useNoAdLocalization,
                                       const std::string& errorDetails) {
    Build();
    _hideAction = std::move(hideAction);
    auto* controller = Controller();
    // The callback owns a copy of the action, so clearing _hideAction in OnDestroy does not cancel
    // it.
    if (controller && _hideAction) controller->Hidden().Then([action = _hideAction] { action(); });
    const auto self = HandleAs<NoInternetConnectionWindow>();
    // Replacing the listeners instead of adding one keeps a repeated Setup from running the retry
    // handler twice per click.
    if (auto* retry = RetryButton.Get()) retry->RemoveAllAndAddListener([self] {
        if (auto* window = self.Get()) window->OnRetryButtonClicked();
    });

    const std::string title = NoticeDialogLook::Translate(useNoAdLocalization ? NoAdTitleId : NetworkUnavailableTitleId);
    if (auto* text = TitleTextBackground.Get()) text->SetText(title);
    if (auto* text = TitleText.Get()) text->SetText(title);
    std::string description;
    if (useNoAdLocalization) {
        // The ad system's reason goes in brackets into the text's place for it.
        // Without a reason that place is filled with nothing, so the text never
        // shows its bare marker.
        auto& localization = QF::Localization::LocalizationSystem::Instance();
        // The reason "timeout" becomes "(timeout)". If the text cannot be translated, the bare id
        // is shown with a space and "(timeout)" after it, or alone when there is no reason.
        const std::string details = errorDetails.empty() ? std::string() : "(" + errorDetails + ")";
        description = localization.CanTranslate(NoAdDescriptionId)
                          ? localization.TranslateFormat(NoAdDescriptionId, {QF::Utils::FormatArg(details)})
                          : std::string(NoAdDescriptionId) + (details.empty() ? "" : " " + details);
    } else {
        description = NoticeDialogLook::Translate(NetworkUnavailableDescriptionId);
    }
    if (auto* text = DescText.Get()) text->SetText(description);

    const bool onlineOnly = PlayOnlyWithInternet();
    ShowButton(RetryButton, onlineOnly);
    ShowButton(CloseButton, !onlineOnly);
    if (controller) {
        // Both settings must agree with the hidden close button, or the player could still leave
        // the window in play-only-online mode.
        controller->BackgroundHide = !onlineOnly;
        controller->SetCanBeHiddenByPlayer(!onlineOnly);
    }
}

void NoInternetConnectionWindow::OnRetryButtonClicked() {
    if (Common::InternetWatcher::IsInternetAvailable()) {
        Hide();
        return;
    }
    // A click during a running wait is ignored, so no second coroutine starts on the same flag and
    // panel.
    if (*_retrying) return;
    *_retrying = true;
    if (auto* loading = LoadingRoot.Get()) loading->SetActive(true);
    auto flow = WaitForConnection(HandleAs<NoInternetConnectionWindow>(), _retrying);
    // The task may have finished within the call; if not, Forget lets it run on after this local
    // handle to it ends.
    if (!flow.IsCompleted()) std::move(flow).Forget();
}

}  // namespace Dozered::Economy::Dialogs
