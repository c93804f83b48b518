#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>

#include "engine/async/Promise.h"
#include "engine/core/GameObject.h"
#include "ui/windows/IWindowContentLoader.h"
#include "ui/windows/WindowContentSetup.h"

namespace QF::Bundles {
class IBundlesLoader;
class IBundleWrapper;
}  // namespace QF::Bundles

namespace Dozered::Common::UI {

class WindowCache;

// The game's pause holders, as the window system sees them: the pause keeper
// lives in a library above this one, so the application wires it here.
class WindowPause {
public:
    using Hook = std::function<void(const void* holder, bool pause)>;
    static void SetHook(Hook hook);
    static bool HasHook();
    static void PauseBy(const void* holder);
    static void UnpauseBy(const void* holder);
};

// Fetches window templates from the window bundles and keeps the cached ones ready.
class WindowContentLoader final : public IWindowContentLoader {
public:
    using Template = std::shared_ptr<engine::GameObject>;

    WindowContentLoader(std::shared_ptr<QF::Bundles::IBundlesLoader> bundlesLoader,
                        std::shared_ptr<WindowContentSetup> setup, std::shared_ptr<WindowCache> cache);

    bool IsEmbedded(const WindowType& type) const;
    // Instantiates every cached window whose bundle is downloaded; one pass at a time.
    void PreloadToCache();
    bool IsPreloading() const { return !_preloadingTypes.empty(); }

    engine::Promise<Template> LoadTemplateFromBundle(WindowContentType type, const std::string& assetName);
    engine::Promise<std::shared_ptr<QF::Bundles::IBundleWrapper>> DownloadBundleForWindow(const WindowType& type);
    bool IsWindowBundleDownloaded(const WindowType& type) const;
    engine::Promise<Template> LoadWindowFromBundle(const WindowType& type);
    // The template of an embedded window; nullptr for any other.
    engine::Promise<Template> LoadWindowFromEmbedded(const WindowType& type);

    template <typename T>
    engine::Promise<Template> LoadWindowFromBundle() {
        return LoadWindowFromBundle(WindowType::Of<T>());
    }
    template <typename T>
    bool IsWindowBundleDownloaded() const {
        return IsWindowBundleDownloaded(WindowType::Of<T>());
    }

    void PauseForLoading();
    void UnPause();
    bool IsWindowLoading() const { return _isWindowLoading; }

    const WindowContentSetup& Setup() const { return *_setup; }

private:
    void PreloadWindowsFromBundles();
    void SaveToCache(const WindowType& type, const Template& prefab);

    std::shared_ptr<WindowContentSetup> _setup;
    std::shared_ptr<QF::Bundles::IBundlesLoader> _bundlesLoader;
    std::shared_ptr<WindowCache> _cache;
    std::unordered_set<WindowType> _preloadingTypes;
    bool _isWindowLoading = false;
    // Expires with the loader: a template still loading when it goes finds it gone.
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

}  // namespace Dozered::Common::UI
