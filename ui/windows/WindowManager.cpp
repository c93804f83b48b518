/*
 * Keeps the stack of open windows, finds or loads an instance for each requested type, and runs
 * queued actions once the stack is empty. A request tries an instance already on screen, then a
 * hidden one, the cache, the embedded template and lastly the bundle; those that yield a window
 * meet in OpenWindow. The stack itself changes when a controller announces its state: OnShow
 * pushes, OnHide removes and may start the queue. Promise continuations test _alive before
 * touching the manager, and the sets of pending types tell them and the queue what is still on its
 * way.
 */
#include "ui/windows/WindowManager.h"

#include <algorithm>

#include "core/context/HearthmereContext.h"
#include "values/DarividIvuDov.h"
#include "content/loading/LoadingService.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "foundation/util/ExceptionText.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowCanvas.h"
#include "ui/windows/WindowContentLoader.h"
#include "ui/windows/WindowController.h"
#include "ui/windows/WindowShowHideAnimation.h"

namespace Dozered::Common::UI {

using QF::Events::EventManager;
using QF::Utils::Logger::Log;

namespace {
void Trace(const std::string& message) { Log::TraceError(DarividIvuDov::Window, message); }

std::string Describe(const WindowController* controller) {
    return controller && controller->Object() ? controller->Object()->Name() : std::string("none");
}

// An object whose destruction has been requested can still be reached through its handle, so a
// null test alone would let a dying window be reused.
bool Live(const engine::GameObject* object) { return object && !object->IsDestroyRequested(); }
}  // namespace

WindowManager::WindowManager(std::shared_ptr<WindowContentLoader> loader, std::shared_ptr<WindowCache> cache,
                             std::shared_ptr<WindowCanvas> canvas)
    : _loader(std::move(loader)), _cache(std::move(cache)), _canvas(std::move(canvas)) {
    // The delegate is kept as a member because the destructor has to unsubscribe with the same
    // one.
    _onStateChanged = QF::Events::Action<Events::WindowStateChanged>(
        [this](const Events::WindowStateChanged& changed) { OnStateChanged(changed); });
    EventManager::Subscribe<Events::WindowStateChanged>(this, _onStateChanged);
}

// The manager lives as long as the process; one made for a test or a
// rebuilt context must not be called after it is gone.
WindowManager::~WindowManager() { EventManager::Unsubscribe<Events::WindowStateChanged>(_onStateChanged); }

// ---- showing -------------------------------------------------------------

bool WindowManager::HasActiveWindow(const WindowType& type) const {
    // This searches the registered controllers, not the stack, and wants the object active in the
    // hierarchy. A registered but inactive instance therefore does not block a new request.
    for (const auto& handle : _activeWindows) {
        auto* controller = handle.Get();
        if (!controller || !controller->Object() || !controller->Object()->ActiveInHierarchy()) continue;
        if (auto* object = controller->Object(); FindWindowComponent(*object, type)) return true;
    }
    return false;
}

void WindowManager::ShowWindow(const WindowType& type, Init init) {
    // Where a maintainer reads what the player was shown.
    Log::Trace(DarividIvuDov::Window, "WindowManager.ShowWindow: " + type.Name);
    // Also while its template is on its way: a second request would open it twice.
    if (HasActiveWindow(type) || _loadingQueue.contains(type) || _showing.contains(type)) return;
    // A hidden instance is matched by its type name and taken off the list before use, so it can't
    // be handed out twice. If its object is being destroyed, the search stops and the request goes
    // on to the cache. Both ways out leave the loop right after the erase, so the invalidated
    // iterator is never advanced.
    for (auto it = _inactiveWindows.begin(); it != _inactiveWindows.end(); ++it) {
        auto* window = it->Get();
        if (!window || window->WindowTypeName() != type.Name) continue;
        _inactiveWindows.erase(it);
        if (!Live(window->Object())) break;
        OpenWindow(type, window->Controller(), window, init);
        return;
    }
    // Until its template is in the cache the request counts as an open window.
    _showing.insert(type);
    // The promise may settle after the manager is destroyed. Holding a weak pointer lets the
    // continuations notice that before they use `this`.
    const std::weak_ptr<const bool> alive = _alive;
    LoadFromCacheWithFallback(type,
                              [this, type, init](const CacheItem& item) {
                                  // The type leaves _showing before the window opens, so code run
                                  // by init no longer sees this request as pending. No _alive test
                                  // is needed here: a cached item is handled within the call, and
                                  // TrySaveToCache tests before it calls the action.
                                  _showing.erase(type);
                                  if (auto* object = item.SceneObject.Get()) object->SetActive(true);
                                  OpenWindow(type, item.Controller, dynamic_cast<BaseWindow*>(item.Component), init);
                              })
        .Then([this, alive, type, init](bool found) {
            if (alive.expired()) return;
            // Erased again for the case where no item was found and the action above never ran.
            // RunQueue won't start anything while _showing holds an entry.
            _showing.erase(type);
            if (!found) LoadWindow(type, init);
            RunQueue();
        })
        .Catch([this, alive, type](std::exception_ptr error) {
            if (alive.expired()) return;
            _showing.erase(type);
            // An embedded template that can't be loaded fails the request as any failed load does.
            Trace("WindowManager.LoadWindow(" + type.Name + "): " + QF::Utils::ExceptionText::Message(error));
            HandleWindowLoadingError();
        });
}

bool WindowManager::IsLoadingContent() const {
    return !_loadingQueue.empty() || !_showing.empty() || _backgroundLoading || _foregroundLoading ||
           (_loader && _loader->IsPreloading());
}

// The promise tells whether an item was found; false sends ShowWindow on to the bundle. With no
// cache at all, the call falls through to TrySaveToCache, which resolves to false.
engine::Promise<bool> WindowManager::LoadFromCacheWithFallback(const WindowType& type, ItemAction act) {
    if (_cache && _cache->Contains(type)) return LoadFromCache(type, act);
    return TrySaveToCache(type, std::move(act));
}

// Runs the action before returning, so a caller sees its effects at once, without waiting for the
// promise.
engine::Promise<bool> WindowManager::LoadFromCache(const WindowType& type, const ItemAction& act) {
    const auto item = _cache ? _cache->Load(type) : std::nullopt;
    if (item && act) act(*item);
    return engine::Promise<bool>::Resolved(item.has_value());
}

// A type that is already cached resolves to true without the action being called.
// LoadFromCacheWithFallback avoids that case by sending cached types to LoadFromCache.
engine::Promise<bool> WindowManager::TrySaveToCache(const WindowType& type, ItemAction act) {
    if (_cache && _cache->Contains(type)) return engine::Promise<bool>::Resolved(true);
    if (!_loader || !_cache) return engine::Promise<bool>::Resolved(false);
    const std::weak_ptr<const bool> alive = _alive;
    return _loader->LoadWindowFromEmbedded(type).Then(
        [this, alive, type, act = std::move(act)](const std::shared_ptr<engine::GameObject>& prefab) {
            if (!prefab || alive.expired()) return false;
            // The prefab is saved and then read back, so the action receives a CacheItem just as
            // it does for a type that was cached before. A null prefab yields false instead, which
            // leads to the bundle.
            _cache->Save(type, prefab);
            const auto item = _cache->Load(type);
            if (item && act) act(*item);
            return item.has_value();
        });
}

// Reached when the embedded template gave nothing. The cache is checked once more, then the bundle
// is loaded with the type held in _loadingQueue, which makes ShowWindow ignore repeated requests
// for it.
void WindowManager::LoadWindow(const WindowType& type, Init init) {
    if (_cache && _cache->Contains(type)) {
        LoadFromCache(type, [this, type, init](const CacheItem& item) {
            OpenWindow(type, item.Controller, dynamic_cast<BaseWindow*>(item.Component), init);
        });
        return;
    }
    if (!_loader) {
        Trace("WindowManager.LoadWindow(" + type.Name + "): no content loader");
        return;
    }
    // Each outcome below undoes this pause with UnPause, and so does CommonRefresh when the scene
    // changes in between.
    _loader->PauseForLoading();
    _loadingQueue.insert(type);
    const std::weak_ptr<const bool> alive = _alive;
    _loader->LoadWindowFromBundle(type)
        .Then([this, alive, type, init](const std::shared_ptr<engine::GameObject>& prefab) {
            if (alive.expired()) return;
            // InitWindow must run while the type is still in _loadingQueue, since it takes a
            // missing entry to mean the request was cancelled. Erasing first would drop every
            // window loaded from a bundle. The queue runs last, when the outcome is known.
            InitWindow(type, prefab, init);
            _loader->UnPause();
            _loadingQueue.erase(type);
            RunQueue();
        })
        .Catch([this, alive, type](std::exception_ptr error) {
            if (alive.expired()) return;
            Trace("WindowManager.LoadWindow(" + type.Name + "): " + QF::Utils::ExceptionText::Message(error));
            _loader->UnPause();
            _loadingQueue.erase(type);
            HandleWindowLoadingError();
        });
}

void WindowManager::InitWindow(const WindowType& type, const std::shared_ptr<engine::GameObject>& prefab,
                               const Init& init) {
    // A scene change cleared the request meanwhile.
    if (!_loadingQueue.contains(type)) return;
    // Without a canvas there is nothing to instantiate into, so the request ends here with a log
    // entry and no call to the error handler.
    auto* object = _canvas ? _canvas->InstantiateNew(prefab.get()) : nullptr;
    if (!object) {
        Trace("WindowManager.InitWindow(" + type.Name + "): no instance!");
        return;
    }
    OpenWindow(type, object->GetComponent<WindowController>(), dynamic_cast<BaseWindow*>(FindWindowComponent(*object, type)),
               init);
}

// The common end of the reuse, cache and bundle paths. It does not push onto the stack; that
// happens in OnShow once the controller announces Appear.
void WindowManager::OpenWindow(const WindowType& type, WindowController* controller, BaseWindow* component,
                               const Init& init) {
    if (!controller || !Live(controller->Object())) {
        Trace("WindowManager.OpenWindow(" + type.Name + "): no type!");
        return;
    }
    controller->ResetWindow();
    if (!component) {
        Trace("WindowManager.OpenWindow(" + type.Name + "): no component!");
        return;
    }
    if (_canvas) _canvas->Attach(controller);
    if (_cache) _cache->MarkShown(type);
    // A caller that passes init takes over showing the window: Show is not called after it, so an
    // init that merely fills in data leaves the window unshown.
    if (init) init(*component);
    else controller->Show();
}

void WindowManager::HandleWindowLoadingError() {
    // A handler that has been set replaces the error window entirely, including its way back to
    // the entry point.
    if (_loadingErrorHandler) {
        _loadingErrorHandler();
        return;
    }
    CommonWindowsHelper::ShowErrorWindow(ErrorWindowType::GameError, "Error in window initialization", false, [] {
        // The context is looked up when the callback runs rather than captured, because it may no
        // longer exist by then.
        auto* context = Context::HearthmereContext::TryInstance();
        if (context && context->Get<::Dozered::Manager::LoadingService>()) context->Get<::Dozered::Manager::LoadingService>()->GoEntryPoint(false);
    });
}

// Opens at once if nothing is open, loading or queued. Otherwise one entry per type may wait: with
// A open, queueing B twice leaves a single B with the first init, and the second init is
// discarded.
void WindowManager::EnqueueWindow(const WindowType& type, Init init) {
    if (!HasWindows()) {
        ShowWindow(type, std::move(init));
        return;
    }
    if (IsTypeEnqueued(type)) return;
    _queue.push_back({type, [this, type, init = std::move(init)] { ShowWindow(type, init); }});
    EventManager::Fire(Events::WindowWindowEnqueued{type.Name});
}

// Stricter than EnqueueWindow: the request is dropped if anything is waiting, whatever its type,
// even a plain callback. With one window open and an empty queue it is queued; a further call then
// does nothing.
void WindowManager::ShowOrEnqueueSingleWindow(const WindowType& type, Init init) {
    if (!HasWindows()) {
        ShowWindow(type, std::move(init));
        return;
    }
    if (!_queue.empty()) return;
    EnqueueWindow(type, std::move(init));
}

void WindowManager::EnqueueCallback(Action callback) {
    if (!callback) {
        Trace("WindowManager.EnqueueCallback: callback is null!");
        return;
    }
    if (!HasWindows()) {
        callback();
        return;
    }
    // The empty type marks a plain callback. IsTypeEnqueued rejects an empty type before it
    // searches, so callbacks are never reported as queued windows.
    _queue.push_back({WindowType{}, std::move(callback)});
}

bool WindowManager::IsTypeEnqueued(const WindowType& type) const {
    if (!type) {
        Trace("WindowManager.IsTypeEnqueued: type is null!");
        return false;
    }
    return std::any_of(_queue.begin(), _queue.end(), [&](const WindowAction& action) { return action.Type == type; });
}

// ---- the stack -------------------------------------------------------------

void WindowManager::OnStateChanged(const Events::WindowStateChanged& changed) {
    // A window joins the stack when it starts to appear and leaves when it starts to disappear.
    // After a normal hide it is already off the stack by the time Hidden arrives, so OnHide does
    // not run a second time.
    switch (changed.State) {
        case WindowState::Appear: OnShow(changed.Window, changed.Force); break;
        case WindowState::Disappear: OnHide(changed.Window); break;
        case WindowState::Hidden: {
            // Killed without a hide animation.
            const bool onStack = std::any_of(_windows.begin(), _windows.end(),
                                             [&](const auto& handle) { return handle.Get() == changed.Window; });
            if (onStack) OnHide(changed.Window);
            break;
        }
        case WindowState::Shown:
        case WindowState::Suspended: break;
    }
}

void WindowManager::OnShow(WindowController* window, bool force) {
    if (!window) return;
    // The layers are compared with the old top, so this has to come before the new window is
    // pushed.
    if (_canvas) _canvas->CheckLayers(window, CurrentWindow());
    if (auto* top = CurrentWindow(); top && top != window && top->CanBeSuspended && !top->IsSuspended()) top->Suspend();
    // A window that appears again moves to the top instead of being listed twice. With the stack
    // A, B, a new Appear from A suspends B, if B allows it, and leaves B, A.
    std::erase_if(_windows, [window](const auto& handle) { return handle.Get() == window; });
    _windows.push_back(window->HandleAs<WindowController>());
    // Done after the push, so that HasWindowsWithBackground counts the new window too.
    if (_canvas) _canvas->SetupLayers(window, Background(), HasWindowsWithBackground(), force);
    EventManager::Fire(Events::WindowTopWindowChanged{window});
}

void WindowManager::OnHide(WindowController* window) {
    if (!window) return;
    // An uncached window is kept for ShowWindow to reuse; a cached one is found again through the
    // cache. The search keeps a window from being listed twice, and this happens even if the
    // window is not on the stack.
    if (!window->Cached())
        if (auto* component = window->Window();
            component && std::none_of(_inactiveWindows.begin(), _inactiveWindows.end(),
                                      [component](const auto& handle) { return handle.Get() == component; }))
            _inactiveWindows.push_back(component->HandleAs<BaseWindow>());
    // Dead handles go first, because the test for the top compares positions. With A, B and a dead
    // handle above them, B would otherwise not count as the top when it hides.
    std::erase_if(_windows, [](const auto& handle) { return !handle; });
    if (_windows.empty()) return;
    // The hiding window leaves from where it is: popping the top instead would
    // leave a closed window on the stack and drop the open one above it.
    const auto found = std::find_if(_windows.begin(), _windows.end(), [window](const auto& handle) { return handle.Get() == window; });
    if (found == _windows.end()) return;
    // Worked out before the erase, which invalidates the iterator.
    const bool wasTop = std::next(found) == _windows.end();
    if (!wasTop)
        Trace("WindowManager.OnHide: Try to hide non-top window (" + Describe(window) + " instead of " +
              Describe(CurrentWindow()) + ").");
    _windows.erase(found);
    // The window on top is unchanged, so there is nothing to wake, no layers to set up and no
    // reason to run the queue.
    if (!wasTop) return;

    if (auto* current = CurrentWindow()) {
        if (current->IsSuspended()) current->WakeUp();
        if (_canvas) {
            // The layers are set for the window now on top, and after that the hiding one is moved
            // to the first plane. In the reverse order the setup could undo the move.
            _canvas->SetupLayers(current, Background(), HasWindowsWithBackground(), false);
            EventManager::Fire(Events::WindowTopWindowChanged{current});
            _canvas->MoveToFirstPlane(window);
        } else {
            EventManager::Fire(Events::WindowTopWindowChanged{current});
        }
        return;
    }
    if (auto* background = _background.Get()) {
        const auto* animation = window->ShowHideAnimation.Get();
        // The background is hidden with force if the last window had none or its animation ends
        // with NoAnim. A window with a background and another end animation gives false.
        const bool force = !window->WithBackground || (animation && animation->EndAnim == EndAnimType::NoAnim);
        EventManager::Fire(Events::WindowShowBlur{false, force, window->ApplyColorCorrection});
        background->Hide(force);
    }
    // Comes last because a queued action may open a window right here, and that window must find
    // the background already told to hide, not be followed by the hide.
    RunQueue();
}

void WindowManager::RunQueue() {
    // One action per emptying of the stack; an action that opens no window
    // (a plain callback, or a window already open) must not stall the rest.
    if (_runningQueue) return;
    _runningQueue = true;
    // The conditions are tested again after every action. With a callback, A and B queued, the
    // callback runs, A is requested, and B waits until A has closed or failed to open.
    while (!_queue.empty() && !CurrentWindow() && _showing.empty() && !(_loader && _loader->IsWindowLoading())) {
        // Taken off the queue before it runs, since the callback may add entries itself.
        auto action = std::move(_queue.front());
        _queue.pop_front();
        if (action.Callback) action.Callback();
    }
    _runningQueue = false;
}

void WindowManager::TryToHideAllWindows(Action callback) {
    // Relies on Hide announcing Disappear within the call, so that OnHide has already removed the
    // window when the top is read again. Each round thus deals with a new top.
    while (auto* top = CurrentWindow()) {
        if (!top->CanBeHiddenByPlayer()) break;
        top->Hide();
        // Its state allowed no hide: it stays, and so does everything under it.
        if (CurrentWindow() == top) break;
    }
    // Runs even if the loop stopped early, so the callback must not assume that the stack is
    // empty.
    if (callback) callback();
}

void WindowManager::TryToHideByBackButton() {
    if (auto* top = CurrentWindow(); top && top->CanBeHiddenByPlayer()) top->Hide();
}

void WindowManager::TryToHideByBackgroundClick() {
    // Needs the window's own BackgroundHide in addition to the permission that the back button
    // asks for.
    if (auto* top = CurrentWindow(); top && top->BackgroundHide && top->CanBeHiddenByPlayer()) {
        top->RegularHide = true;
        top->Hide();
    }
}

// ---- queries ----------------------------------------------------------------

WindowController* WindowManager::CurrentWindow() const {
    // Skips handles whose controller is gone, so the result is the topmost living window even
    // before OnHide has purged the stack.
    for (auto it = _windows.rbegin(); it != _windows.rend(); ++it)
        if (auto* controller = it->Get()) return controller;
    return nullptr;
}

std::vector<WindowController*> WindowManager::Stack() const {
    std::vector<WindowController*> stack;
    for (const auto& handle : _windows)
        if (auto* controller = handle.Get()) stack.push_back(controller);
    return stack;
}

bool WindowManager::HasWindows() const {
    // Broader than the name suggests: queued actions and pending loads count too. This keeps the
    // queue in order, as a new request lines up behind those waiting even when the stack happens
    // to be empty.
    return CurrentWindow() || !_queue.empty() || !_showing.empty() || (_loader && _loader->IsWindowLoading());
}

bool WindowManager::HasWindowsWithBackground() const {
    // Looks at the whole stack, so a window with a background that lies under the top still
    // counts.
    return std::any_of(_windows.begin(), _windows.end(), [](const auto& handle) {
        auto* controller = handle.Get();
        return controller && controller->WithBackground;
    });
}

bool WindowManager::HasWindow(const WindowType& type) const { return GetActiveWindow(type) != nullptr; }

BaseWindow* WindowManager::GetActiveWindow(const WindowType& type) const {
    for (auto it = _windows.rbegin(); it != _windows.rend(); ++it)
        if (auto* controller = it->Get())
            if (auto* window = controller->Window(); window && window->WindowTypeName() == type.Name) return window;
    return nullptr;
}

bool WindowManager::HasActiveWindowType(const WindowType& type) const {
    // Unlike HasActiveWindow, this compares type names and does not ask whether the object is
    // active in the hierarchy.
    return std::any_of(_activeWindows.begin(), _activeWindows.end(), [&](const auto& handle) {
        auto* controller = handle.Get();
        auto* window = controller ? controller->Window() : nullptr;
        return window && window->WindowTypeName() == type.Name;
    });
}

bool WindowManager::IsClosableByBackButton(const WindowController* window) {
    return window && window->CanBeHiddenByPlayer();
}

bool WindowManager::IsWindowBundleLoaded(const WindowType& type) const {
    return _loader && _loader->IsWindowBundleDownloaded(type);
}

engine::Promise<std::shared_ptr<QF::Bundles::IBundleWrapper>> WindowManager::PreloadWindowBundle(const WindowType& type) {
    if (!_loader) {
        // Callers get a rejected promise rather than an exception, so a single Catch handles this
        // and a failed download alike.
        engine::Promise<std::shared_ptr<QF::Bundles::IBundleWrapper>> failed;
        failed.Reject(std::make_exception_ptr(std::runtime_error("WindowManager: no content loader")));
        return failed;
    }
    return _loader->DownloadBundleForWindow(type);
}

// ---- background and blocker ------------------------------------------------

// Loads a shared part (background or blocker) into the cache once at a time;
// `loading` is set while it is on its way.
void WindowManager::LoadShared(const WindowType& type, bool& loading, ItemAction keep) {
    // A read during a load starts no second one. The flag is cleared on success and on failure, so
    // a later read can try again.
    if (loading) return;
    loading = true;
    const std::weak_ptr<const bool> alive = _alive;
    LoadFromCacheWithFallback(type, std::move(keep))
        .Then([alive, &loading](bool) {
            // `loading` refers to a member of the manager, so it may be written only while the
            // manager is alive.
            if (!alive.expired()) loading = false;
        })
        .Catch([alive, &loading](std::exception_ptr error) {
            if (alive.expired()) return;
            loading = false;
            try {
                std::rethrow_exception(error);
            } catch (const BundleNotReadyException&) {
                // Asked for again at the next read, once the entry scene has downloaded the bundle.
            } catch (...) {
                Log::TraceException(error, true);
            }
        });
}

void WindowManager::KeepBackground(const CacheItem& item) {
    if (auto* background = dynamic_cast<WindowBackground*>(item.Component)) {
        _background = background->HandleAs<WindowBackground>();
        background->Init();
    }
}

// Returns null while the load is under way, and callers must allow for that. If the template is
// already cached, LoadShared stores the background before it returns, so the second read can
// deliver it at once.
WindowBackground* WindowManager::Background() {
    if (Live(_background ? _background->Object() : nullptr)) return _background.Get();
    LoadShared(WindowType::Of<WindowBackground>(), _backgroundLoading, [this](const CacheItem& item) { KeepBackground(item); });
    return _background.Get();
}

BlockingForeground* WindowManager::Foreground() {
    if (Live(_foreground ? _foreground->Object() : nullptr)) return _foreground.Get();
    LoadShared(WindowType::Of<BlockingForeground>(), _foregroundLoading, [this](const CacheItem& item) {
        if (auto* foreground = dynamic_cast<BlockingForeground*>(item.Component)) {
            _foreground = foreground->HandleAs<BlockingForeground>();
            // Catches up on a block requested while the blocker was loading. If the block was
            // lifted in the meantime, the flag is false and the blocker is not shown.
            if (_screenBlocked) foreground->Show();
        }
    });
    return _foreground.Get();
}

// Loads apart from LoadShared: it neither checks nor sets _backgroundLoading, and it passes a
// failure, including a bundle that isn't ready, to the caller instead of logging it.
engine::Promise<WindowBackground*> WindowManager::PreloadBackground() {
    if (auto* background = _background.Get(); background && Live(background->Object()))
        return engine::Promise<WindowBackground*>::Resolved(background);
    engine::Promise<WindowBackground*> result;
    const std::weak_ptr<const bool> alive = _alive;
    LoadFromCacheWithFallback(WindowType::Of<WindowBackground>(), [this](const CacheItem& item) { KeepBackground(item); })
        .Then([this, alive, result](bool) mutable {
            // The load can finish without yielding a background, so the stored handle decides the
            // result rather than the bool.
            if (alive.expired()) result.Reject(std::make_exception_ptr(std::runtime_error("the window manager is gone")));
            else if (auto* background = _background.Get()) result.Resolve(background);
            else result.Reject(std::make_exception_ptr(std::runtime_error("WindowBackground is null after load.")));
        })
        .Catch([result](std::exception_ptr error) mutable { result.Reject(error); });
    return result;
}

void WindowManager::SetScreenBlock(bool blockOn) {
    // Set before Foreground is called, because a cached blocker is stored during that call and
    // reads the flag there.
    _screenBlocked = blockOn;
    auto* foreground = Foreground();
    if (!foreground) return;
    if (blockOn) foreground->Show();
    else foreground->Hide();
}

// ---- scene hooks -------------------------------------------------------------

void WindowManager::CommonRefresh() {
    // Clearing this set cancels bundle loads in progress: InitWindow finds its type missing and
    // drops the prefab when it arrives.
    _loadingQueue.clear();
    _showing.clear();
    if (_canvas) _canvas->SetupCanvasLayer();
    if (_loader) _loader->UnPause();
}

void WindowManager::PrepareForSceneLoading() {
    CommonRefresh();
    if (_loader) _loader->PreloadToCache();
}

// Hidden windows kept for reuse do not outlive the scene change. Without a running engine just
// their handles are dropped, and objects already being destroyed are not destroyed again.
void WindowManager::RefreshSceneRelatedWindows() {
    ++_sceneRefreshes;
    CommonRefresh();
    auto* running = engine::Engine::TryCurrent();
    for (const auto& handle : _inactiveWindows)
        if (auto* window = handle.Get(); window && running && Live(window->Object()))
            running->GetWorld().Destroy(*window->Object());
    _inactiveWindows.clear();
}

void WindowManager::OnSceneUnloaded() {
    ++_sceneUnloads;
    ForceCleanUpWindows();
}

void WindowManager::ForceCleanUpWindows() {
    if (_isClosing) return;
    // No events, no promises, no DeInit: the scene took the windows' world with it.
    while (!_windows.empty()) {
        // Taken off the stack before it is killed, so the controller is no longer listed while
        // KillSilently runs. The queue is left as it is and is not started here.
        auto handle = _windows.back();
        _windows.pop_back();
        if (auto* controller = handle.Get()) controller->KillSilently();
    }
    // Iterates over a copy, so that a call to RemoveActiveWindow during a kill can't invalidate
    // the loop.
    const auto active = _activeWindows;
    for (const auto& handle : active)
        if (auto* controller = handle.Get()) controller->KillSilently();
    if (auto* background = _background.Get()) background->Resetup(true);
}

void WindowManager::ClearWindowCache() {
    if (_cache) _cache->ClearCache();
}

void WindowManager::AddActiveWindow(WindowController* window) {
    if (!window) {
        Trace("WindowManager.AddActiveWindow: controller is null!");
        return;
    }
    // Removing first keeps each controller listed once, with the latest addition last, and purges
    // dead handles along the way.
    RemoveActiveWindow(window);
    _activeWindows.push_back(window->HandleAs<WindowController>());
}

void WindowManager::RemoveActiveWindow(WindowController* window) {
    if (!window) {
        Trace("WindowManager.RemoveActiveWindow: controller is null!");
        return;
    }
    std::erase_if(_activeWindows, [window](const auto& handle) { return !handle || handle.Get() == window; });
}

}  // namespace Dozered::Common::UI
