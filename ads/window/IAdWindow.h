#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "ads/window/AdCommonSettings.h"
#include "ads/window/AdUnit.h"
#include "ads/window/AdWindowSettings.h"
#include "ads/window/CloseReason.h"
#include "ads/window/LocalizationManager.h"
#include "ads/window/ResolutionProvider.h"

namespace Quillfern::AdCommon {

// What the owner of one shown ad answers the window and hears from it.
class IAdUnitHandler {
public:
    virtual ~IAdUnitHandler() = default;
    // Seconds before the close button shows; none: derived from the video's length.
    virtual std::optional<float> GetCloseAdButtonShowTimer(const AdUnit& adUnit) = 0;
    // Seconds already spent loading, taken off the video's length.
    virtual float GetLoadingDelay(const AdUnit& adUnit) = 0;
    virtual bool IsClosableByBackButton(const AdUnit& adUnit) = 0;
    // The player tapped the ad or its call to action.
    virtual void OpenAdUrl(const AdUnit& adUnit) = 0;
    // The window ends the ad; the owner releases the window in response.
    virtual void OnClose(const AdUnit& adUnit, CloseReason reason) = 0;
    // The window was de-initialised: drop the hold on it and on the ad.
    virtual void Release() = 0;
};

// The one full-screen ad window, as its owners use it.
class IAdWindow {
public:
    virtual ~IAdWindow() = default;
    virtual bool Validate(std::shared_ptr<const AdCommonSettings> commonSettings) = 0;
    virtual void Init(std::shared_ptr<const AdCommonSettings> commonSettings,
                      std::shared_ptr<const AdWindowSettings> windowSettings,
                      std::shared_ptr<ResolutionProvider> resolutionProvider, std::shared_ptr<const AdUnit> adUnit,
                      IAdUnitHandler* adUnitHandler, LocalizationManager* localizationManager,
                      std::function<void(float prepareTime)> onVideoPlayerPrepared) = 0;
    virtual void InitLoader(std::shared_ptr<const AdCommonSettings> commonSettings,
                            LocalizationManager* localizationManager) = 0;
    virtual void DeInit() = 0;
};

}  // namespace Quillfern::AdCommon
