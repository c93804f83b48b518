/*
 * Finds a window builder by path, runs it once and keeps the resulting window for reuse.
 * LoadAdWindow returns the held window or builds one; releasing it either resets it for the next
 * ad or destroys it, as CacheWindows() says. Builders live in a program-wide registry and must be
 * registered before the manager looks for them, which with preloading means before its constructor
 * runs.
 */
#include "ads/window/AdWindowManager.h"

#include <utility>

#include "ads/window/AdWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Quillfern::AdCommon {

// A local static is built at first use, so registering from another file's static initialiser
// works whatever the initialisation order.
std::map<std::string, AdWindowTemplates::Builder>& AdWindowTemplates::All() {
    static std::map<std::string, Builder> templates;
    return templates;
}

// A second registration under the same path replaces the first.
void AdWindowTemplates::Register(const std::string& path, Builder builder) { All()[path] = std::move(builder); }
void AdWindowTemplates::Unregister(const std::string& path) { All().erase(path); }

// An empty builder counts as absent, since calling it would throw. The pointer leads into the map
// and is valid until that path is unregistered.
const AdWindowTemplates::Builder* AdWindowTemplates::Find(const std::string& path) {
    auto it = All().find(path);
    return it != All().end() && it->second ? &it->second : nullptr;
}

// Null settings become default ones, so the other methods use both pointers without a check.
AdWindowManager::AdWindowManager(std::shared_ptr<const AdCommonSettings> commonSettings,
                                 std::shared_ptr<const AdWindowSettings> windowSettings)
    : _commonSettings(commonSettings ? std::move(commonSettings) : std::make_shared<const AdCommonSettings>()),
      _windowSettings(windowSettings ? std::move(windowSettings) : std::make_shared<const AdWindowSettings>()) {
    TryPreloadWindows();
}

AdWindowManager::~AdWindowManager() = default;

std::shared_ptr<AdWindowManager> AdWindowManagerFactory::Create(std::shared_ptr<const AdCommonSettings> commonSettings,
                                                                std::shared_ptr<const AdWindowSettings> windowSettings) {
    return std::make_shared<AdWindowManager>(std::move(commonSettings), std::move(windowSettings));
}

AdWindow* AdWindowManager::HeldWindow() const { return _adWindow.Get(); }

// Does nothing before the engine runs; the first LoadAdWindow then builds the window.
void AdWindowManager::TryPreloadWindows() {
    if (!_windowSettings->PreloadWindows() || !engine::Engine::TryCurrent()) return;
    _commonSettings->Log(LogType::Log, "Quillfern.AdWindowManager.TryPreloadWindows: called");
    LoadAdWindow();
}

IAdWindow* AdWindowManager::LoadAdWindow() {
    if (auto* held = _adWindow.Get()) return held;
    AdWindow* window = LoadWindowFromResources(_windowSettings->AdWindowTemplatePath());
    // A failed load leaves the handle empty, so the next call tries again.
    _adWindow = window ? window->HandleAs<AdWindow>() : engine::Handle<AdWindow>();
    return window;
}

AdWindow* AdWindowManager::LoadWindowFromResources(const std::string& path) {
    const AdWindowTemplates::Builder* builder = AdWindowTemplates::Find(path);
    engine::Engine* running = engine::Engine::TryCurrent();
    if (!builder || !running) {
        _commonSettings->LogFormat(LogType::Error,
                                   "Quillfern.AdWindowManager.LoadWindowFromResources: no window template at "
                                   "'Resources/{0}'",
                                   {path});
        return nullptr;
    }
    AdWindow* window = (*builder)(running->GetWorld());
    if (!window || !window->Object()) {
        _commonSettings->LogFormat(LogType::Error,
                                   "Quillfern.AdWindowManager.LoadWindowFromResources: the template at 'Resources/{0}' "
                                   "made no window",
                                   {path});
        return nullptr;
    }
    // Without this, a scene change would take the window away with its scene.
    running->GetWorld().DontDestroyOnLoad(*window->Object());
    // A failed validation is only logged; the window is still returned and used.
    if (!window->Validate(_commonSettings))
        _commonSettings->LogFormat(LogType::Error, "Quillfern.AdWindowManager.LoadWindowFromResources: validation failed at '{0}'",
                                   {path});
    // Brings a new window to the same idle state as one released into the cache.
    window->DeInit();
    return window;
}

void AdWindowManager::ReleaseAdWindow() { ReleaseWindow(); }

// Unlike ReleaseAdWindow, logs no error when no window is held.
void AdWindowManager::TryReleaseAdWindow() {
    if (_adWindow) ReleaseWindow();
}

void AdWindowManager::ReleaseWindow() {
    AdWindow* window = _adWindow.Get();
    if (!window) {
        _commonSettings->Log(LogType::Error, "Quillfern.AdWindowManager.ReleaseWindow: no window assigned");
        return;
    }
    _commonSettings->Log(LogType::Log, "Quillfern.AdWindowManager.ReleaseWindow");
    // When caching, the handle stays set, so the next load returns this same window.
    if (_windowSettings->CacheWindows()) {
        window->DeInit();
        return;
    }
    DestroyAllWindows();
}

// Destroys the window even when caching is on. The handle is cleared first, so a later load builds
// a new one.
void AdWindowManager::DestroyAllWindows() {
    AdWindow* window = _adWindow.Get();
    _adWindow = {};
    if (!window || !window->Object()) return;
    window->DeInit();
    if (engine::Engine* running = engine::Engine::TryCurrent()) running->GetWorld().Destroy(*window->Object());
}

}  // namespace Quillfern::AdCommon
