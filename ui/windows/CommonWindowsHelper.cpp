/*
 * Turns requests for a window type into calls on the window manager, which is looked up anew for
 * each request. An opener builds a set-up function, ShowWindow wraps it so that the pause is taken
 * first, and the manager runs it on the window. The awaitable forms wrap it once more, so that the
 * window's hide sets a shared flag which the waiting coroutine polls. They must first rule out
 * requests the manager would ignore, since such a request never sets the flag. The only state of
 * an instance is its subscription to window-hide events.
 */
#include "ui/windows/CommonWindowsHelper.h"

#include <memory>

#include "core/context/HearthmereContext.h"
#include "ui/windows/WindowEvents.h"
#include "values/DarividIvuDov.h"
#include "engine/async/Waits.h"
#include "engine/tween/Tweens.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "ui/windows/StandInSetUp.h"
#include "ui/windows/TitledWindow.h"
#include "ui/windows/WindowContentLoader.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/WindowShowHideAnimation.h"

namespace Dozered::Common::UI {

using QF::Events::EventManager;
using QF::Utils::Logger::Log;

namespace {
// The application's manager, or the one the window controllers were given.
std::shared_ptr<WindowManager> Manager() { return WindowController::Manager(); }

// The request would be ignored: such a window is open (or hiding), or on its way.
bool IsIgnored(WindowManager& windows, const WindowType& type) {
    return windows.HasActiveWindowType(type) || windows.IsLoading(type);
}

}  // namespace

CommonWindowsHelper::Init CommonWindowsHelper::StandInInit(std::string title, std::function<void()> onHide) {
    return [title = std::move(title), onHide = std::move(onHide)](BaseWindow& window) {
        // Only a TitledWindow takes the title. The steps below apply to any window, so this init
        // also serves to show a window that was set up elsewhere.
        if (auto* titled = dynamic_cast<TitledWindow*>(&window); titled && !title.empty()) titled->SetTitle(title);
        auto* controller = window.Controller();
        if (!controller) return;
        // Attached before Show, so the action is in place by the time the window can hide. Without
        // a controller the window is neither shown nor given the action.
        if (onHide) controller->Hidden().Then(onHide);
        controller->Show();
    };
}

CommonWindowsHelper::CommonWindowsHelper() {
    // The action is kept in a member because DeInit needs the same one to unsubscribe. It calls
    // the virtual OnWindowHide through this, which is how a subclass's override receives the
    // event.
    _onWindowHide = QF::Events::Action<Events::WindowHide>([this](const Events::WindowHide& hide) { OnWindowHide(hide); });
    EventManager::Subscribe<Events::WindowHide>(this, _onWindowHide);
    _subscribed = true;
}

CommonWindowsHelper::~CommonWindowsHelper() { DeInit(); }

// May be called repeatedly: the scene starter's call and the destructor's both end here, and the
// flag turns the second into a no-op. Without the unsubscribe, the event manager would keep an
// action that points at a destroyed helper.
void CommonWindowsHelper::DeInit() {
    if (!_subscribed) return;
    EventManager::Unsubscribe<Events::WindowHide>(_onWindowHide);
    _subscribed = false;
}

void CommonWindowsHelper::OnWindowHide(const Events::WindowHide&) {}

// A missing manager is an error here, unlike in ShowOrEnqueueSingleWindow, which then does
// nothing. Any exception is logged and passed on, so the caller still has to expect it.
void CommonWindowsHelper::ShowWindow(const WindowType& type, Init init) {
    try {
        auto windows = Manager();
        if (!windows) throw std::runtime_error("CommonWindowsHelper.ShowWindow(" + type.Name + "): no window manager");
        windows->ShowWindow(type, [init = std::move(init)](BaseWindow& window) {
            // The pause is taken before the caller's set-up, which normally shows the window, so
            // the game is already held when the window appears.
            WindowPause::PauseBy(window.Controller());
            if (init) init(window);
        });
    } catch (...) {
        Log::TraceException(std::current_exception(), true);
        throw;
    }
}

engine::Task<void> CommonWindowsHelper::WaitForHide(std::shared_ptr<bool> closed, engine::CancellationToken token) {
    // Built before the await: a capturing lambda made inside the awaited expression miscompiles.
    const auto isClosed = [closed] { return *closed; };
    co_await engine::WaitUntil(isClosed, token);
}

namespace {
// Runs the caller's set-up first, then makes the window's hide set the flag. The callback shares
// ownership of the flag, so a hide that comes after the waiting coroutine was cancelled is
// harmless.
CommonWindowsHelper::Init ClosingInit(CommonWindowsHelper::Init init, std::shared_ptr<bool> closed) {
    return [init = std::move(init), closed](BaseWindow& window) {
        if (init) init(window);
        if (auto* controller = window.Controller()) controller->Hidden().Then([closed] { *closed = true; });
    };
}
}  // namespace

engine::Task<void> CommonWindowsHelper::ShowWindowAsync(WindowType type, Init init, engine::CancellationToken token) {
    auto closed = std::make_shared<bool>(false);
    auto windows = Manager();
    // An ignored request never runs its init, so the flag would stay false and the wait would last
    // until the token fired.
    if (windows && IsIgnored(*windows, type)) co_return;
    ShowWindow(type, ClosingInit(std::move(init), closed));
    auto hidden = WaitForHide(closed, token);
    co_await hidden;
}

void CommonWindowsHelper::ShowOrEnqueueSingleWindow(const WindowType& type, Init init) {
    if (auto windows = Manager()) windows->ShowOrEnqueueSingleWindow(type, std::move(init));
}

engine::Task<void> CommonWindowsHelper::ShowOrEnqueueSingleWindowAsync(WindowType type, Init init,
                                                                      engine::CancellationToken token) {
    auto closed = std::make_shared<bool>(false);
    auto windows = Manager();
    if (!windows) co_return;
    // Three outcomes. With no window open the request is shown now, unless the type is already on
    // its way. With one open and the queue empty it is queued, and the task waits through the
    // queueing and the showing. With one open and an action queued it is dropped. So of two
    // requests made behind an open window, the first waits and the second completes at once.
    const bool dropped = windows->HasWindows() && !windows->IsQueueEmpty();
    if (dropped || (!windows->HasWindows() && IsIgnored(*windows, type))) co_return;
    windows->ShowOrEnqueueSingleWindow(type, ClosingInit(std::move(init), closed));
    auto hidden = WaitForHide(closed, token);
    co_await hidden;
}

namespace {
// Fades the window's own animation one way, with the background alongside.
engine::Task<void> Fade(WindowType type, bool down, engine::CancellationToken token) {
    auto windows = Manager();
    auto* window = windows ? windows->GetActiveWindow(type) : nullptr;
    auto* controller = window ? window->Controller() : nullptr;
    auto* animation = controller ? controller->ShowHideAnimation.Get() : nullptr;
    // No manager, no active window of the type, no controller or no animation: the fade completes
    // at once and changes nothing.
    if (!animation) co_return;
    if (controller->WithBackground)
        if (auto* background = windows->Background()) {
            if (down) background->Hide(false);
            else background->Show(false, controller->BackgroundType);
        }
    // The window can be destroyed while the fade is awaited, so the animation is reached through a
    // handle afterwards, not through the raw pointer.
    const auto handle = animation->HandleAs<WindowShowHideAnimation>();
    // The fade borrows the window's own animation by overriding its type for one run. The previous
    // values are kept so that a later regular show or hide plays as configured.
    const auto previousEnd = animation->EndAnim;
    const auto previousStart = animation->StartAnim;
    std::shared_ptr<engine::tween::Sequence> seq;
    if (down) {
        // Set before the sequence is requested, so that the sequence is built for the fade and not
        // for the window's usual ending.
        animation->EndAnim = EndAnimType::FadeDown;
        seq = animation->GetHideSequence();
    } else {
        animation->StartAnim = StartAnimType::FadeUp;
        seq = animation->GetShowSequence();
    }
    auto done = std::make_shared<bool>(false);
    // Appended last, so the flag is set only after the whole sequence has played.
    seq->AppendCallback([done] { *done = true; });
    const auto finished = [done] { return *done; };
    try {
        co_await engine::WaitUntil(finished, token);
    } catch (...) {
        // The wait was broken off: the sequence is stopped so that it does not go on animating
        // with nobody waiting, and the exception continues to the caller.
        seq->Kill(false);
        throw;
    }
    // Empty when the animation went away during the fade. Otherwise only the field this direction
    // changed is restored: EndAnim after fading down, StartAnim after fading up.
    if (auto* still = handle.Get()) {
        if (down) still->EndAnim = previousEnd;
        else still->StartAnim = previousStart;
    }
}
}  // namespace

// Plays the hide animation without asking the manager to hide anything, so TryFadeUpWindow can
// still find the window as an active one.
engine::Task<void> CommonWindowsHelper::TryFadeDownWindow(WindowType type, engine::CancellationToken token) {
    return Fade(std::move(type), true, std::move(token));
}

engine::Task<void> CommonWindowsHelper::TryFadeUpWindow(WindowType type, engine::CancellationToken token) {
    return Fade(std::move(type), false, std::move(token));
}

// Returns without waiting for the load. A failed preload is logged and not reported to the caller;
// without a manager nothing happens.
void CommonWindowsHelper::DownloadWindowBundle(const WindowType& type) {
    if (auto windows = Manager())
        windows->PreloadWindowBundle(type).Catch([](std::exception_ptr error) { Log::TraceException(error, false); });
}

bool CommonWindowsHelper::IsWindowDownloaded(const WindowType& type) const {
    auto windows = Manager();
    return windows && windows->IsWindowBundleLoaded(type);
}

// Without a manager there is nothing to hide, so the callback runs at once and the caller's next
// step is not lost.
void CommonWindowsHelper::TryToHideAllWindows(std::function<void()> callback) {
    if (auto windows = Manager()) windows->TryToHideAllWindows(std::move(callback));
    else if (callback) callback();
}

// ---- openers ----------------------------------------------------------------

void CommonWindowsHelper::ShowErrorWindow(ErrorWindowType type, const std::string& text, bool,
                                          std::function<void()> onHide) {
    // Logged before the window is requested, so the error is on record even when the window cannot
    // be shown.
    QF::Utils::Logger::Log::TraceError(DarividIvuDov::Window, "ERROR WINDOW CALLED " + text);
    // The last text is for a window that is no IErrorWindow: with the text "timeout" it reads
    // "Loading error: timeout. Tap to retry".
    ShowWindow(WindowType{ErrorWindow},
               SetUpWithHideOrTitle<IErrorWindow>(
                   [type, text](IErrorWindow& window, std::function<void()> hide) { window.Setup(type, text, hide); },
                   "Loading error: " + text + ". Tap to retry", std::move(onHide)));
}

namespace {
// Shared by the plain and the awaitable opener, so both set the window up the same way; the
// awaitable one passes no details.
CommonWindowsHelper::Init NoInternetInit(std::function<void()> onHide, bool isNoAdsError, std::string details) {
    return SetUpWithHideOrTitle<INoInternetConnectionWindow>(
        [isNoAdsError, details](INoInternetConnectionWindow& window, std::function<void()> hide) {
            window.Setup(hide, isNoAdsError, details);
        },
        {}, std::move(onHide));
}
}  // namespace

void CommonWindowsHelper::ShowNoInternetConnectionErrorWindow(std::function<void()> onHide, bool isNoAdsError,
                                                              const std::string& errorDetails) {
    ShowWindow(WindowType{NoInternetWindow}, NoInternetInit(std::move(onHide), isNoAdsError, errorDetails));
}

void CommonWindowsHelper::ShowNoDiskSpaceErrorWindow(std::function<void()> onHide) {
    ShowWindow(WindowType{"NoDiskSpaceErrorWindow"},
               SetUpWithHideOrTitle<INoDiskSpaceErrorWindow>(
                   [](INoDiskSpaceErrorWindow& window, std::function<void()> hide) { window.Setup(hide); }, {},
                   std::move(onHide)));
}

engine::Task<void> CommonWindowsHelper::ShowNoInternetConnectionErrorWindowAsync(engine::CancellationToken token,
                                                                                 std::function<void()> hideAction,
                                                                                 bool isNoAdsError) {
    // Built before the await: temporaries inside the awaited expression miscompile.
    auto shown = ShowWindowAsync(WindowType{NoInternetWindow}, NoInternetInit(std::move(hideAction), isNoAdsError, {}),
                                 token);
    co_await shown;
}

void CommonWindowsHelper::TryShowShopWindow(std::function<void()> onShown, const std::string& source) {
    ShowWindow(WindowType{ShopWindow}, [onShown = std::move(onShown), source](BaseWindow& window) {
        // Zero stands for no required amount: this is the ordinary shop, while
        // TryShowShopMomentOfNeedWindow opens the same window type with the coins needed.
        SetUpOrTitle<IShopWindow>([source](IShopWindow& shop) { shop.Init(0, source); }, {})(window);
        // Runs as part of the set-up, after the shop's own, so a request the manager ignores does
        // not call it.
        if (onShown) onShown();
    });
}

// A shop without IShopWindow shows the amount in its title, so 250 gives "ShopWindow: 250".
void CommonWindowsHelper::TryShowShopMomentOfNeedWindow(int requiredCoinsCount, const std::string& source) {
    ShowWindow(WindowType{ShopWindow},
               SetUpOrTitle<IShopWindow>(
                   [requiredCoinsCount, source](IShopWindow& shop) { shop.Init(requiredCoinsCount, source); },
                   std::string(ShopWindow) + ": " + std::to_string(requiredCoinsCount)));
}

void CommonWindowsHelper::TryShowEnergyWindow() {
    ShowWindow(WindowType{LifePurchaseWindow},
               SetUpOrTitle<IPlainInitWindow>([](IPlainInitWindow& window) { window.Init(); }, {}));
}

// The text is for a window that is no IBoosterWindow. A booster named "Timer" in a moment of need
// gives "BoosterWindow: Timer (moment of need)"; otherwise the suffix is left out.
void CommonWindowsHelper::TryShowBoosterWindow(const std::string& boosterName, bool momentOfNeed) {
    ShowWindow(WindowType{BoosterWindow},
               SetUpOrTitle<IBoosterWindow>([boosterName, momentOfNeed](IBoosterWindow& window) { window.Init(boosterName, momentOfNeed); },
                                            std::string(BoosterWindow) + ": " + boosterName + (momentOfNeed ? " (moment of need)" : "")));
}

// False without a manager, so false does not promise that ShowWindow will succeed: it throws in
// that case.
bool CommonWindowsHelper::IsShowIgnored(const WindowType& type) {
    auto windows = Manager();
    return windows && IsIgnored(*windows, type);
}

// Looks at the top window only, so an open window of the type beneath another one gives false, as
// does having no window at all. The comparison uses WindowTypeName, which a window standing in for
// several types can override.
bool CommonWindowsHelper::IsCurrentWindow(const std::string& type) {
    auto windows = Manager();
    auto* top = windows ? windows->CurrentWindow() : nullptr;
    auto* window = top ? top->Window() : nullptr;
    return window && window->WindowTypeName() == type;
}

}  // namespace Dozered::Common::UI
