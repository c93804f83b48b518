#include "ui/windows/WindowManager.h"

#include <algorithm>

#include "core/logging/DarividIvuDov.h"
#include "foundation/logging/Log.h"

namespace Dozered::Common::UI {

void WindowManager::RefreshSceneRelatedWindows() { ++_sceneRefreshes; }

void WindowManager::OnSceneUnloaded() {
    ++_sceneUnloads;
    // Force-cleaned: no hide action runs for a window the scene took with it.
    _windows.clear();
}

engine::Promise<std::shared_ptr<WindowBackground>> WindowManager::PreloadBackground() {
    if (!_background) _background = std::make_shared<WindowBackground>();
    return engine::Promise<std::shared_ptr<WindowBackground>>::Resolved(_background);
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

bool WindowManager::HasWindow(const std::string& type) const {
    return std::any_of(_windows.begin(), _windows.end(), [&](const auto& w) { return w.type == type; });
}

std::vector<std::string> WindowManager::OpenWindows() const {
    std::vector<std::string> types;
    for (const auto& window : _windows) types.push_back(window.type);
    return types;
}

}  // namespace Dozered::Common::UI
