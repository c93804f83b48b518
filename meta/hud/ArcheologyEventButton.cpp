/*
 * Shows the way into the archeology dig on the meta screen and keeps it in step with the running
 * event. Build makes the drawn parts, Start connects the tap, and Update compares visibility and
 * connection on each frame but redraws countdown and pickaxes once a second. The event manager is
 * looked up anew at each use, so a missing controller simply hides the button. A tap ends in the
 * no-internet window, the dig's scene or the reward of a won event.
 */
#include "meta/hud/ArcheologyEventButton.h"

#include "content/loading/CustomLoadingData.h"
#include "content/loading/LoadingService.h"
#include "core/common/InternetWatcher.h"
#include "core/context/HearthmereContext.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "events/archeology/core/ArcheologySystem.h"
#include "events/ui/EventViewParts.h"
#include "foundation/logging/Log.h"
#include "meta/hud/EventButtonLook.h"
#include "ui/common/art/UiArt.h"
#include "ui/views/DrawnViewParts.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowParts.h"
#include "util/localization/TimeDeltaExtensions.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Meta::Hud {

namespace {

using Parts = Common::UI::DrawnViewParts;

// Null without a controller. The pointer leads into the controller, so callers fetch it for each
// use and do not store it.
QF::Archeology::Core::ArcheologyActiveEventManager* Active() {
    auto* controller = Core::State::GameState::TryGet<Core::Controller::ArcheologyEventController>();
    return controller ? &controller->ArcheologyActiveEventManager() : nullptr;
}

}  // namespace

// The component sits on the root and only the face below it is switched on and off, so Update
// keeps running while the button is hidden and can bring it back.
ArcheologyEventButton& ArcheologyEventButton::Build(engine::GameObject& parent) {
    auto& root = Parts::Box(parent, "ArcheologyEventButton", {0, 0}, {120, 96});
    auto& button = root.AddComponent<ArcheologyEventButton>();
    auto& face = Parts::Box(root, "Face", {0, 0}, {120, 96});
    Parts::Panel(face, {0.55f, 0.36f, 0.20f, 1}, true);
    Common::UI::UiArtImage::Add(face, "EventButton_Dig", EventButtonBorder, EventButtonCorners);
    button.Button = face.AddComponent<engine::ui::Button>().HandleAs<engine::ui::Button>();
    Parts::Fitted(Parts::Label(face, "Title", {10, 24}, {80, 30}, 22)).SetText(Common::UI::Parts::Translate(DigButtonTitleId));
    auto& icon = Parts::Box(face, "Icon", {-36, 16}, {36, 36});
    Parts::Panel(icon, {0.55f, 0.36f, 0.20f, 1});
    icon.AddComponent<Common::UI::UiArtImage>().Picture = "Event_Dig";
    button.TimerText = Parts::Label(face, "Timer", {0, -22}, {116, 30}, 16).HandleAs<engine::ui::Text>();
    auto& mark = Hud::NoInternetMark(face, {44, 32}, 32);
    button.NoInternetMark = mark.GetHandle();
    // The pickaxes at hand, in a bubble at the button's corner.
    auto& hint = Parts::Box(face, "Hint", {40, 0}, {34, 22});
    Parts::Panel(hint, {0.30f, 0.30f, 0.34f, 1});
    button.HintText = Parts::Label(hint, "Text", {0, 0}, {34, 24}, 16).HandleAs<engine::ui::Text>();
    button.HintRoot = hint.GetHandle();
    button.Face = face.GetHandle();
    return button;
}

// The grace period counts as online, so a short drop of the connection does not flip the timer,
// the mark and the tap to their offline form.
bool ArcheologyEventButton::IsInternetAvailable() {
    return Common::InternetWatcher::IsInternetAvailable() || Common::InternetWatcher::InNoInternetGracePeriod();
}

bool ArcheologyEventButton::ShouldShow() {
    auto* active = Active();
    return active && active->HasActiveEvent() && active->IsActiveEventVisiblyStarted() && !active->IsActiveEventConcluded();
}

void ArcheologyEventButton::Start() {
    const auto self = HandleAs<ArcheologyEventButton>();
    if (auto* button = Button.Get()) {
        // Clearing first keeps one listener per button. The listener holds a handle and not this,
        // so a tap after the component is gone does nothing.
        button->RemoveAllListeners();
        button->AddListener([self] {
            if (auto* b = self.Get()) b->OnClick();
        });
    }
    // Taken before the first Update, which would otherwise see a change of connection that did not
    // happen and redraw once more.
    _lastOnline = IsInternetAvailable();
    UpdateView();
}

// The view follows the event's start and end and the connection at once, its
// countdown and pickaxes once a second.
void ArcheologyEventButton::Update() {
    auto* face = Face.Get();
    const bool online = IsInternetAvailable();
    if ((face && face->ActiveSelf()) != ShouldShow() || online != _lastOnline) {
        _lastOnline = online;
        UpdateView();
        // UpdateView has just written timer and hint, so the next periodic refresh is a full
        // interval away.
        _tick = 0;
        return;
    }
    if (!ShouldShow()) return;
    _tick += Events::UI::ViewParts::FrameTime();
    if (_tick < TickInterval) return;
    // Set to 0 instead of keeping the rest: 0.98 s plus a frame of 0.03 s refreshes at 1.01 s. The
    // small drift does no harm, because the time left is read from the event and not counted here.
    _tick = 0;
    UpdateTimerText();
    UpdateHint();
}

void ArcheologyEventButton::UpdateView() {
    const bool shown = ShouldShow();
    if (auto* face = Face.Get(); face && face->ActiveSelf() != shown) face->SetActive(shown);
    // Hidden parts keep their old texts; they are written again in the same call that shows the
    // face.
    if (!shown) return;
    if (auto* mark = NoInternetMark.Get()) mark->SetActive(!IsInternetAvailable());
    UpdateTimerText();
    UpdateHint();
}

void ArcheologyEventButton::UpdateTimerText() {
    auto* active = Active();
    auto* text = TimerText.Get();
    if (!active || !text) return;
    auto left = active->ActiveEventTimeLeft();
    // The end time can pass before the event counts as concluded; the countdown then stays at zero
    // and does not go negative.
    if (left < QF::Utils::TimeDelta::Zero) left = QF::Utils::TimeDelta::Zero;
    text->SetText(IsInternetAvailable() ? QF::Localization::Utils::TimeDeltaExtensions::GetOfferTimeString(left) : "---");
}

void ArcheologyEventButton::UpdateHint() {
    auto* active = Active();
    const bool shown = active && active->HasActiveEvent() && !active->IsActiveEventConcluded() && IsInternetAvailable();
    if (auto* hint = HintRoot.Get()) hint->SetActive(shown);
    if (shown) Events::UI::ViewParts::SetText(HintText, std::to_string(active->ActiveEventPickaxeCount()));
}

// The checks run in a fixed order: an event must exist, then the connection is tested, then a
// running event opens its scene. A concluded event gets past this point only with a victory; with
// another finish reason the tap does nothing.
void ArcheologyEventButton::OnClick() {
    auto* active = Active();
    if (!active || !active->HasActiveEvent()) return;
    if (!IsInternetAvailable()) {
        Common::UI::CommonWindowsHelper::ShowNoInternetConnectionErrorWindow();
        return;
    }
    if (!active->IsActiveEventConcluded()) {
        auto* context = Context::HearthmereContext::TryInstance();
        if (auto* loading = context ? context->Get<::Dozered::Manager::LoadingService>().get() : nullptr)
            loading->LoadScene(EventSceneName, std::make_shared<Manager::CustomLoadingData>());
        return;
    }
    if (active->ActiveEventFinishReason() != QF::Archeology::Core::ArcheologyEventFinishReason::Victory) return;
    // A missing id and an empty one take the same path: the error is logged and the event is left
    // unfinished.
    const auto rewardId = active->ActiveEventCurrentStageRewardId().value_or("");
    if (rewardId.empty()) {
        QF::Utils::Logger::Log::TraceError(DarividIvuDov::Behaviour, Object(), "ArcheologyEventButton.OnButtonClick: rewardId is empty");
        return;
    }
    auto* controller = Core::State::GameState::TryGet<Core::Controller::ArcheologyEventController>();
    const auto* items = controller ? controller->GetReward(rewardId) : nullptr;
    auto* rewards = Core::State::GameState::TryGet<Core::Controller::RewardsController>();
    if (!items || items->empty() || !rewards) {
        QF::Utils::Logger::Log::TraceError(DarividIvuDov::Behaviour, Object(),
                                           "ArcheologyEventButton.OnButtonClick: reward with id " + rewardId + " not found");
        return;
    }
    // The rewards are queued before the window is opened, since the window shows what is pending.
    rewards->AddPendingRewards(*items, RewardSource, Core::Rewards::RewardsTrack::General);
    const auto self = HandleAs<ArcheologyEventButton>();
    Common::UI::CommonWindowsHelper::TryShowCommonRewardWindow(
        [self] {
            // The controller is fetched again because the window may stay open for long. Finishing
            // the event does not depend on the button; only the redraw needs it to exist still.
            if (auto* controller = Core::State::GameState::TryGet<Core::Controller::ArcheologyEventController>())
                controller->ArcheologySystem().FinishActiveEvent();
            if (auto* b = self.Get()) b->UpdateView();
        },
        Core::Rewards::RewardsTrack::General);
}

}  // namespace Dozered::Meta::Hud
