/*
 * Opens the kitchen's windows by type, giving each request a callback that sets the window up once
 * it exists. The callback uses a hook from SetUps or the window's own Init, and otherwise shows
 * the window as it is. The awaitable shows with waits of their own poll shared flags until the
 * window has closed, and DeInit ends those waits through the _leaving token.
 */
#include "kitchen/windows/helper/KitchenWindowsHelper.h"

#include <utility>

#include "ui/windows/WindowEvents.h"
#include "core/state/GameState.h"
#include "engine/async/Waits.h"
#include "engine/tween/Tweens.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "kitchen/windows/lastchance/LoseLastChanceWindow.h"
#include "kitchen/windows/loss/LossEarningsWindow.h"
#include "ui/windows/StandInSetUp.h"
#include "ui/windows/WindowContentLoader.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/WindowSetUps.h"

namespace Dozered::Kitchen::Windows {

using Common::UI::BaseWindow;
using Common::UI::WindowController;
using Common::UI::WindowType;
using Core::State::GameState;
using ::Dozered::Manager::LevelProcessManager;

namespace {

// Null when there is no level manager; callers test for it.
std::shared_ptr<LevelProcessManager> Process() { return GameState::TryGetManager<LevelProcessManager>(false); }

bool IsLevelActive() {
    const auto process = Process();
    return process && process->IsLevelActive();
}

}  // namespace

void KitchenWindowsHelper::ShowAsItIs(BaseWindow& window) {
    if (auto* controller = window.Controller()) controller->Show();
}

void KitchenWindowsHelper::ShowStandInAdBreak(BaseWindow& window, float seconds) {
    auto* controller = window.Controller();
    if (!controller) return;
    controller->Show();
    // A handle, not the pointer: the window may be gone before the interval is over, and Get then
    // gives null.
    auto handle = controller->HandleAs<WindowController>();
    engine::tween::CreateSequence()->AppendInterval(seconds).AppendCallback([handle] {
        // The player may have closed the window already, or it may not be free to hide; the
        // callback then does nothing.
        if (auto* shown = handle.Get(); shown && shown->CanHide()) shown->Hide();
    });
}

KitchenWindowsHelper::WindowSetUps& KitchenWindowsHelper::SetUps() {
    // One set for all helpers, made at the first call, so the hooks can be registered before a
    // kitchen scene exists and outlast it.
    static WindowSetUps setUps;
    return setUps;
}

KitchenWindowsHelper::KitchenWindowsHelper() {
    // The kitchen's own window templates name these components.
    Windows::LoseLastChanceWindow::RegisterTemplateType();
    Windows::LossEarningsWindow::RegisterTemplateType();
    Windows::PostLevelBoosterRecommendationWindow::RegisterTemplateType();
}

KitchenWindowsHelper::~KitchenWindowsHelper() { DeInit(); }

// May run twice, by an explicit call and again from the destructor, hence the checks. It is final
// for this helper: _leaving is not renewed, so a later ShowOrEnqueueUntilGone returns at once.
void KitchenWindowsHelper::DeInit() {
    CommonWindowsHelper::DeInit();
    if (!_leaving.IsCancellationRequested()) _leaving.Cancel();
    // Drops a win window still waiting out its delay; its onHide then does not run.
    if (_winSequence) _winSequence->Kill(false);
    _winSequence.reset();
}

void KitchenWindowsHelper::OnWindowHide(const Events::WindowHide& hide) {
    Common::UI::WindowPause::UnpauseBy(hide.WindowController);
}

// ---- pausing shows --------------------------------------------------------------

void KitchenWindowsHelper::TryShowPauseWindow() {
    if (!IsLevelActive()) return;
    ShowWindow(WindowType{PauseWindow}, [](BaseWindow& window) { SetUpOrShow(SetUps().pause, window); });
}

void KitchenWindowsHelper::TryShowExitConfirmWindow() {
    // Unlike the pause window, this one opens without asking whether a level is active.
    ShowWindow(WindowType{ExitLevelConfirmWindow}, [](BaseWindow& window) { SetUpOrShow(SetUps().exitConfirm, window); });
}

void KitchenWindowsHelper::TryShowLastChanceWindowByTime() {
    if (!IsLevelActive()) return;
    ShowWindow(WindowType{LoseLastChanceWindow}, [](BaseWindow& window) {
        if (auto* lastChance = dynamic_cast<Windows::LoseLastChanceWindow*>(&window)) lastChance->InitLoseByTime();
        else ShowAsItIs(window);
    });
}

void KitchenWindowsHelper::TryShowLastChanceWindowByVisitor() {
    if (!IsLevelActive()) return;
    ShowWindow(WindowType{LoseLastChanceWindow}, [](BaseWindow& window) {
        if (auto* lastChance = dynamic_cast<Windows::LoseLastChanceWindow*>(&window)) lastChance->InitLoseByVisitor();
        else ShowAsItIs(window);
    });
}

float KitchenWindowsHelper::WinWindowDelay() {
    const auto process = Process();
    // With an interstitial before the win and no reason to skip it the delay is 0. If it is to be
    // skipped, or there is no level manager, the delay is 2 s.
    if (process && !process->NeedToSkipInterstitial() && process->IsInterstitialBeforeWin()) return 0.0f;
    return WinWindowShowDelay;
}

void KitchenWindowsHelper::TryShowWinWindow(const ::Dozered::Manager::WinWindowShowParams& showParams,
                                            std::function<void()> onHide) {
    // A new request replaces one still in its delay: two calls within the 2 s open one window,
    // with the second call's parameters and onHide.
    if (_winSequence) _winSequence->Kill(false);
    _winSequence = engine::tween::CreateSequence();
    TryToHideAllWindows({});
    _winSequence->AppendInterval(WinWindowDelay());
    _winSequence->AppendCallback([showParams, onHide = std::move(onHide)] {
        // The window may open frames later, once its template has loaded: the set-up keeps copies.
        ShowWindow(WindowType{WinWindow}, [showParams, onHide](BaseWindow& window) {
            if (SetUps().win) {
                // The hook takes over fully: showing the window and running onHide are its work.
                SetUps().win(window, showParams, onHide);
                return;
            }
            if (auto* controller = window.Controller()) {
                // Attached before Show, so that the hide cannot come before there is anything to
                // hear it.
                if (onHide) controller->Hidden().Then(onHide);
                controller->Show();
            }
        });
    });
}

engine::Task<> KitchenWindowsHelper::TryShowAdBreakWindow(AdBreakType type, float closeTimer,
                                                          engine::CancellationToken token) {
    // The set-up is a plain callback and cannot await the hook's task, so it puts the task here.
    // Both the callback and this coroutine share the holder, which keeps the task from ending with
    // the set-up call.
    auto running = std::make_shared<std::optional<engine::Task<>>>();
    Init setUp = [type, closeTimer, running](BaseWindow& window) {
        if (SetUps().adBreak) {
            running->emplace(SetUps().adBreak(window, type, closeTimer));
            return;
        }
        ShowStandInAdBreak(window, closeTimer);
    };
    auto shown = ShowWindowAsync(WindowType{AdBreakWindow}, std::move(setUp), std::move(token));
    co_await shown;
}

void KitchenWindowsHelper::TryShowStartLevelWindowWithRecommendation(BoosterType boosterType) {
    ShowWindow(WindowType{StartLevelWindow},
               [boosterType](BaseWindow& window) { SetUpOrShow(SetUps().startWithRecommendation, window, boosterType); });
}

// ---- shows without a pause ------------------------------------------------------

engine::Task<> KitchenWindowsHelper::ShowOrEnqueueUntilGone(WindowType type, Init init) {
    auto windows = WindowController::Manager();
    // Without a window manager, or after DeInit, the request completes at once and init is never
    // called.
    if (!windows || _leaving.IsCancellationRequested()) co_return;
    // Dropped: other windows are up and the queue already holds an action.
    if (windows->HasWindows() && !windows->IsQueueEmpty()) co_return;
    // The wait below knows a window only by its type, so with no window up, a request for a type
    // already active or loading ends here instead of following another request's window.
    if (!windows->HasWindows() && (windows->HasActiveWindowType(type) || windows->IsLoading(type))) co_return;

    // Shared, since the callbacks may outlive this coroutine and still write to them.
    auto opened = std::make_shared<bool>(false);
    auto closed = std::make_shared<bool>(false);
    windows->ShowOrEnqueueSingleWindow(type, [init = std::move(init), opened, closed](BaseWindow& window) {
        *opened = true;
        // Registered before init, which may already show the window.
        if (auto* controller = window.Controller()) controller->Hidden().Then([closed] { *closed = true; });
        if (init) init(window);
    });
    // Held weakly during the wait, and the strong pointer is let go before suspending, so that a
    // waiting show does not keep the window manager alive.
    const std::weak_ptr<Common::UI::WindowManager> weak = windows;
    windows.reset();
    const engine::CancellationToken leaving = _leaving.Token();
    // Captures copies and no `this`, so the check can still be run after the helper is gone.
    const auto ended = [weak, type, opened, closed, leaving] {
        if (*closed || leaving.IsCancellationRequested()) return true;
        auto manager = weak.lock();
        if (!manager) return true;
        // An opened window that is no longer active has ended even if its Hidden never fired.
        if (*opened) return !manager->HasActiveWindowType(type);
        // Before the window opens, being queued, loading or active each keep the wait going. A
        // queued request waits on; one whose load failed is none of the three, and the wait ends.
        return !manager->IsTypeEnqueued(type) && !manager->IsLoading(type) && !manager->HasActiveWindowType(type);
    };
    co_await engine::WaitUntil(ended);
}

engine::Task<> KitchenWindowsHelper::TryShowLossEarningsWindow(std::shared_ptr<Core::Config::RewardItemInfo> coinReward,
                                                               int32_t adMultiplier) {
    Init setUp = [coinReward, adMultiplier](BaseWindow& window) {
        // Without a reward, or with a template of another class, Init is skipped but the window is
        // still shown, so the caller's wait has a window to follow.
        if (auto* earnings = dynamic_cast<Windows::LossEarningsWindow*>(&window); earnings && coinReward)
            earnings->Init(coinReward, adMultiplier);
        ShowAsItIs(window);
    };
    auto shown = ShowOrEnqueueUntilGone(WindowType{LossEarningsWindow}, std::move(setUp));
    co_await shown;
}

engine::Task<> KitchenWindowsHelper::TryShowBoosterRecommendationWindow() {
    Init setUp = [](BaseWindow& window) {
        // Asks for the interface, not a concrete class, so any window with a plain Init is set up.
        if (auto* recommendation = dynamic_cast<Common::UI::IPlainInitWindow*>(&window)) recommendation->Init();
        ShowAsItIs(window);
    };
    auto shown = ShowOrEnqueueUntilGone(WindowType{BoosterRecommendationWindow}, std::move(setUp));
    co_await shown;
}

void KitchenWindowsHelper::TryShowReplayWindow() {
    // Needs only the level manager, not an active level, so a replay can be offered when the level
    // is over.
    if (!Process()) return;
    ShowOrEnqueueSingleWindow(WindowType{StartLevelWindow}, [](BaseWindow& window) {
        // The replay hook only prepares the window and the Show follows here, whereas hooks run by
        // SetUpOrShow must show it themselves.
        if (SetUps().replay) SetUps().replay(window);
        ShowAsItIs(window);
    });
}

// ---- what the level's end flows ask ---------------------------------------------

bool KitchenWindowsHelper::IsWindowShown() const {
    auto windows = WindowController::Manager();
    // No window manager counts as no window shown.
    return windows && windows->HasWindows();
}

engine::Task<> KitchenWindowsHelper::ShowWinWindow(const ::Dozered::Manager::WinWindowShowParams& params) {
    auto closed = std::make_shared<bool>(false);
    TryShowWinWindow(params, [closed] { *closed = true; });
    const engine::CancellationToken leaving = _leaving.Token();
    // The token is needed besides the flag: DeInit can drop the window during its delay, and then
    // nothing would set closed.
    const auto isClosed = [closed, leaving] { return *closed || leaving.IsCancellationRequested(); };
    co_await engine::WaitUntil(isClosed);
}

engine::Task<> KitchenWindowsHelper::ShowAdBreakWindow(AdBreakType type, float seconds) {
    // Uses the helper's own token, where direct callers of TryShowAdBreakWindow pass theirs, so
    // the show is tied to DeInit.
    auto shown = TryShowAdBreakWindow(type, seconds, _leaving.Token());
    co_await shown;
}

engine::Task<> KitchenWindowsHelper::ShowNoAdsOfferWindow() {
    // The offer binds its buy button and its product when it is set up.
    auto shown = ShowOrEnqueueUntilGone(
        WindowType{NoAdsOfferWindow},
        Common::UI::SetUpOrTitle<Common::UI::IPlainInitWindow>([](Common::UI::IPlainInitWindow& offer) { offer.Init(); },
                                                               {}));
    co_await shown;
}

engine::Task<> KitchenWindowsHelper::ShowCommonRewardWindow(Core::Rewards::RewardsTrack track) {
    // The helper's token ties this show to DeInit as well.
    auto shown = TryShowCommonRewardWindow(_leaving.Token(), {}, track);
    co_await shown;
}

}  // namespace Dozered::Kitchen::Windows
