/*
 * Counts down, announces and pays out a timed leaderboard event, drawing its windows in code. An
 * announcing window holds the popup flow back while the player goes on to a level; the leaderboard
 * window feeds a shared board view and ends the event. Build makes the parts once, Init attaches
 * data and listeners, and DeInit takes them off again. A window shown without an earlier Init sets
 * itself up in UpdateUiState. The controller is looked up afresh at each use and may be null,
 * while callbacks hold a handle to their window and do nothing once it is gone.
 */
#include "events/ui/PrestigeLeaderboardViews.h"

#include "core/common/InternetWatcher.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/controller/PrestigeLeaderboardController.h"
#include "events/ui/EventViewParts.h"
#include "ui/views/DrawnViewParts.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/IMetaPopupFlow.h"
#include "ui/windows/MetaWindowsHelper.h"
#include "ui/windows/StandInSetUp.h"
#include "ui/windows/WindowHelperHolder.h"
#include "ui/windows/WindowParts.h"
#include "util/localization/TimeDeltaExtensions.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Events::UI {

namespace Parts = Common::UI::Parts;
using Core::Controller::Progress::PrestigeLeaderboardController;
using Core::State::GameState;
using QF::Localization::Utils::TimeDeltaExtensions;
using ViewParts::FormatOr;
using ViewParts::SetShown;
using ViewParts::SetText;

namespace {

// Null while the game state has no such controller, so callers check the result before use.
PrestigeLeaderboardController* Leaderboards() { return GameState::TryGet<PrestigeLeaderboardController>(); }

// The grace period counts as online, so a short loss of connection neither blanks the timer nor
// blocks a claim.
bool Online() { return Common::InternetWatcher::IsInternetAvailable() || Common::InternetWatcher::InNoInternetGracePeriod(); }

}  // namespace

// ---- timer

void PrestigeLeaderboardTimer::Start() {
    // The flag is set directly, without SetActive: UpdateTimer writes the text for both cases
    // right after.
    _isActive = Online();
    UpdateTimer();
}

// Replaces the inherited switch without calling it: the flag and the text change, not the object.
// Switching on writes no text, so the caller has to follow with UpdateTimer or "---" stays until
// the next tick.
void PrestigeLeaderboardTimer::SetActive(bool active) {
    _isActive = active;
    if (!active) SetText(TimerText, "---");
}

// The connection is compared each frame, so a change shows at once; the countdown itself is
// rewritten about once a second.
void PrestigeLeaderboardTimer::Update() {
    if (const bool online = Online(); online != _isActive) {
        SetActive(online);
        if (online) UpdateTimer();
    }
    _tick += ViewParts::FrameTime();
    if (_tick < 1) return;
    // The overshoot is dropped, not carried over: with frames of 0.4 s the text is renewed at 1.2
    // s and counting starts again from 0.
    _tick = 0;
    UpdateTimer();
}

// Being offline wins over the event's state. Without an active event the last text is left
// standing.
void PrestigeLeaderboardTimer::UpdateTimer() {
    auto* controller = Leaderboards();
    if (!_isActive) {
        SetText(TimerText, "---");
        return;
    }
    if (!controller || !controller->IsActiveEvent()) return;
    auto left = controller->GetRemainingTime();
    // Zero counts as ended too, so a countdown of nothing is not shown.
    if (left <= QF::Utils::TimeDelta::Zero) {
        SetText(TimerText, Parts::Translate(EndedTimerTextId));
    } else if (UseOnlyDigits) {
        SetText(TimerText, TimeDeltaExtensions::GetTimeString(left, 2, QF::Localization::Utils::TimePrecision::Seconds,
                                                              QF::Localization::Utils::TimePrecision::Days));
    } else {
        // If the translated text cannot take the time as its argument, FormatOr shows that text
        // unformatted.
        SetText(TimerText, FormatOr(Parts::Translate(TimerTextId), {TimeDeltaExtensions::GetOfferTimeString(left)}));
    }
}

// ---- window types

void PrestigeLeaderboardViewTypes::Register() {
    // A name that is already registered is skipped, so calling this again changes nothing.
    ViewParts::RegisterDrawnWindow<PrestigeLeaderboardStartWindow>(PrestigeLeaderboardStartWindow::ComponentName);
    ViewParts::RegisterDrawnWindow<PrestigeLeaderboardWindow>(PrestigeLeaderboardWindow::ComponentName);
}

// ---- start window

void PrestigeLeaderboardStartWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void PrestigeLeaderboardStartWindow::Build() {
    // The button doubles as the mark that the window is built: Awake and Init both call Build, and
    // whichever comes second returns here.
    if (ContinueButton) return;
    auto& self = Parts::PrepareWindow(*this);
    auto& card = *Parts::Card(self, "Prestige Start Card", {0.2f, 0.2f}, {0.8f, 0.8f}, TournamentLook::Card).Object();
    auto& header = *Parts::TitleBar(card, "Prestige Start Header", {0, 0.8f}, {1, 1}, PrestigeLeaderboardWindow::TopSprite).Object();
    Parts::Label(header, "Title", {0.05f, 0.05f}, {0.95f, 0.95f}, 90,
                 Parts::Translate("Windows.PrestigeLeaderboardStartWindow.Title"), {1, 1, 1, 1});
    Parts::Label(card, "Prestige Start Text", {0.05f, 0.35f}, {0.95f, 0.75f}, 96,
                 Parts::Translate(PrestigeLeaderboardWindow::LeaderboardTextId));
    ContinueButton = Parts::Button(card, "Prestige Start Continue", {0.3f, 0.06f}, {0.7f, 0.28f}, TournamentLook::Play,
                                   Parts::Translate("Windows.PrestigeLeaderboardStartWindow.Continue"))
                         .HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
}

void PrestigeLeaderboardStartWindow::Init() {
    Build();
    _setUp = true;
    // Setting the window up already counts as having announced the event, whether or not the
    // player presses the button.
    if (auto* controller = Leaderboards()) controller->MarkCurrentEventAsShown();
    const auto self = HandleAs<PrestigeLeaderboardStartWindow>();
    // Earlier listeners are replaced, so a repeated Init does not start the flow twice for one
    // press. The flow runs detached; nobody waits for its result.
    if (auto* button = ContinueButton.Get()) button->RemoveAllAndAddListener([self] {
            if (auto* window = self.Get()) window->RunContinueFlow().Forget();
        });
}

// Pauses the popups, hides this window, waits for the start-level window on the meta screen and
// resumes the popups. Without a popup flow it ends at once and the window stays as it is.
engine::Task<> PrestigeLeaderboardStartWindow::RunContinueFlow() {
    const auto popups = GameState::TryGetManager<Common::UI::IMetaPopupFlow>(false);
    if (!popups) co_return;
    // Paused before Hide, so the flow is already held back when this window leaves the screen.
    popups->PausePopupFlow();
    Hide();
    // The window may be gone after the wait: nothing of it is touched below.
    const auto holder = GameState::TryGetManager<Common::UI::WindowHelperHolder>(false);
    const auto helper = holder && holder->IsMeta() ? holder->MetaHelper<Meta::MetaWindowsHelper>() : nullptr;
    if (helper) {
        // Made at the first run and kept for later ones; OnDestroy cancels it, which is how the
        // wait learns that the window is gone.
        if (!_destroyed) _destroyed = std::make_shared<engine::CancellationTokenSource>();
        try {
            auto shown = helper->ShowStartLevelWindowAsync(_destroyed->Token());
            co_await shown;
        } catch (const std::exception&) {
            // A cancelled or failed wait still lets the popups go on.
        }
    }
    // Reached with or without a helper and after a caught exception, which keeps the pause paired.
    // It uses a local of the coroutine, which outlives the window.
    popups->ResumePopupFlow();
}

void PrestigeLeaderboardStartWindow::OnDestroy() {
    if (_destroyed) _destroyed->Cancel();
    BaseWindow::OnDestroy();
}

void PrestigeLeaderboardStartWindow::DeInit() {
    // Clearing the flag lets the next showing run Init again and put the listener back.
    _setUp = false;
    if (auto* button = ContinueButton.Get()) button->RemoveAllListeners();
}

void PrestigeLeaderboardStartWindow::UpdateUiState(bool isShown) {
    // Set up before the base class handles the showing, so the button already has its listener by
    // then.
    if (isShown && !_setUp) Init();
    BaseWindow::UpdateUiState(isShown);
}

// ---- leaderboard window

void PrestigeLeaderboardWindow::Open() {
    Common::UI::CommonWindowsHelper::ShowOrEnqueueSingleWindow(
        Common::UI::WindowType{ComponentName},
        Common::UI::SetUpOrTitle<PrestigeLeaderboardWindow>(
            [](PrestigeLeaderboardWindow& window) {
                // The completion captures nothing of the window, so it still works after the
                // window has closed. It shows the reward window just for a result with rewards.
                window.Init([](EventWindowResult result) {
                    if (result == EventWindowResult::CompletedWithRewards)
                        Common::UI::CommonWindowsHelper::TryShowCommonRewardWindow({}, Core::Rewards::RewardsTrack::General);
                });
            },
            ComponentName));
}

void PrestigeLeaderboardWindow::Awake() {
    BaseWindow::Awake();
    Build();
}

void PrestigeLeaderboardWindow::Build() {
    if (CloseWindowButton) return;
    auto& self = Parts::PrepareWindow(*this);
    auto& card = *Parts::Card(self, "Prestige Card", {0.12f, 0.06f}, {0.88f, 0.94f}, TournamentLook::Card).Object();
    auto& header = Parts::TitleBar(card, "Prestige Header", {0, 0.86f}, {1, 1}, TopSprite);
    WindowBackgroundImage = header.HandleAs<engine::ui::Image>();
    Parts::Label(*header.Object(), "Prestige Title", {0.1f, 0.05f}, {0.9f, 0.95f}, 100,
                 Parts::Translate("Windows.PrestigeLeaderboardWindow.Title"), {1, 1, 1, 1});
    CloseWindowButton = Parts::CloseButton(*header.Object(), "Prestige Close", {0.92f, 0.12f}, {0.99f, 0.88f})
                            .HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
    LeaderboardText = Common::UI::DrawnViewParts::Fitted(Parts::Label(card, "Prestige Desc", {0.04f, 0.775f}, {0.96f, 0.86f}, 96), 92)
                          .HandleAs<engine::ui::Text>();
    // The timer and the claim button below share one rectangle, {0.3, 0.02} to {0.7, 0.1};
    // UpdateView shows one of the two, depending on whether the time is over.
    auto& timerObject = Parts::Child(card, "Prestige Timer", {0.3f, 0.02f}, {0.7f, 0.1f});
    auto& timer = timerObject.AddComponent<PrestigeLeaderboardTimer>();
    timer.TimerText = Parts::Label(timerObject, "Text", {0, 0}, {1, 1}, 96).HandleAs<engine::ui::Text>();
    EventTimer = timerObject.GetHandle();
    auto& board = Parts::Child(card, "Prestige Board Back", {0.04f, 0.12f}, {0.96f, 0.77f});
    Parts::Inset(board, "Back", {0, 0}, {1, 1}, {0.90f, 0.86f, 0.94f, 1});
    Leaderboard = LeaderboardView::Build(board, "Prestige Board", Rows, LeaderboardRewardsLook::OnePerReward)
                      .HandleAs<LeaderboardView>();
    ClaimRewardsButton = Parts::Button(card, "Prestige Claim", {0.3f, 0.02f}, {0.7f, 0.1f}, TournamentLook::Play, "")
                             .HandleAs<Utils::ComponentWrappers::ButtonWrapper>();
    // The button is made with an empty caption that UpdateView fills. The search includes inactive
    // children and relies on the button having a text below it, as the result is used unchecked.
    if (auto* claim = ClaimRewardsButton.Get())
        RewardButtonText = claim->Object()->GetComponentInChildren<engine::ui::Text>(true)->HandleAs<engine::ui::Text>();
}

void PrestigeLeaderboardWindow::Init(Completion onComplete) {
    Build();
    // Has to come before the members below are replaced: it unsubscribes the old time listener,
    // which could not be found again afterwards. It also clears the flag, so the flag is set after
    // it.
    DeInit();
    _setUp = true;
    _onComplete = std::move(onComplete);
    auto* controller = Leaderboards();
    if (!controller) return;
    // The getters look the controller up on each call and answer null or an empty list without
    // one; the two score buses are passed by address.
    if (auto* board = Leaderboard.Get())
        board->Init(&controller->OnChangedPlayerScore(), &controller->OnChangedAnyBotScore(),
                    [](int32_t place) { return Leaderboards() ? Leaderboards()->GetLeaderboardReward(place) : nullptr; },
                    [] { return Leaderboards() ? Leaderboards()->GetLeaderboard() : std::vector<Row>{}; });
    controller->MarkLeaderboardWindowAsShown();
    const auto self = HandleAs<PrestigeLeaderboardWindow>();
    // Claim and close share one handler; Complete decides by the event's state whether there is
    // anything to pay.
    if (auto* claim = ClaimRewardsButton.Get()) claim->RemoveAllAndAddListener([self] {
            if (auto* window = self.Get()) window->Complete();
        });
    if (auto* close = CloseWindowButton.Get()) close->RemoveAllAndAddListener([self] {
            if (auto* window = self.Get()) window->Complete();
        });
    // Kept as a member because DeInit needs the same action to unsubscribe it.
    _onTimeCompleted = QF::Events::Action<Core::Controller::Progress::CompleteEventInfo>([self](const auto&) {
        if (auto* window = self.Get()) window->UpdateView();
    });
    controller->OnEventTimeCompleted.Subscribe(this, _onTimeCompleted);
    UpdateView();
}

void PrestigeLeaderboardWindow::UpdateView() {
    auto* controller = Leaderboards();
    const bool ended = controller && controller->IsEventTimeCompleted();
    SetShown(EventTimer, !ended);
    if (auto* claim = ClaimRewardsButton.Get()) claim->Object()->SetActive(ended);
    SetText(LeaderboardText, Parts::Translate(ended ? LeaderboardEndTextId : LeaderboardTextId));
    // What the player's place pays now: the place is read again when the reward is claimed.
    const auto* rewards = controller ? controller->GetLeaderboardReward(controller->GetPlayerPlaceInLeaderboard()) : nullptr;
    // No reward entry and an empty one are treated alike: the button then offers to complete, not
    // to claim.
    SetText(RewardButtonText, Parts::Translate(rewards && !rewards->empty() ? ButtonWithRewardId : ButtonWithoutRewardId));
    if (auto* back = WindowBackgroundImage.Get()) back->SetColor(ended ? TopEndSprite : TopSprite);
}

void PrestigeLeaderboardWindow::Complete() {
    // Hidden first, so the window goes away whichever way the rest ends.
    Hide();
    // Offline the event is left unfinished and nothing is paid out.
    if (!Online()) {
        Common::UI::CommonWindowsHelper::ShowNoInternetConnectionErrorWindow();
        return;
    }
    auto* controller = Leaderboards();
    // Before the time is over this is a plain close, and the completion is not called.
    if (!controller || !controller->IsEventTimeCompleted()) return;
    // The place and its rewards at the claim, not at the opening: the board moves on while the window is open.
    const auto* found = controller->GetLeaderboardReward(controller->GetPlayerPlaceInLeaderboard());
    // Copied before the event is finished, because the pointer leads into data that the next two
    // calls may change.
    const Core::Config::RewardItemInfoList rewards = found ? *found : Core::Config::RewardItemInfoList{};
    controller->FinishEvent();
    controller->TryStartNewEvent();
    const auto onComplete = _onComplete;
    if (!rewards.empty()) {
        // Queued before the completion runs, since the one given by Open shows the reward window
        // for this same track.
        if (auto* queue = GameState::TryGet<Core::Controller::RewardsController>())
            queue->AddPendingRewards(rewards, RewardSourceName, Core::Rewards::RewardsTrack::General);
        if (onComplete) onComplete(EventWindowResult::CompletedWithRewards);
    } else if (onComplete) {
        onComplete(EventWindowResult::Completed);
    }
}

// Init runs this on a window that was not set up before, so each part is checked first, the time
// listener included.
void PrestigeLeaderboardWindow::DeInit() {
    _setUp = false;
    if (auto* board = Leaderboard.Get()) board->DeInit();
    if (auto* claim = ClaimRewardsButton.Get()) claim->RemoveAllListeners();
    if (auto* close = CloseWindowButton.Get()) close->RemoveAllListeners();
    if (auto* controller = Leaderboards(); controller && _onTimeCompleted)
        controller->OnEventTimeCompleted.Unsubscribe(_onTimeCompleted);
}

void PrestigeLeaderboardWindow::UpdateUiState(bool isShown) {
    // The empty completion means no reward window follows a claim here; the rewards are still
    // queued.
    if (isShown && !_setUp) Init(Completion{});
    BaseWindow::UpdateUiState(isShown);
}

}  // namespace Dozered::Events::UI
