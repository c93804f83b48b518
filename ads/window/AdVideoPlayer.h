#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/window/AdCommonSettings.h"
#include "ads/window/AdUnit.h"
#include "ads/window/AdWindowSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/video/VideoPlayer.h"

namespace Quillfern::AdCommon {

class AdLoader;

// The ad window's video: starts the platform player on the ad's video and
// gives up on one that shows no picture within the window settings' time
// (counted in real time, so a game paused by a time scale of 0 still does).
class AdVideoPlayer : public engine::Component {
public:
    struct Parts {
        engine::Handle<engine::video::VideoPlayer> _videoPlayer;
    };
    Parts& TemplateParts() { return _parts; }

    // (message, isTimeoutError)
    engine::Signal<const std::string&, bool> OnError;
    // (the player, the prepare time in seconds)
    engine::Signal<AdVideoPlayer&, float> OnPrepared;
    engine::Signal<AdVideoPlayer&> OnVideoFinished;

    bool IsPaused() const;
    void SetIsPaused(bool paused);
    void Init(std::shared_ptr<const AdCommonSettings> commonSettings, std::shared_ptr<const AdWindowSettings> windowSettings,
              AdLoader* loader, const VideoAdUnit& videoAdUnit);
    void DeInit();
    bool Validate(const AdCommonSettings* commonSettings) const;
    void SetDirectAudioMute(uint16_t trackIndex, bool mute);
    void SetupVideoRenderTextureForDifferentOrientation(bool isPortrait);

    bool IsInitialized() const { return _isInitialized; }
    engine::video::VideoPlayer* Platform() const { return _parts._videoPlayer.Get(); }

    std::shared_ptr<engine::Component> Clone() const override;

protected:
    void Update() override;

private:
    void TryPerformVideoSafeCheck();
    void OnVideoPrepared();
    void OnVideoFinishedHandler();
    void Unsubscribe();
    void Log(const std::string& message) const;

    Parts _parts;
    std::shared_ptr<const AdCommonSettings> _commonSettings;
    std::shared_ptr<const AdWindowSettings> _windowSettings;
    engine::Handle<AdLoader> _loader;
    bool _isInitialized = false;
    float _videoSafeCheckTimer = 0;
    bool _hasVideoProgress = false;
    bool _isVideoFinished = false;
    bool _missingVideo = false;  // a video ad without a video: closed as a video error
    engine::Signal<>::Id _preparedId = 0, _endId = 0;
    engine::Signal<>::Id _errorId = 0;
};

}  // namespace Quillfern::AdCommon
