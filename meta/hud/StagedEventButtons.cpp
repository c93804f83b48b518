/*
 * Draws and runs the combo tournament's button, from building its objects to the animations played
 * when tournament items arrive. Build creates the objects and fills the handles; Init, run from
 * Start and again when an event starts, ties them to the tournament controller, whose events lead
 * to UpdateView directly or through Init. Pending items take a longer path: ProcessPendingItems
 * slides the bar out, the end of that slide hands the items to the tournament, the progress view
 * reports back through OnAnimationFinished, and Update then starts the slide back. DeInit undoes
 * Init's work and has to be kept in step with it, since Init calls it first.
 */
#include "meta/hud/StagedEventButtons.h"

#include <algorithm>
#include <string>

#include "core/common/InternetWatcher.h"
#include "core/state/GameState.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/tween/Tweens.h"
#include "events/controller/TournamentController.h"
#include "meta/hud/EventButtonLook.h"
#include "meta/hud/EventIconsOrderManager.h"
#include "ui/views/DrawnViewParts.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowParts.h"
#include "foundation/events/EventManager.h"

namespace Dozered::Meta::Hud {

namespace {

using Parts = Common::UI::DrawnViewParts;
using Core::Controller::TournamentController;
using Events::UI::Progress;
using Events::UI::TournamentLook;

TournamentController* Tournament() { return Core::State::GameState::TryGet<TournamentController>(); }

// Offline once the grace period after a lost connection is over.
bool Offline() {
    return !Common::InternetWatcher::IsInternetAvailable() && !Common::InternetWatcher::InNoInternetGracePeriod();
}

// Touches the object just when its state differs, so the frequent redraws on score changes do not
// set the same state again.
void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (auto* o = object.Get(); o && o->ActiveSelf() != shown) o->SetActive(shown);
}

// A bar in meta canvas pixels: back, fill and the items missing for the stage
// reward and the sub-reward, the stage reward at its end.
Events::UI::CascadeEventProgressView& BuildBar(engine::GameObject& parent, engine::Vector2 at, engine::Vector2 size) {
    auto& root = Parts::Box(parent, "ProgressBar", at, size);
    auto& view = root.AddComponent<Events::UI::CascadeEventProgressView>();
    auto& bar = root.AddComponent<Events::UI::TournamentProgressBarAnimator>();
    view.Animator = bar.HandleAs<Events::UI::EventProgressAnimatorBase>();
    Parts::Panel(root, Events::UI::StagedEventLook::BarBack);
    auto& fill = Parts::Box(root, "Fill", {0, 0}, size);
    auto* fillRect = fill.GetComponent<engine::RectTransform>();
    // Both anchors lie on the parent's left edge and span its full height, so with a zero size
    // delta the fill starts with no width.
    fillRect->SetAnchorMin({0, 0});
    fillRect->SetAnchorMax({0, 1});
    fillRect->SetSizeDelta({0, 0});
    bar.BarFill = Parts::Panel(fill, Events::UI::StagedEventLook::BarFill).HandleAs<engine::ui::Image>();
    auto& highlight = Parts::Box(root, "Highlight", {0, 0}, size);
    bar.Highlight = Parts::Panel(highlight, Events::UI::StagedEventLook::Highlight).HandleAs<engine::ui::Image>();
    highlight.SetActive(false);
    auto& hint = Parts::Label(root, "Text", {0, 0}, size, 16);
    using Bar = Events::UI::TournamentProgressBarAnimator;
    bar.StageRewardHintText = Bar::MakeHint(*hint.Object(), Bar::StageRewardHintId);
    bar.StageRewardHint = hint.Object()->GetHandle();
    // Placed relative to the bar's height: for the 30 pixel bar used here the offset is 30 * 0.5 +
    // 10 = 25 above its centre.
    auto& sub = Parts::Box(root, "SubHint", {0, size.y * 0.5f + 10}, {28, 20});
    Parts::Panel(sub, Events::UI::StagedEventLook::Reward);
    bar.SubRewardHint = sub.GetHandle();
    // The sub-stage's hint is the bar's sub-rewards view: it grows in with the bar and shrinks after it.
    view.SubRewardsView = sub.AddComponent<Events::UI::CascadeEventSubRewardsView>().HandleAs<Events::UI::CascadeEventSubRewardsView>();
    bar.SubRewardHintText = Bar::MakeHint(*Parts::Label(sub, "Text", {0, 0}, {28, 20}, 14).Object(), Bar::SubRewardHintId);
    return view;
}

}  // namespace

// ---- tournament

TournamentButton& TournamentButton::Build(engine::GameObject& parent) {
    // The component and the bar belong to the root, while the visible button is the child Face.
    // UpdateView can therefore hide Face without switching off the bar or the component through
    // it.
    auto& root = Parts::Box(parent, "TournamentButton", {0, 0}, {120, 96});
    auto& button = root.AddComponent<TournamentButton>();
    // Makes the button a landing place for flying rewards of the Tournament type; they head for
    // RewardTarget, which is set to the face below.
    button.SupportedRewardTypes = {
        Economy::UI::Flying::RewardAcceptanceInfo{Core::Config::RewardItemType::Tournament, Common::Enum::CurrencyType::Unknown}};
    auto& face = Parts::Box(root, "Face", {0, 0}, {120, 96});
    Parts::Panel(face, TournamentLook::Header, true);
    Common::UI::UiArtImage::Add(face, "EventButton_Combo", EventButtonBorder, EventButtonCorners);
    button.Button = face.AddComponent<engine::ui::Button>().HandleAs<engine::ui::Button>();
    button.Face = face.GetHandle();
    button.RewardTarget = face.GetHandle();
    Parts::Fitted(Parts::Label(face, "Title", {0, 32}, {108, 26}, 18)).SetText(Common::UI::Parts::Translate(ComboButtonTitleId));
    auto& icon = Parts::Box(face, "Icon", {22, 2}, {40, 40});
    // Starts transparent and disabled, as there is no picture yet. UpdateView turns the colour
    // white and enables the image when the event's resources supply one.
    auto& iconImage = Parts::Panel(icon, engine::Color::Clear());
    iconImage.SetPreserveAspect(true);
    iconImage.SetEnabled(false);
    button.EventIcon = iconImage.HandleAs<engine::ui::Image>();
    auto& place = Parts::Box(face, "Place", {-32, 2}, {44, 38});
    button.PlaceBackground = Parts::Panel(place, TournamentLook::NoPrize).HandleAs<engine::ui::Image>();
    button.PlaceArt = Common::UI::UiArtImage::Add(place, TournamentLook::BeforeStartSprite).HandleAs<Common::UI::UiArtImage>();
    button.PlaceText = Parts::Label(place, "Text", {0, 3}, {44, 30}, 20, engine::render::HorizontalAlign::Center,
                                    Common::UI::Parts::Ink)
                           .HandleAs<engine::ui::Text>();
    auto& timerObject = Parts::Box(face, "Timer", {0, -30}, {116, 26});
    auto& timer = timerObject.AddComponent<Events::UI::CascadeEventTimer>();
    timer.SetPlainTime = true;
    timer.TimerText = Parts::Label(timerObject, "Text", {0, 0}, {116, 26}, 16).HandleAs<engine::ui::Text>();
    button.EventTimer = timer.HandleAs<Events::UI::CascadeEventTimer>();
    // The phase flash: a gold ring over the face that pops and goes.
    auto& phase = Parts::Box(face, "Phase", {0, 0}, {128, 104});
    Parts::Panel(phase, {1.0f, 0.86f, 0.30f, 0.45f});
    auto& flash = phase.AddComponent<Utils::ObjectScaleAnimation>();
    flash.ScaleFactor_1 = 1.12f;
    flash.ScaleFactor_2 = 0.96f;
    flash.DisableAfterAnimation = true;
    phase.SetActive(false);
    button.PhaseAnimation = flash.HandleAs<Utils::ObjectScaleAnimation>();
    auto& dot = NotificationDot(face, {52, 40}, 22);
    button.NotificationRoot = dot.GetHandle();
    auto& offline = NoInternetMark(face, {28, 2}, 34);
    button.NoInternetConnectionIcon = offline.GetHandle();
    auto& lockObject = Parts::Box(face, "Lock", {28, 2}, {30, 30});
    auto& lock = lockObject.AddComponent<Events::UI::TournamentLockedAnimation>();
    auto& padlock = Parts::Box(lockObject, "Padlock", {0, 0}, {30, 30});
    Parts::Panel(padlock, TournamentLook::Gold);
    Common::UI::UiArtImage::Add(padlock, "Icon_Lock");
    lock.Lock = padlock.GetHandle();
    button.LockedAnimation = lock.HandleAs<Events::UI::TournamentLockedAnimation>();
    // The bar slides out of the button's right edge (the button stands in the screen's left column).
    button.MinProgressBarSize = {0, 30};
    // The closed and open sizes differ in width alone (0 and 220), so the slide is a pure width
    // change. The open size has to be set before BuildBar, which lays out the bar's parts with it.
    button.MaxProgressBarSize = {220, 30};
    auto& bar = BuildBar(root, {64, 0}, button.MaxProgressBarSize);
    // With the pivot at the left middle, a width change extends the bar to the right and leaves
    // its left edge where it is. A centred pivot would make it grow both ways, back under the
    // face. The x of 64 lies 4 pixels beyond the face's half width of 60.
    bar.Object()->GetComponent<engine::RectTransform>()->SetPivot({0, 0.5f});
    button.EventProgressView = bar.HandleAs<Events::UI::CascadeEventProgressView>();
    button.ProgressBar = bar.Object()->GetComponent<engine::RectTransform>()->HandleAs<engine::RectTransform>();
    return button;
}

void TournamentButton::Start() {
    FlyingRewardTarget::Start();
    Init();
}

void TournamentButton::OnDestroy() {
    // With the game state gone its events went with it: nothing to leave.
    if (Tournament()) DeInit();
    FlyingRewardTarget::OnDestroy();
}

void TournamentButton::Init() {
    // Makes Init repeatable: the restart callback runs it on a button that is already set up, and
    // the old subscriptions and sequences have to be cleared first.
    DeInit();
    auto* tournament = Tournament();
    if (auto* button = Button.Get()) {
        const auto self = HandleAs<TournamentButton>();
        button->RemoveAllListeners();
        button->AddListener([self] {
            if (auto* b = self.Get()) b->OnClickButton();
        });
    }
    if (tournament) {
        // Made once: an event's start calls Init while its list fires, and a
        // new callback subscribed then would be called in that same firing,
        // and so on without end. The same callback subscribed again only
        // cancels the removal DeInit asked for.
        const auto self = HandleAs<TournamentButton>();
        if (!_restart) {
            _redraw = QF::Events::Action<>([self] {
                if (auto* b = self.Get()) b->UpdateView();
            });
            _restart = QF::Events::Action<>([self] {
                if (auto* b = self.Get()) b->Init();
            });
            _onConcluded = QF::Events::Action<QF::CascadeEvent::CascadeEventFinishReason>([self](auto) {
                if (auto* b = self.Get()) b->UpdateView();
            });
        }
        // There may be no active event manager. The controller's own events below are subscribed
        // either way.
        if (auto* manager = tournament->ActiveEventManager()) {
            manager->OnEventConcluded.Subscribe(this, _onConcluded);
            manager->OnItemBeforeReceived.Subscribe(this, _redraw);
            manager->OnItemReceived.Subscribe(this, _redraw);
            manager->OnEventStarted.Subscribe(this, _restart);
        }
        tournament->OnEventTimeCompleted.Subscribe(this, _redraw);
        tournament->OnChangedPlayerScore().Subscribe(this, _redraw);
        tournament->OnChangedAnyBotScore().Subscribe(this, _redraw);
        // The tournament window shown takes the notification mark away.
        if (!_onWindowShown)
            _onWindowShown = QF::Events::Action<::Dozered::Events::WindowShow>([self](const ::Dozered::Events::WindowShow& e) {
                // Other windows, and an event without a controller or window, give a null cast and
                // cause no redraw.
                auto* window = e.WindowController ? e.WindowController->Window() : nullptr;
                if (auto* b = self.Get(); b && dynamic_cast<Events::UI::TournamentWindow*>(window)) b->UpdateView();
            });
        QF::Events::EventManager::Subscribe<::Dozered::Events::WindowShow>(this, _onWindowShown);
        // Tells DeInit that there is something to unsubscribe; the call at the top of the first
        // Init finds it false.
        _subscribed = true;
        if (auto* timer = EventTimer.Get()) {
            // With no active event the id falls back to an empty string, and the timer is set up
            // all the same.
            const auto id = tournament->ActiveEventManager() ? tournament->ActiveEventManager()->ActiveEventId() : std::nullopt;
            timer->Init([tournament](const std::string& event) { return tournament->GetLeftEventTime(event); },
                        id.value_or(""), Events::UI::CascadeEventTimer::TimerTextId,
                        Events::UI::TournamentWindow::TimerEndedId);
        }
        if (auto* view = EventProgressView.Get()) {
            view->Init(
                tournament->ActiveEventManager(),
                [tournament](const std::string& id) { return tournament->GetRewardPackForEvent(id); },
                [tournament] { return tournament->GetRewardTitleInfo(Events::UI::TournamentWindow::EventTitleFormat); },
                Core::Rewards::RewardsTrack::ComboTournament);
            // These are assigned, not added, so a repeated Init replaces the earlier handlers
            // instead of stacking them.
            view->OnAnimationRoutineFinished = [self](Progress from, Progress to) {
                if (auto* b = self.Get()) b->OnAnimationFinished(from, to);
            };
            view->OnStageChanged = [self](int32_t) {
                if (auto* b = self.Get()) b->UpdateView();
            };
        }
        if (auto* lock = LockedAnimation.Get()) lock->InitForButton(EventProgressView.Get());
    }
    // The bar starts closed and inactive; ShowProgressBar activates it before widening it.
    if (auto* bar = ProgressBar.Get()) {
        bar->SetSizeDelta(MinProgressBarSize);
        bar->Object()->SetActive(false);
    }
    if (auto* sub = SubRewardsTransform()) {
        // DeInit, run at the top of Init, has just written _subRewardsDefaultScale back to the
        // view. A second Init therefore reads 1 here and not the 0 that the first one left;
        // reading 0 would make ShowProgressBar scale the view to nothing.
        _subRewardsDefaultScale = sub->LocalScale().x;
        sub->SetLocalScale({0, 0, 0});
    }
    // Records the state that UpdateView is about to draw, so that Update redraws just on a later
    // change.
    _lastOffline = Offline();
    UpdateView();
}

engine::Transform* TournamentButton::SubRewardsTransform() const {
    auto* view = EventProgressView.Get();
    auto* sub = view ? view->SubRewardsView.Get() : nullptr;
    return sub ? &sub->GetTransform() : nullptr;
}

void TournamentButton::DeInit() {
    if (auto* tournament = Tournament(); tournament && _subscribed) {
        if (auto* manager = tournament->ActiveEventManager()) {
            manager->OnEventConcluded.Unsubscribe(_onConcluded);
            manager->OnItemBeforeReceived.Unsubscribe(_redraw);
            manager->OnItemReceived.Unsubscribe(_redraw);
            manager->OnEventStarted.Unsubscribe(_restart);
        }
        tournament->OnEventTimeCompleted.Unsubscribe(_redraw);
        tournament->OnChangedPlayerScore().Unsubscribe(_redraw);
        tournament->OnChangedAnyBotScore().Unsubscribe(_redraw);
        QF::Events::EventManager::Unsubscribe<::Dozered::Events::WindowShow>(_onWindowShown);
    }
    _subscribed = false;
    if (auto* timer = EventTimer.Get()) timer->Deinit();
    if (auto* view = EventProgressView.Get()) view->DeInit();
    if (auto* lock = LockedAnimation.Get()) lock->DeInit();
    // Left set, the flag would make a later Update start HideProgressBar on a bar that had been
    // closed by a new Init.
    _hideWhenFlowEnds = false;
    _itemAcquiredSequence = Utils::TweenHelper::ResetSequence(_itemAcquiredSequence);
    _showSequence = Utils::TweenHelper::ResetSequence(_showSequence);
    _hideSequence = Utils::TweenHelper::ResetSequence(_hideSequence);
    _subRewardsSequence = Utils::TweenHelper::ResetSequence(_subRewardsSequence);
    if (auto* sub = SubRewardsTransform()) sub->SetLocalScale({_subRewardsDefaultScale, _subRewardsDefaultScale, 1});
}

void TournamentButton::UpdateView() {
    auto* tournament = Tournament();
    const bool exists = tournament && tournament->IsEventActive();
    SetShown(Face, exists);
    EventIconsOrderManager::ShowInColumn(*Object(), exists);
    // The remaining parts keep their old content while no event exists; they are brought up to
    // date by the first redraw after one does.
    if (!exists) return;
    const bool offline = Offline();
    // The mark asks for a visit: the event's time is over or its window has not been shown yet. It
    // stays hidden offline, when a click would lead to the connection error instead.
    SetShown(NotificationRoot, (tournament->IsEventTimeCompleted() || !tournament->WindowWasShown()) && !offline);
    const int32_t place = tournament->GetPlayerPlaceInLeaderboard();
    // Both are required before the place counts. A player who has joined while the bots are not
    // generated yet still gets the before-start look, with the number written but hidden.
    const bool joined = tournament->PlayerJoinedTournament() && tournament->BotsGenerated();
    if (auto* text = PlaceText.Get()) {
        text->SetText(std::to_string(place));
        text->Object()->SetActive(joined);
    }
    SetShown(NoInternetConnectionIcon, offline);
    if (auto* timer = EventTimer.Get()) timer->SetIsWorking(!offline);
    if (auto* art = PlaceArt.Get()) art->Show(TournamentLook::PlaceBackground(joined, place, PlaceSprites, BeforeStartSprite));
    if (auto* icon = EventIcon.Get()) {
        const auto resources = tournament->GetCurrentEventResources();
        const auto picture = resources ? resources->EventMetaIcon : nullptr;
        // The resources may come without a picture at first, so each redraw compares again. White
        // replaces the transparent colour from Build, without which the new sprite would stay
        // invisible.
        if (picture != icon->GetSprite()) {
            icon->SetSprite(picture);
            icon->SetColor(engine::Color::White());
        }
        icon->SetEnabled(picture != nullptr);
    }
}

void TournamentButton::OnClickButton() {
    if (Offline()) {
        Common::UI::CommonWindowsHelper::ShowNoInternetConnectionErrorWindow();
        return;
    }
    Events::UI::TournamentWindow::Open();
}

// Goes by the object's active state, so it remains true during the slide back until the callback
// in HideProgressBar switches the bar off.
bool TournamentButton::IsProgressBarShown() const {
    auto* bar = ProgressBar.Get();
    return bar && bar->Object()->ActiveSelf();
}

void TournamentButton::ProcessPendingItems() {
    auto* tournament = Tournament();
    // Offline, the items stay pending and nothing is animated.
    if (!tournament || Offline() || tournament->PendingItemsCount() <= 0) return;
    // While the event runs, the items are processed by the callback at the end of the bar's slide.
    // Otherwise there is no progress to show, and they are processed at once without the bar.
    if (tournament->IsEventRunning()) ShowProgressBar();
    else tournament->ProcessPendingEventItems();
}

void TournamentButton::ShowProgressBar() {
    auto* bar = ProgressBar.Get();
    if (!bar) return;
    using engine::tween::Ease;
    bar->Object()->SetActive(true);
    // A slide back may still be waiting or playing. It has to be dropped, or its callback would
    // deactivate the bar in the middle of the new run.
    _hideSequence = Utils::TweenHelper::ResetSequence(_hideSequence, false);
    // Out a little past its width, then back to it; the items enter once it is out.
    _showSequence = Utils::TweenHelper::ReplaceSequence(this, _showSequence);
    // The width goes to 220 * 1.06 = 233.2 in 0.1 s and settles at 220 over another 0.2 s, so the
    // items are processed 0.3 s after the start.
    auto overshoot = engine::tween::DOSizeDelta(*bar, {MaxProgressBarSize.x * 1.06f, MaxProgressBarSize.y}, 0.1f);
    overshoot->SetEase(Ease::InOutSine);
    _showSequence->Append(overshoot);
    _showSequence->Append(engine::tween::DOSizeDelta(*bar, MaxProgressBarSize, 0.2f));
    _showSequence->AppendCallback([] {
        // The controller is looked up again when the slide ends, as it may be gone by then.
        if (auto* tournament = Tournament()) tournament->ProcessPendingEventItems();
    });
    PlayEventSubRewardsViewsAnimations(_subRewardsDefaultScale, 0, 0.1f);
}

void TournamentButton::HideProgressBar() {
    auto* bar = ProgressBar.Get();
    if (!bar) return;
    using engine::tween::Ease;
    auto& self = GetTransform();
    _hideSequence = Utils::TweenHelper::ReplaceSequence(this, _hideSequence);
    auto& sequence = *_hideSequence;
    // Timeline in seconds: wait until 2.0, stretch the bar to 220 * 1.1 = 242 while the button
    // grows until 2.2, flash, close the bar by 2.3, deactivate it, then let the button settle
    // until 2.8. SubRewardsHiddenAfter is that same 2.3, so changing a duration before that point
    // means changing the constant too.
    sequence.AppendInterval(BarShownAfterFill);
    auto stretch = engine::tween::DOSizeDelta(*bar, {MaxProgressBarSize.x * 1.1f, MaxProgressBarSize.y}, 0.1f);
    stretch->SetEase(Ease::InSine);
    sequence.Append(stretch);
    auto grow = engine::tween::DOScale(self, 1.1f, 0.2f);
    grow->SetEase(Ease::InOutSine);
    sequence.Join(grow);
    const auto handle = HandleAs<TournamentButton>();
    // The callback runs seconds later, so it goes through a handle and does nothing if the button
    // has been destroyed meanwhile.
    sequence.AppendCallback([handle] {
        if (auto* b = handle.Get()) b->PlayPhaseAnimation();
    });
    sequence.Append(engine::tween::DOSizeDelta(*bar, MinProgressBarSize, 0.1f));
    // Comes after the closing tween; deactivating the bar earlier would cut the slide short.
    sequence.AppendCallback([handle] {
        if (auto* b = handle.Get(); b && b->ProgressBar.Get()) b->ProgressBar.Get()->Object()->SetActive(false);
    });
    auto dip = engine::tween::DOScale(self, 0.94f, 0.1f);
    dip->SetEase(Ease::InOutSine);
    sequence.Append(dip);
    auto rise = engine::tween::DOScale(self, 1.02f, 0.2f);
    rise->SetEase(Ease::InOutSine);
    sequence.Append(rise);
    // The bounce has to end on exactly 1.0, or the button would keep a changed size.
    sequence.Append(engine::tween::DOScale(self, 1.0f, 0.2f));
    PlayEventSubRewardsViewsAnimations(0, SubRewardsHiddenAfter, 0.1f);
}

bool TournamentButton::IsShowing() const { return _showSequence && _showSequence->IsPlaying(); }
bool TournamentButton::IsHiding() const { return _hideSequence && _hideSequence->IsPlaying(); }

void TournamentButton::PlayPhaseAnimation() {
    if (auto* phase = PhaseAnimation.Get()) phase->StartBounce();
}

void TournamentButton::PlayEventSubRewardsViewsAnimations(float endScale, float delay, float duration) {
    auto* sub = SubRewardsTransform();
    if (!sub) return;
    // The view has one sequence for both directions. A new show thus replaces a shrink still
    // waiting out its 2.3 s delay, which would otherwise hide the sub-reward during the new run.
    _subRewardsSequence = Utils::TweenHelper::ReplaceSequence(this, _subRewardsSequence);
    if (delay > 0) _subRewardsSequence->AppendInterval(delay);
    _subRewardsSequence->Append(engine::tween::DOScale(*sub, engine::Vector3{endScale, endScale, 1}, duration));
}

void TournamentButton::OnAnimationFinished(Progress from, Progress to) {
    UpdateView();
    // Equal ends mean that no progress was made, so no slide back is asked for.
    if (from == to) return;
    // Just a request: Update carries it out when the view's flow has ended, so the bar does not
    // close while the view still has steps to play.
    _hideWhenFlowEnds = true;
}

// True while the view, the lock, the item bounce or the slide out is busy. The slide back is not
// counted, so whoever waits for this flow does not also wait for the 2 s pause and the closing.
bool TournamentButton::IsFlowRunning() const {
    auto* view = EventProgressView.Get();
    auto* lock = LockedAnimation.Get();
    const bool bounce = _itemAcquiredSequence && _itemAcquiredSequence->IsPlaying();
    return (view && (view->IsFlowRunning() || view->IsAnimating())) || (lock && lock->IsPlaying()) || bounce ||
           IsShowing();
}

void TournamentButton::OnFlyingItemAcquired() {
    FlyingRewardTarget::OnFlyingItemAcquired();
    using engine::tween::Ease;
    auto& self = GetTransform();
    // Replacing the sequence restarts the bounce when items land in quick succession. One full
    // bounce takes 0.1 + 0.1 + 0.2 = 0.4 s and ends at scale 1.
    _itemAcquiredSequence = Utils::TweenHelper::ReplaceSequence(this, _itemAcquiredSequence);
    PlayPhaseAnimation();
    auto down = engine::tween::DOScale(self, 0.9f, 0.1f);
    down->SetEase(Ease::InOutSine);
    _itemAcquiredSequence->Append(down);
    auto up = engine::tween::DOScale(self, 1.04f, 0.1f);
    up->SetEase(Ease::InOutSine);
    _itemAcquiredSequence->Append(up);
    _itemAcquiredSequence->Append(engine::tween::DOScale(self, 1.0f, 0.2f));
}

void TournamentButton::Update() {
    // The connection state is polled here, since no subscription in Init reports it; the view is
    // redrawn once per change.
    if (const bool offline = Offline(); offline != _lastOffline) {
        _lastOffline = offline;
        UpdateView();
    }
    auto* view = EventProgressView.Get();
    if (_hideWhenFlowEnds && !(view && view->IsFlowRunning())) {
        // Cleared before hiding so that one request gives one slide back. Otherwise each frame
        // would replace the hide sequence and start its 2 s wait again, and the bar would not
        // close.
        _hideWhenFlowEnds = false;
        HideProgressBar();
    }
}

}  // namespace Dozered::Meta::Hud
