#include "ui/windows/WindowManager.h"

#include <algorithm>

#include "values/DarividIvuDov.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "foundation/logging/Log.h"
#include "ui/windows/WindowController.h"

namespace Dozered::Common::UI {

void WindowManager::RefreshSceneRelatedWindows() { ++_sceneRefreshes; }

void WindowManager::OnSceneUnloaded() {
    ++_sceneUnloads;
    // Force-cleaned: no hide action runs for a window the scene took with it.
    _windows.clear();
}

engine::Promise<std::shared_ptr<WindowBackground>> WindowManager::PreloadBackground() {
    if (!_background) {
        // Without a running engine there is nothing to draw it on.
        auto* running = engine::Engine::TryCurrent();
        if (!running) return engine::Promise<std::shared_ptr<WindowBackground>>::Resolved(std::shared_ptr<WindowBackground>());
        _background = WindowBackground::Create()->HandleAs<WindowBackground>();
    }
    return engine::Promise<std::shared_ptr<WindowBackground>>::Resolved(_background.Lock());
}

void WindowManager::ClearWindowCache() {}

void WindowManager::PrepareForSceneLoading() {}

void WindowManager::ShowWindow(std::string type, Action onHide) {
    // Until every window draws itself, the log is where a maintainer sees what the player was shown.
    QF::Utils::Logger::Log::Trace(DarividIvuDov::Window, "WindowManager.ShowWindow: " + type);
    _windows.push_back({std::move(type), std::move(onHide)});
}

bool WindowManager::HideWindow(const std::string& type) {
    auto found = std::find_if(_windows.rbegin(), _windows.rend(), [&](const auto& w) { return w.type == type; });
    if (found == _windows.rend()) return false;
    Action onHide = std::move(found->onHide);
    _windows.erase(std::next(found).base());
    if (onHide) onHide();
    return true;
}

void WindowManager::TryToHideByBackgroundClick() {
    if (!_windows.empty()) HideWindow(_windows.back().type);
}

void WindowManager::AddActiveWindow(WindowController* window) {
    if (!window) return;
    RemoveActiveWindow(window);
    _activeWindows.push_back(window->HandleAs<WindowController>());
}

void WindowManager::RemoveActiveWindow(WindowController* window) {
    std::erase_if(_activeWindows, [window](const auto& handle) { return !handle || handle.Get() == window; });
}

WindowController* WindowManager::CurrentWindow() const {
    for (auto it = _activeWindows.rbegin(); it != _activeWindows.rend(); ++it)
        if (auto* window = it->Get(); window && window->IsInteractable()) return window;
    return nullptr;
}

bool WindowManager::HasWindow(const std::string& type) const {
    return std::any_of(_windows.begin(), _windows.end(), [&](const auto& w) { return w.type == type; });
}

std::vector<std::string> WindowManager::OpenWindows() const {
    std::vector<std::string> types;
    for (const auto& window : _windows) types.push_back(window.type);
    return types;
}

}  // namespace Dozered::Common::UI
