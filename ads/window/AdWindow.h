#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ads/window/IAdWindow.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/ui/Image.h"

namespace Quillfern::AdCommon {

class AdLoader;
class AdVideoPlayer;
class AdWindowControls;
class AspectRatioKeeper;

// The full-screen ad window: a static picture or a video with its loading
// view and end card, under the controls. It knows no ad rules: the owner
// hands it the ad and a handler, which it asks for timings and tells of every
// click and close. It lives on across scenes and is reused for every ad.
class AdWindow : public engine::Component, public IAdWindow {
public:
    struct Parts {
        engine::Handle<engine::ui::Image> _staticImage;
        engine::Handle<AdVideoPlayer> _videoPlayer;
        engine::Handle<AdWindowControls> _controls;
        engine::Handle<AdLoader> _loader;
        std::vector<engine::Handle<AspectRatioKeeper>> _orientationRelatedFitters;
        bool _adjustCanvasOrientation = true;
    };
    Parts& TemplateParts() { return _parts; }

    bool Validate(std::shared_ptr<const AdCommonSettings> commonSettings) override;
    void Init(std::shared_ptr<const AdCommonSettings> commonSettings, std::shared_ptr<const AdWindowSettings> windowSettings,
              std::shared_ptr<ResolutionProvider> resolutionProvider, std::shared_ptr<const AdUnit> adUnit,
              IAdUnitHandler* adUnitHandler, LocalizationManager* localizationManager,
              std::function<void(float prepareTime)> onVideoPlayerPrepared) override;
    void InitLoader(std::shared_ptr<const AdCommonSettings> commonSettings,
                    LocalizationManager* localizationManager) override;
    void DeInit() override;

    void TryPause(bool shouldBePaused);
    bool IsPortrait() const { return _isPortrait; }
    bool IsShown() const;
    AdWindowControls* Controls() const;
    AdVideoPlayer* VideoPlayer() const;
    AdLoader* Loader() const;
    engine::ui::Image* StaticImage() const { return _parts._staticImage.Get(); }
    // The ad last handed to the window (none before the first).
    const std::shared_ptr<const AdUnit>& Unit() const { return _adUnit; }

    std::shared_ptr<engine::Component> Clone() const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool Validate(const AdCommonSettings* commonSettings);
    void OnClose(CloseReason reason);
    void SetupCommonOrientation(engine::Rect resolution);
    void OnVideoErrorReceived(const std::string& error, bool isTimeoutError);
    void TryShowEndCard();
    void UnsubscribeVideo();
    void Show(bool shown);

    Parts _parts;
    bool _isPortrait = false;
    std::shared_ptr<const AdCommonSettings> _commonSettings;
    std::shared_ptr<const AdWindowSettings> _windowSettings;
    std::shared_ptr<ResolutionProvider> _resolutionProvider;
    std::shared_ptr<const AdUnit> _adUnit;
    IAdUnitHandler* _adUnitHandler = nullptr;
    std::function<void(float)> _onVideoPlayerPrepared;
    engine::Signal<>::Id _errorId = 0, _preparedId = 0, _finishedId = 0;
    engine::Signal<>::Id _focusId = 0, _pauseId = 0;
};

}  // namespace Quillfern::AdCommon
