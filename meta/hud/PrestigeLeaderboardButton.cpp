/*
 * Builds and runs the prestige leaderboard's button. Build lays out the parts and fills the
 * handles, Start leads to Init, and Init subscribes to the leaderboard controller, whose events
 * all end in UpdateView. UpdateView reads the whole state afresh from the controller and the
 * connection, unless the view is frozen. Landing prestige coins take another path: the button
 * punches and passes the call on to the HUD's other prestige counters.
 */
#include "meta/hud/PrestigeLeaderboardButton.h"

#include <algorithm>

#include "core/common/InternetWatcher.h"
#include "core/state/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "events/ui/PrestigeLeaderboardViews.h"
#include "events/ui/TournamentViews.h"
#include "meta/hud/EventButtonLook.h"
#include "meta/hud/EventIconsOrderManager.h"
#include "ui/hud/UiManager.h"
#include "ui/views/DrawnViewParts.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowParts.h"
#include "util/tween/TweenHelper.h"

namespace Dozered::Meta::Hud {

namespace {

using Parts = Common::UI::DrawnViewParts;
using Core::Controller::Progress::PrestigeLeaderboardController;

PrestigeLeaderboardController* Leaderboards() { return Core::State::GameState::TryGet<PrestigeLeaderboardController>(); }

// The grace period counts as online, so a short loss of connection neither shows the offline mark
// nor blocks the tap.
bool Online() { return Common::InternetWatcher::IsInternetAvailable() || Common::InternetWatcher::InNoInternetGracePeriod(); }

void SetButtonPartShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    // Compares with the current state first, so repeated redraws do not call SetActive without a
    // change.
    if (auto* o = object.Get(); o && o->ActiveSelf() != shown) o->SetActive(shown);
}

}  // namespace

// The component sits on the root while all visible parts hang under Face. UpdateView can thus hide
// the picture by switching Face off without deactivating the object that carries the component.
PrestigeLeaderboardButton& PrestigeLeaderboardButton::Build(engine::GameObject& parent) {
    auto& root = Parts::Box(parent, "PrestigeLeaderboardButton", {0, 0}, {120, 96});
    auto& button = root.AddComponent<PrestigeLeaderboardButton>();
    auto& face = Parts::Box(root, "Face", {0, 0}, {120, 96});
    Parts::Panel(face, Events::UI::PrestigeLeaderboardWindow::TopSprite, true);
    Common::UI::UiArtImage::Add(face, "EventButton_Prestige", EventButtonBorder, EventButtonCorners);
    button.Button = face.AddComponent<engine::ui::Button>().HandleAs<engine::ui::Button>();
    button.Face = face.GetHandle();
    // Face is also the point flying rewards head for.
    button.RewardTarget = face.GetHandle();
    Parts::Fitted(Parts::Label(face, "Title", {0, 32}, {108, 26}, 18)).SetText(Common::UI::Parts::Translate(PrestigeButtonTitleId));
    auto& place = Parts::Box(face, "Place", {0, 0}, {48, 34});
    button.PlaceImage = Parts::Panel(place, Events::UI::TournamentLook::Gold).HandleAs<engine::ui::Image>();
    // front() needs at least one place sprite; this picture stands until UpdateView picks the one
    // for the real place.
    button.PlaceArt =
        Common::UI::UiArtImage::Add(place, Events::UI::TournamentLook::PlaceSprites().front()).HandleAs<Common::UI::UiArtImage>();
    button.PlaceText =
        Parts::Label(place, "Text", {0, 0}, {48, 34}, 20, engine::render::HorizontalAlign::Center, Common::UI::Parts::Ink)
            .HandleAs<engine::ui::Text>();
    auto& timerObject = Parts::Box(face, "Timer", {0, -32}, {116, 24});
    auto& timer = timerObject.AddComponent<Events::UI::PrestigeLeaderboardTimer>();
    timer.UseOnlyDigits = true;
    timer.TimerText = Parts::Label(timerObject, "Text", {0, 0}, {116, 24}, 15).HandleAs<engine::ui::Text>();
    auto& dot = NotificationDot(face, {52, 40}, 22);
    button.NotificationRoot = dot.GetHandle();
    auto& offline = NoInternetMark(face, {40, 0}, 34);
    button.NoInternetConnectionIcon = offline.GetHandle();
    button.PlaceSprites = Events::UI::TournamentLook::PlaceSprites();
    return button;
}

size_t PrestigeLeaderboardButton::PlaceSpriteIndex(int32_t place, size_t count) {
    // With no pictures there is no valid index, so the caller must check for an empty list before
    // using the 0 returned here.
    if (count == 0) return 0;
    // Places count from 1 and indexes from 0. With 3 pictures, place 1 gives 0, place 5 gives 4
    // clamped to 2, and place 0 gives -1 clamped to 0. The 64-bit step keeps the subtraction from
    // overflowing at the lowest int32_t.
    return static_cast<size_t>(std::clamp<int64_t>(static_cast<int64_t>(place) - 1, 0, static_cast<int64_t>(count) - 1));
}

void PrestigeLeaderboardButton::Start() {
    FlyingRewardTarget::Start();
    Init();
}

void PrestigeLeaderboardButton::Init() {
    // Must come before the actions are assigned anew below, since the old ones are needed to
    // remove the earlier subscriptions. Without it a second Init would leave the button subscribed
    // twice.
    Unsubscribe();
    const auto self = HandleAs<PrestigeLeaderboardButton>();
    if (auto* button = Button.Get()) {
        button->RemoveAllListeners();
        // The callbacks hold a handle instead of this and resolve it at each call, doing nothing
        // once it yields no button.
        button->AddListener([self] {
            if (auto* b = self.Get()) b->OnClick();
        });
    }
    if (auto* controller = Leaderboards()) {
        _onScore = QF::Events::Action<>([self] {
            if (auto* b = self.Get()) b->UpdateView();
        });
        _onStarted = QF::Events::Action<std::string>([self](const std::string&) {
            if (auto* b = self.Get()) b->UpdateView();
        });
        _onEnded = QF::Events::Action<Core::Controller::Progress::CompleteEventInfo>([self](const auto&) {
            if (auto* b = self.Get()) b->UpdateView();
        });
        controller->OnEventStarted.Subscribe(this, _onStarted);
        // One action serves both ways an event can end, finished or out of time, because both need
        // the same redraw.
        controller->OnEventFinished.Subscribe(this, _onEnded);
        controller->OnEventTimeCompleted.Subscribe(this, _onEnded);
        controller->OnChangedPlayerScore().Subscribe(this, _onScore);
        controller->OnChangedAnyBotScore().Subscribe(this, _onScore);
        _subscribed = true;
    }
    // Remembered here so that Update reacts to changes from this point on, not to the state just
    // drawn.
    _lastOnline = Online();
    UpdateView();
}

void PrestigeLeaderboardButton::Unsubscribe() {
    auto* controller = Leaderboards();
    if (!_subscribed || !controller) return;
    _subscribed = false;
    controller->OnEventStarted.Unsubscribe(_onStarted);
    controller->OnEventFinished.Unsubscribe(_onEnded);
    controller->OnEventTimeCompleted.Unsubscribe(_onEnded);
    controller->OnChangedPlayerScore().Unsubscribe(_onScore);
    controller->OnChangedAnyBotScore().Unsubscribe(_onScore);
}

void PrestigeLeaderboardButton::UnfreezeView() {
    // The flag has to be cleared first, or UpdateView would return early. The redraw catches up on
    // whatever was skipped while frozen.
    _freezeView = false;
    UpdateView();
}

void PrestigeLeaderboardButton::UpdateView() {
    auto* controller = Leaderboards();
    // Checked before the freeze: without a controller even a frozen button is hidden and taken out
    // of the column.
    if (!controller) {
        SetButtonPartShown(Face, false);
        EventIconsOrderManager::ShowInColumn(*Object(), false);
        return;
    }
    if (_freezeView) return;
    const bool online = Online();
    // Offline the place number gives way to the no-internet mark, so the two are switched in
    // opposite directions.
    if (auto* text = PlaceText.Get()) text->Object()->SetActive(online);
    SetButtonPartShown(NoInternetConnectionIcon, !online);
    const bool active = controller->IsActiveEvent();
    SetButtonPartShown(Face, active);
    EventIconsOrderManager::ShowInColumn(*Object(), active);
    // The badge needs a connection as well as a completed event time, so it never shows beside the
    // offline mark.
    SetButtonPartShown(NotificationRoot, controller->IsEventTimeCompleted() && online);
    if (!active) return;
    // Reached with an active event and an unfrozen view; from here on the button accepts prestige
    // currency as a flying reward.
    SupportedRewardTypes = {Economy::UI::Flying::RewardAcceptanceInfo{Core::Config::RewardItemType::Currency,
                                                                      Common::Enum::CurrencyType::Prestige}};
    const int32_t place = controller->GetPlayerPlaceInLeaderboard();
    if (auto* text = PlaceText.Get()) text->SetText(std::to_string(place));
    // The number above is written as it is, while the picture stops at the last one: with 3
    // pictures, place 5 reads "5" on the third.
    if (auto* art = PlaceArt.Get(); art && !PlaceSprites.empty())
        art->Show(PlaceSprites[PlaceSpriteIndex(place, PlaceSprites.size())]);
}

void PrestigeLeaderboardButton::OnClick() {
    if (!Online()) {
        Common::UI::CommonWindowsHelper::ShowNoInternetConnectionErrorWindow();
        return;
    }
    Events::UI::PrestigeLeaderboardWindow::Open();
}

void PrestigeLeaderboardButton::Update() {
    // The connection is polled and a redraw made only when it flips. If the view is frozen the
    // flip is still recorded, and UnfreezeView draws the result.
    if (const bool online = Online(); online != _lastOnline) {
        _lastOnline = online;
        UpdateView();
    }
}

void PrestigeLeaderboardButton::Punch() {
    if (!Object()) return;
    // The running sequence is handed over and its replacement stored in the same field, so punches
    // in quick succession do not pile up in separate sequences.
    _sequence = Utils::TweenHelper::ReplaceSequence(this, _sequence, true, false);
    auto punch = engine::tween::DOPunchScale(Object()->GetTransform(), {0.2f, 0.2f, 0.2f}, 0.4f, 1, 0);
    punch->SetEase(engine::tween::Ease::Linear);
    _sequence->Append(punch);
}

// Collects the counters at each call and stores none, so the raw pointers are meant for immediate
// use and HUD elements may come and go between calls.
std::vector<Economy::UI::Flying::IRewardCounterUi*> PrestigeLeaderboardButton::PrestigeCounters() const {
    std::vector<Economy::UI::Flying::IRewardCounterUi*> counters;
    const auto ui = Core::State::GameState::TryGetManager<Common::UI::UiManager>(false);
    if (!ui) return counters;
    for (Common::UI::BaseUI* element : ui->GetAllUi()) {
        // The button implements IRewardCounterUi too; leaving itself out keeps StartAnimation from
        // calling itself without end.
        if (!element || element == this || !element->CountsCurrency(Common::Enum::CurrencyType::Prestige)) continue;
        // Elements that count prestige but lack the counter interface give null here and are
        // passed over.
        if (auto* counter = dynamic_cast<Economy::UI::Flying::IRewardCounterUi*>(element)) counters.push_back(counter);
    }
    return counters;
}

void PrestigeLeaderboardButton::StartAnimation(Core::Config::RewardItemType itemType) {
    Punch();
    for (auto* counter : PrestigeCounters()) counter->StartAnimation(itemType);
}

void PrestigeLeaderboardButton::StartCounterAnimation(Core::Config::RewardItemType itemType) {
    Punch();
    for (auto* counter : PrestigeCounters()) counter->StartCounterAnimation(itemType);
}

void PrestigeLeaderboardButton::OnDestroy() {
    // The tween works on this object's transform, so the sequence is reset before the rest is torn
    // down.
    _sequence = Utils::TweenHelper::ResetSequence(_sequence, true, false);
    Unsubscribe();
    FlyingRewardTarget::OnDestroy();
}

}  // namespace Dozered::Meta::Hud
