#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Promise.h"
#include "engine/core/Handle.h"
#include "ui/windows/WindowBackground.h"

namespace Dozered::Common::UI {

class WindowController;

// The stack of modal windows. Until the windows themselves exist it keeps the
// open windows by name, the shared background and the input-swallowing block,
// so that scene code and its tests see what a player would.
class WindowManager {
public:
    using Action = std::function<void()>;

    // At scene start: the window layer is reset, hidden non-cached windows go.
    void RefreshSceneRelatedWindows();
    // After a scene unload: every window goes.
    void OnSceneUnloaded();
    engine::Promise<std::shared_ptr<WindowBackground>> PreloadBackground();
    void ClearWindowCache();
    void PrepareForSceneLoading();

    // The full-screen foreground that swallows all input.
    void SetScreenBlock(bool on) { _screenBlocked = on; }
    bool IsScreenBlocked() const { return _screenBlocked; }

    // Opens a window by its type name; the hide action runs when it is hidden.
    void ShowWindow(std::string type, Action onHide = {});
    // Hides the top window of the type; false when none is open.
    bool HideWindow(const std::string& type);
    bool HasWindows() const { return !_windows.empty(); }
    bool HasWindow(const std::string& type) const;
    std::vector<std::string> OpenWindows() const;

    // A tap on the shared background closes the top window.
    void TryToHideByBackgroundClick();

    // Window controllers whose objects are enabled, in the order they were enabled.
    void AddActiveWindow(WindowController* window);
    void RemoveActiveWindow(WindowController* window);
    // The newest open window controller (appearing or shown), or none.
    WindowController* CurrentWindow() const;

    int SceneRefreshes() const { return _sceneRefreshes; }
    int SceneUnloads() const { return _sceneUnloads; }

private:
    struct OpenWindow {
        std::string type;
        Action onHide;
    };

    std::vector<OpenWindow> _windows;
    std::vector<engine::Handle<WindowController>> _activeWindows;
    engine::Handle<WindowBackground> _background;
    bool _screenBlocked = false;
    int _sceneRefreshes = 0;
    int _sceneUnloads = 0;
};

}  // namespace Dozered::Common::UI
