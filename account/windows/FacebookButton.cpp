/*
 * Draws a button that opens the game's Facebook page and grants a reward for the first visit.
 * Build creates the parts, and Setup must follow to wire the click and show the current state. The
 * visited flag in SettingsWindowController decides what is shown and whether a click still earns
 * the reward. When the app gains or loses focus, a delayed step asks that controller to show the
 * reward.
 */
#include "account/windows/FacebookButton.h"

#include <chrono>

#include "account/support/SystemBrowser.h"
#include "account/windows/SettingsWindowController.h"
#include "account/windows/WindowTexts.h"
#include "analytics/client/AnalyticsEvents.h"
#include "analytics/client/GameAnalytics.h"
#include "config/controller/DefsController.h"
#include "config/model/WindowsConfig.h"
#include "core/common/InternetWatcher.h"
#include "core/context/Configs.h"
#include "core/state/GameState.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowParts.h"
#include "util/localization/behaviours/LocaleTextDynamic.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Account::Windows {

namespace Parts = Common::UI::Parts;
using Core::Controller::SettingsWindowController;
using Core::State::GameState;

namespace {

void ShowFacebookPart(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

// Without a settings controller the page counts as not visited, so the reward block stays visible.
bool Visited() {
    auto* settings = GameState::TryGet<SettingsWindowController>();
    return settings && settings->IsFacebookPageVisited();
}

// Falls back to 0 when the controller or its window info is missing; the label then reads +0.
int32_t Award() {
    auto* defs = GameState::TryGet<Core::Controller::DefsController>();
    const auto info = defs ? defs->SettingsWindowInfo() : nullptr;
    return info ? info->FacebookAward : 0;
}

}  // namespace

// Creates the object under the parent and stores handles to its parts. It wires no click and reads
// no state, which is left to Setup.
FacebookButton& FacebookButton::Build(engine::GameObject& parent, engine::Vector2 min, engine::Vector2 max) {
    auto& root = Parts::Child(parent, "Facebook Button", min, max);
    auto& button = root.AddComponent<FacebookButton>();
    button.Button = Texts::LocalizedButton(root, "Facebook Page", {0, 0}, {1, 1}, {0.23f, 0.35f, 0.60f, 1},
                                           FacebookRewardNotCollectedTextId);
    button.ButtonText = Texts::CaptionOf(button.Button);
    // The caption keeps to the left of the reward block.
    if (auto* caption = button.ButtonText.Get())
        if (auto* rect = caption->Object()->GetComponent<engine::RectTransform>()) {
            // The caption ends at 0.76 of the width and the reward block starts at 0.78, so a long
            // text does not run under the amount.
            rect->SetAnchorMin({0.03f, 0.1f});
            rect->SetAnchorMax({0.76f, 0.9f});
        }
    auto& block = *Parts::Panel(root, "Facebook Reward", {0.78f, 0.1f}, {0.97f, 0.9f}, {0.98f, 0.76f, 0.10f, 1}).Object();
    button.RewardAmountText = Parts::Label(block, "Facebook Reward Amount", {0, 0}, {1, 1}, 64).HandleAs<engine::ui::Text>();
    button.RewardBlock = block.GetHandle();
    auto& dot = *Parts::Panel(root, "Facebook Dot", {0.965f, 0.65f}, {1, 1}, {0.90f, 0.12f, 0.12f, 1}).Object();
    button.RedDotIcon = dot.GetHandle();
    return button;
}

void FacebookButton::Awake() {
    // The connection action is only created here and subscribed in Setup, while the focus action
    // is subscribed right away.
    _onInternet = QF::Events::Action<Events::InternetConnectionStatusChanged>(
        [this](const Events::InternetConnectionStatusChanged& e) { OnInternetConnectionStatusChanged(e); });
    // Any change of focus, gained or lost: the player may come back from the page.
    _onFocus = QF::Events::Action<Events::AppFocusChanged>([this](const Events::AppFocusChanged&) { StartRewardStep(); });
    QF::Events::EventManager::Subscribe<Events::AppFocusChanged>(this, _onFocus);
}

void FacebookButton::StartRewardStep() {
    // The coroutine captures nothing and takes a handle by value, so it may finish after
    // StartRewardStep has returned or the button is gone. Each focus change starts its own delay:
    // two within a second lead to two calls.
    auto step = [](engine::Handle<FacebookButton> button) -> engine::Task<void> {
        auto wait = engine::Delay(std::chrono::seconds(1), engine::DelayType::GameTime);
        co_await wait;
        if (auto* alive = button.Get()) alive->TryShowFacebookReward();
    };
    auto running = step(HandleAs<FacebookButton>());
    std::move(running).Forget();
}

void FacebookButton::OnDestroy() {
    // Both actions capture the raw pointer, so they must be off the event manager before the
    // component goes. The connection one is removed only if Setup ever subscribed it.
    QF::Events::EventManager::Unsubscribe<Events::AppFocusChanged>(_onFocus);
    if (_subscribed) QF::Events::EventManager::Unsubscribe<Events::InternetConnectionStatusChanged>(_onInternet);
    _subscribed = false;
    engine::Component::OnDestroy();
}

// Safe to repeat, and OnButtonClicked does so after a first visit: the flag prevents a second
// subscription, and the click listener is replaced, not added.
void FacebookButton::Setup() {
    if (!_subscribed) {
        QF::Events::EventManager::Subscribe<Events::InternetConnectionStatusChanged>(this, _onInternet);
        _subscribed = true;
    }
    const auto self = HandleAs<FacebookButton>();
    if (auto* button = Button.Get())
        button->RemoveAllAndAddListener([self] {
            if (auto* alive = self.Get()) alive->OnButtonClicked();
        });
    const bool visited = Visited();
    // Before the first visit an award of 50 shows the block with +50, and the dot as well when
    // online. After it both are hidden.
    ShowFacebookPart(RewardBlock, !visited);
    ShowFacebookPart(RedDotIcon, !visited && Common::InternetWatcher::IsInternetAvailable());
    if (auto* text = ButtonText.Get()) text->SetText(visited ? FacebookRewardCollectedTextId : FacebookRewardNotCollectedTextId);
    if (auto* amount = RewardAmountText.Get()) amount->SetText("+" + std::to_string(Award()));
}

void FacebookButton::OnButtonClicked() {
    // Offline clicks stop here, before the page counts as visited, so the reward can still be
    // earned later.
    if (!Common::InternetWatcher::IsInternetAvailable()) {
        Common::UI::CommonWindowsHelper::ShowNoInternetConnectionErrorWindow();
        return;
    }
    OpenInBrowser(Context::Configs::Current().FacebookPageUrl);
    // Logged for each opening, later visits included; only the steps below are limited to the
    // first.
    Analytics::GameAnalytics::Instance().LogEvent(Analytics::FacebookOpen(true));
    auto* settings = GameState::TryGet<SettingsWindowController>();
    if (!settings || settings->IsFacebookPageVisited()) return;
    // The flag is set first because Setup reads it back to hide the block and the dot. It also
    // makes the next click return at the check above, so the reward is produced once.
    settings->SetFacebookVisited();
    Setup();
    settings->ProduceSoftReward();
}

void FacebookButton::OnInternetConnectionStatusChanged(const Events::InternetConnectionStatusChanged&) {
    // The event only triggers the update; the connection state itself is read from
    // InternetWatcher.
    ShowFacebookPart(RedDotIcon, Common::InternetWatcher::IsInternetAvailable());
}

void FacebookButton::TryShowFacebookReward() {
    // Runs after every delayed focus step, whether or not a reward was produced; the controller
    // decides if there is something to show.
    if (auto* settings = GameState::TryGet<SettingsWindowController>()) settings->TryShowFacebookReward();
}

}  // namespace Dozered::Account::Windows
