#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ads/window/AdCommonSettings.h"
#include "ads/window/AdWindowSettings.h"
#include "engine/core/Handle.h"

namespace engine {
class World;
}

namespace Quillfern::AdCommon {

class AdWindow;
class IAdWindow;

// The window templates shipped with the program, by resource path: each makes
// a new window instance (hidden or shown) in the running world.
class AdWindowTemplates {
public:
    using Builder = std::function<AdWindow*(engine::World&)>;
    static void Register(const std::string& path, Builder builder);
    static void Unregister(const std::string& path);
    static const Builder* Find(const std::string& path);

private:
    static std::map<std::string, Builder>& All();
};

// Keeps the one ad window that the in-house ad system and the ad network
// share: loaded from its template (at once when preloading), kept across
// scenes, and on release kept hidden for the next ad or destroyed.
class AdWindowManager {
public:
    AdWindowManager(std::shared_ptr<const AdCommonSettings> commonSettings,
                    std::shared_ptr<const AdWindowSettings> windowSettings);
    ~AdWindowManager();
    AdWindowManager(const AdWindowManager&) = delete;
    AdWindowManager& operator=(const AdWindowManager&) = delete;

    // The held window, else one loaded from the template; none without a template.
    IAdWindow* LoadAdWindow();
    void ReleaseAdWindow();
    void TryReleaseAdWindow();
    void DestroyAllWindows();

    AdWindow* HeldWindow() const;
    const std::shared_ptr<const AdWindowSettings>& WindowSettings() const { return _windowSettings; }
    const std::shared_ptr<const AdCommonSettings>& CommonSettings() const { return _commonSettings; }

private:
    void TryPreloadWindows();
    AdWindow* LoadWindowFromResources(const std::string& path);
    void ReleaseWindow();

    std::shared_ptr<const AdCommonSettings> _commonSettings;
    std::shared_ptr<const AdWindowSettings> _windowSettings;
    engine::Handle<AdWindow> _adWindow;
};

class AdWindowManagerFactory {
public:
    static std::shared_ptr<AdWindowManager> Create(std::shared_ptr<const AdCommonSettings> commonSettings,
                                                   std::shared_ptr<const AdWindowSettings> windowSettings);
};

}  // namespace Quillfern::AdCommon
