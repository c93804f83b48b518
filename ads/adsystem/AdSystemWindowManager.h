#pragma once

#include <memory>

#include "ads/adsystem/AdSystem.h"
#include "ads/window/AdCommonSettings.h"
#include "ads/window/AdWindowManager.h"
#include "ads/window/AdWindowSettings.h"
#include "ads/window/LocalizationManager.h"
#include "ads/window/ResolutionProvider.h"

namespace Dozered::Ads {

// The shared ad window as the in-house ad system drives it: loads and
// releases go to the one AdWindowManager the ad network uses too, and a
// shown own creative's handler answers the window through an adapter that
// lives until the next creative is shown, so the window may close it, and the
// ad system show the next one, from inside its own close.
class AdSystemWindowManager final : public IAdSystemWindowManager {
public:
    AdSystemWindowManager(std::shared_ptr<const Quillfern::AdCommon::AdCommonSettings> commonSettings,
                          std::shared_ptr<const Quillfern::AdCommon::AdWindowSettings> windowSettings,
                          std::shared_ptr<Quillfern::AdCommon::AdWindowManager> windowManager,
                          std::shared_ptr<Quillfern::AdCommon::ResolutionProvider> resolutionProvider,
                          std::shared_ptr<Quillfern::AdCommon::LocalizationManager> localizationManager);
    ~AdSystemWindowManager() override;

    IAdSystemWindow* LoadAdWindow() override;
    void ReleaseAdWindow() override;
    void DestroyAllAdWindows() override;

    Quillfern::AdCommon::AdWindowManager& WindowManager() const { return *_windowManager; }

private:
    class Window;
    class HandlerAdapter;

    std::shared_ptr<const Quillfern::AdCommon::AdCommonSettings> _commonSettings;
    std::shared_ptr<const Quillfern::AdCommon::AdWindowSettings> _windowSettings;
    std::shared_ptr<Quillfern::AdCommon::AdWindowManager> _windowManager;
    std::shared_ptr<Quillfern::AdCommon::ResolutionProvider> _resolutionProvider;
    std::shared_ptr<Quillfern::AdCommon::LocalizationManager> _localizationManager;
    std::unique_ptr<Window> _window;
    std::shared_ptr<HandlerAdapter> _current;
};

}  // namespace Dozered::Ads
