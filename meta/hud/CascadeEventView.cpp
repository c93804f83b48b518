/*
 * Builds the cascade event's button for the meta screen and keeps it in step with the running
 * event. Build lays out the parts, Init subscribes to the start of events, and SetUp fills the
 * parts and subscribes to the rest whenever an event with art is there. Received items pass
 * through three steps: the progress before them is saved, the bar is animated from it to the new
 * progress, and the end of that animation opens the reward window if rewards are waiting. A stage
 * change bounces the blocks and swaps the reward. Controllers are looked up through the game state
 * and may be null, and callbacks hold a handle to the view, so they do nothing once it no longer
 * resolves.
 */
#include "meta/hud/CascadeEventView.h"

#include <string>

#include "core/common/InternetWatcher.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "events/archeology/core/ArcheologySystem.h"
#include "events/controller/CascadeEventController.h"
#include "events/ui/EventViewParts.h"
#include "meta/hud/EventButtonLook.h"
#include "meta/hud/EventIconsOrderManager.h"
#include "ui/common/art/UiArt.h"
#include "ui/views/DrawnViewParts.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/MetaWindowsHelper.h"
#include "ui/windows/WindowHelperHolder.h"
#include "ui/windows/WindowParts.h"
#include "util/tween/TweenHelper.h"

namespace Dozered::Meta::Hud {

namespace {

using Parts = Common::UI::DrawnViewParts;
using Events::UI::Progress;
using Events::UI::StagedEventLook;
using Events::UI::ViewParts::SetShown;
using Reason = QF::CascadeEvent::CascadeEventFinishReason;
namespace tw = engine::tween;

Core::Controller::CascadeEventController* Cascade() {
    return Core::State::GameState::TryGet<Core::Controller::CascadeEventController>();
}
QF::CascadeEvent::CascadeEventActiveEventManager* CascadeManager() {
    auto* cascade = Cascade();
    return cascade ? cascade->ActiveEventManager() : nullptr;
}
// The controller hands its manager out by reference, so the result is null only when the
// controller itself is missing.
QF::Archeology::Core::ArcheologyActiveEventManager* ArcheologyManager() {
    auto* archeology = Core::State::GameState::TryGet<Core::Controller::ArcheologyEventController>();
    return archeology ? &archeology->ArcheologyActiveEventManager() : nullptr;
}

// Offline once the grace period after a lost connection is over.
bool Offline() {
    // Both conditions must hold: with the connection lost but the grace period still running, the
    // view counts as online.
    return !Common::InternetWatcher::IsInternetAvailable() && !Common::InternetWatcher::InNoInternetGracePeriod();
}

// A null sprite leaves the image as it was built. With a real sprite the colour goes to white, so
// that no earlier tint colours the art.
void SetSprite(const engine::Handle<engine::ui::Image>& image, const std::shared_ptr<const engine::Sprite>& sprite) {
    if (auto* i = image.Get(); i && sprite) {
        i->SetSprite(sprite);
        i->SetColor(engine::Color::White());
    }
}

// One source shared by all the views, created empty at the first call.
CascadeEventView::ArtSource& Art() {
    static CascadeEventView::ArtSource source;
    return source;
}

std::shared_ptr<Core::Controller::CascadeEventResourcesContainer> CurrentArt() {
    // A source that has been set wins outright: if it returns null, the controller's art is not
    // tried and the event counts as having no art.
    if (Art()) return Art()();
    auto* cascade = Cascade();
    return cascade ? cascade->GetCurrentEventResources() : nullptr;
}

}  // namespace

// Passing an empty source brings back the controller's art, since CurrentArt tests the source
// before calling it.
void CascadeEventView::SetArtSourceForTests(ArtSource source) { Art() = std::move(source); }

CascadeEventView& CascadeEventView::Build(engine::GameObject& parent) {
    constexpr engine::Vector2 size{124, 132};
    auto& holder = Parts::Box(parent, "CascadeEventView", {0, 0}, size);
    auto& view = holder.AddComponent<CascadeEventView>();
    view.SupportedRewardTypes = {Economy::UI::Flying::RewardAcceptanceInfo{Core::Config::RewardItemType::CascadeEvent,
                                                                           Common::Enum::CurrencyType::Unknown}};
    auto& root = Parts::Box(holder, "Root", {0, 0}, size);
    // Root, a child of the holder, is what gets hidden and scaled; the component itself sits on
    // the holder. Root is also the point flying rewards aim at.
    view.Root = root.GetHandle();
    view.RewardTarget = root.GetHandle();
    // The decorative blocks that bounce at a stage change: the card, the header and the reward.
    const auto block = [&view](engine::GameObject& object, bool fades) {
        // Each block registers itself in BlockAnimators, which is the list that stage changes and
        // taps run through. Only a fading block gets a canvas group, because the others never
        // change their transparency.
        auto& animator = object.AddComponent<Events::UI::CascadeEventBlockAnimator>();
        if (fades) {
            animator.AnimationWithTransparency = true;
            animator.CanvasGroup = object.AddComponent<engine::ui::CanvasGroup>().HandleAs<engine::ui::CanvasGroup>();
        }
        view.BlockAnimators.push_back(animator.HandleAs<Events::UI::CascadeEventBlockAnimator>());
    };
    auto& card = Parts::Box(root, "Card", {0, 0}, size);
    view.Background = Parts::Panel(card, StagedEventLook::Card, true).HandleAs<engine::ui::Image>();
    view.Button = card.AddComponent<engine::ui::Button>().HandleAs<engine::ui::Button>();
    block(card, false);
    auto& header = Parts::Box(card, "Header", {0, 50}, {124, 32});
    view.Header = Parts::Panel(header, StagedEventLook::Header).HandleAs<engine::ui::Image>();
    view.HeaderText = Parts::Fitted(Parts::Label(header, "Title", {0, 0}, {108, 30}, 15)).HandleAs<engine::ui::Text>();
    block(header, false);
    auto& icon = Parts::Box(card, "Icon", {-36, 12}, {44, 44});
    view.Icon = Parts::Panel(icon, StagedEventLook::Card).HandleAs<engine::ui::Image>();
    icon.AddComponent<Common::UI::UiArtImage>().Picture = "Event_Cascade";
    auto& timerRoot = Parts::Box(card, "Timer", {22, 12}, {76, 26});
    view.TimerTextRoot = timerRoot.GetHandle();
    auto& timer = timerRoot.AddComponent<Events::UI::CascadeEventTimer>();
    timer.SetPlainTime = true;
    timer.TimerText =
        Parts::Label(timerRoot, "Text", {0, 0}, {76, 26}, 15, engine::render::HorizontalAlign::Center, Common::UI::Parts::Ink)
            .HandleAs<engine::ui::Text>();
    view.EventTimer = timer.HandleAs<Events::UI::CascadeEventTimer>();
    // The bar: back, fill, highlight and count; the item icon at its left is punched while it moves.
    auto& bar = Parts::Box(card, "Bar", {-14, -26}, {88, 22});
    Parts::Panel(bar, StagedEventLook::BarBack);
    auto& animator = bar.AddComponent<Events::UI::CascadeEventProgressAnimator>();
    auto& fill = Parts::Box(bar, "Fill", {0, 0}, {88, 22});
    auto* fillRect = fill.GetComponent<engine::RectTransform>();
    // Both anchors at x = 0 with a zero size delta pin the fill to the bar's left edge at full
    // height and no width, so the bar starts empty in spite of the box's 88 by 22. An anchor
    // maximum of x = 0.5 would cover 44 of the 88.
    fillRect->SetAnchorMin({0, 0});
    fillRect->SetAnchorMax({0, 1});
    fillRect->SetSizeDelta({0, 0});
    animator.BarFill = Parts::Panel(fill, StagedEventLook::BarFill).HandleAs<engine::ui::Image>();
    auto& highlight = Parts::Box(bar, "Highlight", {0, 0}, {88, 22});
    animator.Highlight = Parts::Panel(highlight, StagedEventLook::Highlight).HandleAs<engine::ui::Image>();
    highlight.SetActive(false);
    animator.ProgressText = Parts::Label(bar, "Text", {0, 0}, {88, 22}, 15).HandleAs<engine::ui::Text>();
    animator.EventItemIcon = icon.GetHandle();
    view.EventProgressAnimator = animator.HandleAs<Events::UI::CascadeEventProgressAnimator>();
    auto& reward = Parts::Box(card, "Reward", {0, -52}, {116, 24});
    auto& rewardView = Events::UI::CascadeEventRewardView::Build(reward, 13, StagedEventLook::RewardChip);
    view.CascadeEventRewardView = rewardView.HandleAs<Events::UI::CascadeEventRewardView>();
    block(reward, true);
    auto& offline = NoInternetMark(card, {44, 12}, 32);
    view.InternetConnectionErrorImage = offline.GetHandle();
    offline.SetActive(false);
    return view;
}

// Null also when Root is active itself but one of its parents is not, so IsVisible is false under
// a hidden screen.
engine::GameObject* CascadeEventView::Face() const {
    auto* root = Root.Get();
    return root && root->ActiveInHierarchy() ? root : nullptr;
}

bool CascadeEventView::IsVisible() const { return Face() != nullptr; }

void CascadeEventView::Start() {
    FlyingRewardTarget::Start();
    Init();
}

// May run more than once: an earlier start subscription is dropped first, so one event start is
// not handled twice. Without a manager nothing is subscribed, so Init has to run again once there
// is one.
void CascadeEventView::Init() {
    auto* manager = CascadeManager();
    if (!manager) {
        SetRootVisible(false);
        return;
    }
    if (_startedSubscribed) manager->OnEventStarted.Unsubscribe(_onStarted);
    const auto self = HandleAs<CascadeEventView>();
    _onStarted = QF::Events::Action<>([self] {
        if (auto* v = self.Get()) v->OnEventStarted();
    });
    // This subscription has its own flag and is left alone by Unsubscribe, because it has to last
    // from one event to the next: it is what brings the button back when a new event starts.
    manager->OnEventStarted.Subscribe(this, _onStarted);
    _startedSubscribed = true;
    SetUp();
}

// An active event is not enough: while its art is missing the button stays hidden, as SetUp would
// have no sprites to read.
bool CascadeEventView::HasEventWithArt() const {
    auto* manager = CascadeManager();
    return manager && manager->HasActiveEvent() && CurrentArt();
}

void CascadeEventView::UpdateOfflineView() {
    const bool offline = Offline();
    // Remembered so that Update can compare each frame and redo the mark and the timer only when
    // the state flips.
    _lastOffline = offline;
    SetShown(InternetConnectionErrorImage, offline);
    if (auto* timer = EventTimer.Get()) timer->SetIsWorking(!offline);
}

void CascadeEventView::SetRootVisible(bool visible) {
    SetShown(Root, visible);
    SetShown(TimerTextRoot, visible);
    // The column is given the holder, not Root, since the holder is the object that takes the
    // place in it.
    EventIconsOrderManager::ShowInColumn(*Object(), visible);
}

// Runs at Init and at every event start, so each step here must bear repeating. It returns early,
// with the button hidden, when there is no event with art.
void CascadeEventView::SetUp() {
    UpdateOfflineView();
    auto* cascade = Cascade();
    auto* manager = CascadeManager();
    if (!HasEventWithArt()) {
        SetRootVisible(false);
        return;
    }
    const auto art = CurrentArt();
    SetSprite(Background, art->EventMetaBackground);
    SetSprite(Header, art->EventMetaHeader);
    SetSprite(Icon, art->EventMetaIcon);
    if (auto* animator = EventProgressAnimator.Get())
        animator->Setup([] { return Cascade() ? Cascade()->EventProgress() : std::nullopt; }, manager);
    if (auto* timer = EventTimer.Get())
        timer->Init([cascade](const std::string& id) { return cascade->GetLeftEventTime(id); },
                    manager->ActiveEventId().value_or(""), Events::UI::CascadeEventTimer::TimerTextId, {});
    _startProgress = cascade->EventProgress().value_or(Progress{});
    // Start and end are the same, so the bar takes up the current progress without travelling.
    if (auto* animator = EventProgressAnimator.Get()) animator->PlayProgressAnimation(_startProgress, _startProgress);
    SetRootVisible(true);
    UpdateRewardIcon(manager->ActiveEventStageIndex());
    // Must come before the actions below are assigned: Unsubscribe finds the old subscriptions
    // through those same members, and once they are overwritten the old ones could no longer be
    // removed.
    Unsubscribe();
    const auto self = HandleAs<CascadeEventView>();
    _onConcluded = QF::Events::Action<Reason>([self](Reason reason) {
        if (auto* v = self.Get()) v->OnEventConcluded(reason);
    });
    // Saves the progress before the items count, because by the time OnItemReceived runs the
    // controller already reports the new value and the bar would have no starting point.
    _onBefore = QF::Events::Action<>([self] {
        if (auto* v = self.Get(); v && Cascade()) v->_startProgress = Cascade()->EventProgress().value_or(Progress{});
    });
    _onReceived = QF::Events::Action<>([self] {
        if (auto* v = self.Get()) v->OnItemReceived();
    });
    _onStageChanged = QF::Events::Action<int32_t>([self](int32_t stage) {
        auto* v = self.Get();
        if (!v) return;
        // Every block gets the same callback, so the reward may be refreshed once per block, three
        // times as built. That does no harm, as each call sets the same stage.
        for (const auto& block : v->BlockAnimators)
            if (auto* b = block.Get()) b->StartAnimation(true, [self, stage] {
                    if (auto* view = self.Get()) view->UpdateRewardIcon(stage);
                });
    });
    _onFinished = QF::Events::Action<std::pair<Progress, Progress>>([self](const auto&) {
        if (auto* v = self.Get()) v->OnAnimationFinished();
    });
    // The end of the archeology event makes the view ask for the stage's reward pack again,
    // provided a cascade event is still active.
    _onArcheologyConcluded = QF::Events::Action<QF::Archeology::Core::ArcheologyEventFinishReason>([self](auto) {
        auto* v = self.Get();
        auto* m = CascadeManager();
        if (v && m && m->HasActiveEvent()) v->UpdateRewardIcon(m->ActiveEventStageIndex());
    });
    manager->OnEventConcluded.Subscribe(this, _onConcluded);
    manager->OnItemBeforeReceived.Subscribe(this, _onBefore);
    manager->OnItemReceived.Subscribe(this, _onReceived);
    if (auto* animator = EventProgressAnimator.Get()) {
        animator->OnStageChanged.Subscribe(this, _onStageChanged);
        animator->OnAnimationRoutineFinished.Subscribe(this, _onFinished);
    }
    if (auto* archeology = ArcheologyManager()) archeology->OnEventConcluded.Subscribe(this, _onArcheologyConcluded);
    _subscribed = true;
    if (auto* button = Button.Get()) {
        // The old listener goes first, or a tap would call OnButtonClick once for every SetUp so
        // far.
        button->RemoveAllListeners();
        button->AddListener([self] {
            if (auto* v = self.Get()) v->OnButtonClick();
        });
    }
    // The view id is put into EventTitleFormat to make a text id, and the translation of that is
    // what the header shows.
    const auto viewId = manager->ActiveEventViewId().value_or("");
    Events::UI::ViewParts::SetText(HeaderText, Common::UI::Parts::Translate(Events::UI::ViewParts::FormatOr(EventTitleFormat, {viewId})));
}

// The flag makes a second call do nothing. Each publisher is looked up and checked on its own,
// since any of them may be gone by now.
void CascadeEventView::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    if (auto* manager = CascadeManager()) {
        manager->OnEventConcluded.Unsubscribe(_onConcluded);
        manager->OnItemBeforeReceived.Unsubscribe(_onBefore);
        manager->OnItemReceived.Unsubscribe(_onReceived);
    }
    if (auto* animator = EventProgressAnimator.Get()) {
        animator->OnStageChanged.Unsubscribe(_onStageChanged);
        animator->OnAnimationRoutineFinished.Unsubscribe(_onFinished);
    }
    if (auto* archeology = ArcheologyManager()) archeology->OnEventConcluded.Unsubscribe(_onArcheologyConcluded);
}

// Only the manager is checked, not the controller, because CascadeManager gets it through the
// controller: a manager implies both.
void CascadeEventView::UpdateRewardIcon(int32_t stageIndex) {
    auto* view = CascadeEventRewardView.Get();
    auto* cascade = Cascade();
    auto* manager = CascadeManager();
    if (!view || !manager || !manager->HasActiveEvent()) return;
    const auto progress = cascade->EventProgress();
    // The last stage still has a reward: with a maximum index of 4, stage 4 shows its pack and
    // stage 5 shows the completed look. Maxed progress shows it too, whatever stage was passed in.
    if (stageIndex > manager->MaxStageIndex() || (progress && manager->IsMaxedProgress(*progress))) {
        view->ShowCompleted();
        return;
    }
    const auto* stage = manager->GetStageInfo(stageIndex, false);
    view->SetupReward(stage ? cascade->GetRewardPackForEvent(stage->RewardId) : nullptr);
}

void CascadeEventView::OnItemReceived() {
    // This asks for the connection itself, without the grace period that Offline allows, so items
    // received during that period start no flow.
    if (!Common::InternetWatcher::IsInternetAvailable()) return;
    auto* cascade = Cascade();
    if (!cascade) return;
    // Set before the animation starts, because OnAnimationFinished ignores any finish that comes
    // while no flow is running.
    _isFlowRunning = true;
    // The controller queued the rewards the items crossed before they entered.
    auto* rewards = Core::State::GameState::TryGet<Core::Controller::RewardsController>();
    _hasPendingRewards = rewards && rewards->HasPendingRewards(Core::Rewards::RewardsTrack::CascadeEvent);
    // If the event reports no progress, the end falls back to the start and the bar stays where it
    // is.
    if (auto* animator = EventProgressAnimator.Get())
        animator->PlayProgressAnimation(_startProgress, cascade->EventProgress().value_or(_startProgress));
}

void CascadeEventView::OnAnimationFinished() {
    // The bar also plays from SetUp and OnEventStarted, where no items came in; the end of those
    // runs must not open a reward window.
    if (!_isFlowRunning) return;
    if (!_hasPendingRewards) {
        _isFlowRunning = false;
        return;
    }
    // Cleared before the window is asked for, so that another finish cannot ask for it again.
    _hasPendingRewards = false;
    auto* manager = CascadeManager();
    // Stays empty when the event has no view id, and the window is then opened without a title.
    // Missing art only leaves the header picture null.
    std::optional<Core::Rewards::RewardTitleInfo> title;
    if (manager && !manager->ActiveEventViewId().value_or("").empty()) {
        const auto art = CurrentArt();
        title = Core::Rewards::RewardTitleInfo{
            Events::UI::ViewParts::FormatOr(EventTitleFormat, {*manager->ActiveEventViewId()}),
            art ? art->EventWindowHeader : nullptr, Core::Rewards::RewardTitleType::CascadeEvent};
    }
    const auto self = HandleAs<CascadeEventView>();
    Common::UI::CommonWindowsHelper::TryShowCommonRewardWindow(
        [self] {
            // With rewards waiting, the flow lasts beyond the bar's animation and ends when the
            // window helper calls back.
            if (auto* v = self.Get()) v->_isFlowRunning = false;
        },
        Core::Rewards::RewardsTrack::CascadeEvent, title);
}

void CascadeEventView::OnEventConcluded(Reason reason) {
    // Other reasons leave the button on screen as it is.
    if (reason != Reason::Time && reason != Reason::Cheat) return;
    auto* root = Root.Get();
    if (!root) return;
    // Shrinking and growing share this one sequence, so a show that starts during a hide takes its
    // place instead of both scaling Root at once.
    _sequence = Utils::TweenHelper::ReplaceSequence(this, _sequence);
    auto shrink = tw::DOScale(root->GetTransform(), 0.0f, ShowHideDuration);
    shrink->SetEase(tw::Ease::InBack);
    _sequence->Append(shrink);
    const auto self = HandleAs<CascadeEventView>();
    _sequence->AppendCallback([self] {
        auto* v = self.Get();
        if (!v) return;
        // Checked after the shrink, not before, because another event may have started meanwhile.
        // In that case the button grows back instead of being hidden.
        const bool again = v->HasEventWithArt();
        if (again) v->PlayShowAnimation();
        v->SetRootVisible(again);
    });
}

void CascadeEventView::PlayShowAnimation() {
    auto* root = Root.Get();
    if (!root) return;
    _sequence = Utils::TweenHelper::ReplaceSequence(this, _sequence);
    // Starts from zero whatever scale an earlier shrink left behind; without this and the growth
    // to 1, a button hidden by OnEventConcluded would come back at zero size.
    root->GetTransform().SetLocalScale({0, 0, 1});
    auto grow = tw::DOScale(root->GetTransform(), 1.0f, ShowHideDuration);
    grow->SetEase(tw::Ease::OutBack);
    _sequence->Append(grow);
}

void CascadeEventView::OnEventStarted() {
    // SetUp replaces this with the event's own progress when it has one to show, so the zeros
    // remain only if it returns early.
    _startProgress = {0, 0};
    SetUp();
    if (!HasEventWithArt()) return;
    PlayShowAnimation();
    if (auto* animator = EventProgressAnimator.Get()) animator->PlayProgressAnimation(_startProgress, _startProgress);
}

void CascadeEventView::OnButtonClick() {
    auto* manager = CascadeManager();
    // A completed event has nothing more to open, so the tap is ignored without a bounce or an
    // error window.
    if (!manager || manager->IsActiveEventCompleted()) return;
    // Uses the grace period, so shortly after the connection drops the window can still be opened.
    if (Offline()) {
        Common::UI::CommonWindowsHelper::ShowNoInternetConnectionErrorWindow();
        return;
    }
    for (const auto& block : BlockAnimators)
        if (auto* b = block.Get()) b->StartAnimation(false, {});
    // The window opens through the meta screen's helper: at once, over what is up.
    const auto holder = Core::State::GameState::TryGetManager<Common::UI::WindowHelperHolder>(true);
    // A missing holder or helper ends in a null here, and the tap then only bounces the blocks.
    if (auto helper = holder ? holder->MetaHelper<Meta::MetaWindowsHelper>() : nullptr) helper->ShowCascadeEventWindow();
}

void CascadeEventView::ProcessPendingItems() {
    if (auto* cascade = Cascade()) cascade->ProcessPendingEventItems();
}

void CascadeEventView::Update() {
    if (Offline() != _lastOffline) UpdateOfflineView();
}

void CascadeEventView::OnDestroy() {
    // With the game state gone its events went with it: nothing to leave.
    if (Cascade()) {
        Unsubscribe();
        if (auto* manager = CascadeManager(); manager && _startedSubscribed) manager->OnEventStarted.Unsubscribe(_onStarted);
    }
    // Cleared even when the unsubscribing was skipped, so that no later call tries to leave events
    // that no longer exist.
    _subscribed = false;
    _startedSubscribed = false;
    FlyingRewardTarget::OnDestroy();
}

}  // namespace Dozered::Meta::Hud
