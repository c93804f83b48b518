#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "ui/windows/WindowEvents.h"
#include "engine/async/Promise.h"
#include "engine/core/Handle.h"
#include "foundation/events/Delegate.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowBackground.h"
#include "ui/windows/WindowCache.h"
#include "ui/windows/WindowType.h"

namespace QF::Bundles {
class IBundleWrapper;
}

namespace Dozered::Common::UI {

class WindowCanvas;
class WindowContentLoader;
class WindowController;

// A window action waiting until no window is open: the window type it opens
// (none for a plain callback) and what it runs.
struct WindowAction {
    WindowType Type;
    std::function<void()> Callback;
};

// The one object that knows which windows are open: the stack of open windows
// (the top is the one the player sees and taps), the queue of actions that wait
// for an empty stack, and where a window instance comes from when a type is
// asked for (on screen already, a hidden one kept for reuse, the cache, or its
// bundle). It follows the controllers' state announcements and drives no
// window by itself beyond suspending, waking and the forced clean-up.
class WindowManager {
public:
    using Action = std::function<void()>;
    using Init = std::function<void(BaseWindow&)>;

    // Without its parts it keeps the stack and the queue of windows made elsewhere.
    explicit WindowManager(std::shared_ptr<WindowContentLoader> loader = {}, std::shared_ptr<WindowCache> cache = {},
                           std::shared_ptr<WindowCanvas> canvas = {});
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Without init the manager shows the window itself.
    void ShowWindow(const WindowType& type, Init init = {});
    void EnqueueWindow(const WindowType& type, Init init = {});
    void ShowOrEnqueueSingleWindow(const WindowType& type, Init init = {});
    template <typename T>
    void ShowWindow(std::function<void(T&)> init = {}) {
        ShowWindow(WindowType::Of<T>(), TypedInit<T>(std::move(init)));
    }
    template <typename T>
    void EnqueueWindow(std::function<void(T&)> init = {}) {
        EnqueueWindow(WindowType::Of<T>(), TypedInit<T>(std::move(init)));
    }
    template <typename T>
    void ShowOrEnqueueSingleWindow(std::function<void(T&)> init = {}) {
        ShowOrEnqueueSingleWindow(WindowType::Of<T>(), TypedInit<T>(std::move(init)));
    }
    void EnqueueCallback(Action callback);
    void TryToHideAllWindows(Action callback = {});
    void TryToHideByBackButton();
    void TryToHideByBackgroundClick();
    engine::Promise<WindowBackground*> PreloadBackground();
    void SetScreenBlock(bool blockOn);

    WindowController* CurrentWindow() const;
    bool HasWindows() const;
    bool IsQueueEmpty() const { return _queue.empty(); }
    size_t QueueSize() const { return _queue.size(); }
    bool HasWindowsWithBackground() const;
    bool HasWindow(const WindowType& type) const;
    bool HasWindow(const std::string& typeName) const { return HasWindow(WindowType{typeName}); }
    template <typename T>
    bool HasWindow() const {
        return HasWindow(WindowType::Of<T>());
    }
    // The window of the topmost controller on the stack that is of the type; nullptr otherwise.
    BaseWindow* GetActiveWindow(const WindowType& type) const;
    template <typename T>
    T* GetActiveWindow() const {
        return dynamic_cast<T*>(GetActiveWindow(WindowType::Of<T>()));
    }
    bool HasActiveWindowType(const WindowType& type) const;
    bool IsTypeEnqueued(const WindowType& type) const;
    static bool IsClosableByBackButton(const WindowController* window);
    bool IsWindowBundleLoaded(const WindowType& type) const;
    engine::Promise<std::shared_ptr<QF::Bundles::IBundleWrapper>> PreloadWindowBundle(const WindowType& type);
    // The stack from the bottom up.
    std::vector<WindowController*> Stack() const;
    // Whether a window of the type is on its way from its bundle.
    bool IsLoading(const WindowType& type) const { return _loadingQueue.contains(type) || _showing.contains(type); }
    // A window's template, the background, the blocker or the scene's preload is on its way.
    bool IsLoadingContent() const;

    // The shared background and input blocker; their load starts on the first read.
    WindowBackground* Background();
    BlockingForeground* Foreground();
    bool IsScreenBlocked() const { return _screenBlocked; }

    void PrepareForSceneLoading();
    void RefreshSceneRelatedWindows();
    void OnSceneUnloaded();
    void ClearWindowCache();
    WindowCache::Footprint CachedWindowsFootprint() const { return _cache ? _cache->KeptFootprint() : WindowCache::Footprint{}; }
    void MarkClosing() { _isClosing = true; }

    void AddActiveWindow(WindowController* window);
    void RemoveActiveWindow(WindowController* window);

    // What a failed window load shows; the error window by default.
    void SetLoadingErrorHandler(Action handler) { _loadingErrorHandler = std::move(handler); }

    int SceneRefreshes() const { return _sceneRefreshes; }
    int SceneUnloads() const { return _sceneUnloads; }

private:
    using ItemAction = std::function<void(const CacheItem&)>;

    bool HasActiveWindow(const WindowType& type) const;
    engine::Promise<bool> LoadFromCacheWithFallback(const WindowType& type, ItemAction act);
    engine::Promise<bool> LoadFromCache(const WindowType& type, const ItemAction& act);
    engine::Promise<bool> TrySaveToCache(const WindowType& type, ItemAction act);
    void LoadWindow(const WindowType& type, Init init);
    void InitWindow(const WindowType& type, const std::shared_ptr<engine::GameObject>& prefab, const Init& init);
    void OpenWindow(const WindowType& type, WindowController* controller, BaseWindow* component, const Init& init);
    void HandleWindowLoadingError();
    void LoadShared(const WindowType& type, bool& loading, ItemAction keep);
    void KeepBackground(const CacheItem& item);
    void OnStateChanged(const Events::WindowStateChanged& changed);
    void OnShow(WindowController* window, bool force);
    void OnHide(WindowController* window);
    void RunQueue();
    void CommonRefresh();
    void ForceCleanUpWindows();

    std::vector<engine::Handle<WindowController>> _windows;  // the stack, top last
    std::vector<engine::Handle<WindowController>> _activeWindows;
    std::vector<engine::Handle<BaseWindow>> _inactiveWindows;
    std::unordered_set<WindowType> _loadingQueue;
    std::unordered_set<WindowType> _showing;  // embedded templates on their way to the cache
    std::deque<WindowAction> _queue;
    std::shared_ptr<WindowContentLoader> _loader;
    std::shared_ptr<WindowCache> _cache;
    std::shared_ptr<WindowCanvas> _canvas;
    engine::Handle<WindowBackground> _background;
    engine::Handle<BlockingForeground> _foreground;
    bool _backgroundLoading = false;
    bool _foregroundLoading = false;
    bool _isClosing = false;
    bool _screenBlocked = false;  // asked for; shown once the blocker has loaded
    bool _runningQueue = false;
    Action _loadingErrorHandler;
    QF::Events::Action<Events::WindowStateChanged> _onStateChanged;
    int _sceneRefreshes = 0;
    int _sceneUnloads = 0;
    // Expires with the manager: a template still loading when it goes finds it gone.
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

}  // namespace Dozered::Common::UI
