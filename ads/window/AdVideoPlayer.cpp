/*
 * Runs the platform video player for one ad at a time and turns its callbacks into the OnError,
 * OnPrepared and OnVideoFinished signals. Init clears what the last ad left, chooses a clip or a
 * URL, connects the callbacks and asks the player to prepare; playback starts only once the player
 * reports that it is ready. Until a first frame has been seen, Update counts real time and reports
 * a time-out as an error. Errors are only signalled here: the listener decides to close, and
 * DeInit then stops the player and drops the callbacks.
 */
#include "ads/window/AdVideoPlayer.h"

#include <utility>

#include "ads/window/AdLoader.h"
#include "ads/window/ValidateHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace Quillfern::AdCommon {

namespace {
constexpr const char* kNoVideo = "Quillfern.AdVideoPlayer.Init: no video found";
}

std::shared_ptr<engine::Component> AdVideoPlayer::Clone() const {
    auto copy = std::make_shared<AdVideoPlayer>();
    // Only the template parts are carried over. Settings, timers and signal connections start
    // empty, so a copy needs its own Init.
    copy->_parts = _parts;
    return copy;
}

void AdVideoPlayer::Log(const std::string& message) const {
    if (_commonSettings) _commonSettings->Log(LogType::Log, message);
}

bool AdVideoPlayer::Validate(const AdCommonSettings* commonSettings) const {
    return ValidateHelper::ValidateReference(Object() ? Object()->Name() : "AdVideoPlayer", commonSettings,
                                             static_cast<bool>(_parts._videoPlayer), "_videoPlayer");
}

void AdVideoPlayer::Init(std::shared_ptr<const AdCommonSettings> commonSettings,
                         std::shared_ptr<const AdWindowSettings> windowSettings, AdLoader* loader,
                         const VideoAdUnit& videoAdUnit) {
    // Stored before anything else because Log stays silent without the settings.
    _commonSettings = std::move(commonSettings);
    _windowSettings = std::move(windowSettings);
    _loader = loader ? loader->HandleAs<AdLoader>() : engine::Handle<AdLoader>();
    // The component is reused from ad to ad. A _hasVideoProgress left at true would switch the
    // time-out off for the next video.
    _videoSafeCheckTimer = 0;
    _hasVideoProgress = false;
    _isVideoFinished = false;
    _missingVideo = false;
    Log("Quillfern.AdVideoPlayer.Init");
    engine::video::VideoPlayer* player = Platform();
    if (!player) {
        if (_commonSettings) _commonSettings->Log(LogType::Error, "Quillfern.AdVideoPlayer.Init: no video player provided");
        return;
    }
    // Either source is enough. If an ad has both, the clip is played and the URL is ignored.
    const bool exists = !videoAdUnit.VideoUrl.empty() || videoAdUnit.VideoClip;
    if (player->Object()) player->Object()->SetActive(exists);
    if (!exists) {
        // Reported from the next frame on, so that the window closes the ad
        // instead of leaving the player behind the loading view: without a
        // handler's countdown the close button waits for the video's length,
        // so nothing else would ever let the player out.
        Log(kNoVideo);
        // Update emits the error on each call while this is set; DeInit or the next Init clears
        // it.
        _missingVideo = true;
        return;
    }
    if (auto& target = player->TargetTexture(); target && target->created) target->Release();
    // Reached only when there is a video to play. AdWindow::DeInit makes the matching call with
    // false.
    if (_commonSettings && _commonSettings->GetBackgroundMuteCallback()) _commonSettings->GetBackgroundMuteCallback()(true);
    // Both sources are cleared first, so that a clip ad shown after a URL ad does not leave the
    // old URL set beside it.
    player->SetClip(nullptr);
    player->SetUrl("");
    if (videoAdUnit.VideoClip) {
        if (_commonSettings)
            _commonSettings->LogFormat(LogType::Log, "Quillfern.AdVideoPlayer.Init: init video with video clip = '{0}'",
                                       {videoAdUnit.VideoClip->name});
        player->SetClip(videoAdUnit.VideoClip);
    } else {
        if (_commonSettings)
            _commonSettings->LogFormat(LogType::Log, "Quillfern.AdVideoPlayer.Init: init video with video url = '{0}'",
                                       {videoAdUnit.VideoUrl});
        player->SetUrl(videoAdUnit.VideoUrl);
    }
    // Connected before Prepare, so no callback can come too early to be heard. The lambdas hold a
    // bare this and stay connected until Unsubscribe.
    _preparedId = player->PrepareCompleted.Connect([this](engine::video::VideoPlayer&) { OnVideoPrepared(); });
    _endId = player->LoopPointReached.Connect([this](engine::video::VideoPlayer&) { OnVideoFinishedHandler(); });
    _errorId = player->ErrorReceived.Connect(
        [this](engine::video::VideoPlayer&, const std::string& message) { OnError.Emit(message, false); });
    Log("Quillfern.AdVideoPlayer.Init: prepare video player");
    player->Prepare();
    Log("Quillfern.AdVideoPlayer.Init: prepare video player is called");
    // Lets Update start the time-out check.
    _isInitialized = true;
}

void AdVideoPlayer::Update() {
    if (_missingVideo) {
        OnError.Emit(kNoVideo, false);
        return;
    }
    if (_isInitialized) TryPerformVideoSafeCheck();
}

void AdVideoPlayer::TryPerformVideoSafeCheck() {
    engine::video::VideoPlayer* player = Platform();
    // Frame 0 does not count as progress. Once a later frame has been seen the flag stays set, so
    // Frame() falling back after Stop cannot start the time-out again.
    if (_hasVideoProgress || (player && player->Frame() > 0)) {
        _hasVideoProgress = true;
        return;
    }
    const engine::Engine* running = engine::Engine::TryCurrent();
    _videoSafeCheckTimer += running ? running->Time().unscaledDeltaTime : 0;
    const float timeOut = _windowSettings ? _windowSettings->VideoPrepareTimeOut() : AdWindowSettings::Defaults::VideoPrepareTimeOut;
    // With a time-out of 3 s and frames of 0.5 s, the sixth call reaches 3.0 and emits. The true
    // marks a time-out, which AdWindow reports with a close reason of its own.
    if (_videoSafeCheckTimer >= timeOut)
        OnError.Emit("Quillfern.AdVideoPlayer.TryPerformVideoSafeCheck: failed to start video in safe time interval, "
                     "force close window",
                     true);
}

void AdVideoPlayer::OnVideoPrepared() {
    Log("Quillfern.AdVideoPlayer.OnVideoPrepared");
    if (auto* player = Platform()) player->Play();
    if (auto* loader = _loader.Get()) loader->Hide();
    // The timer has been summing frame times since Init, so here it is the prepare time in
    // seconds.
    OnPrepared.Emit(*this, _videoSafeCheckTimer);
}

void AdVideoPlayer::OnVideoFinishedHandler() {
    Log("Quillfern.AdVideoPlayer.OnVideoFinishedHandler");
    // Set before Stop and the signal, so that a resume arriving from now on does not play the ad
    // again.
    _isVideoFinished = true;
    if (auto* player = Platform()) player->Stop();
    OnVideoFinished.Emit(*this);
}

bool AdVideoPlayer::IsPaused() const {
    auto* player = Platform();
    return player && player->IsPaused();
}

void AdVideoPlayer::SetIsPaused(bool paused) {
    auto* player = Platform();
    if (paused) {
        Log("Quillfern.AdVideoPlayer.IsPaused: pause video");
        if (player) player->Pause();
    } else if (_isVideoFinished) {
        Log("Quillfern.AdVideoPlayer.IsPaused: do nothing, video is finished");
    } else if (player) {
        player->Play();
    }
}

void AdVideoPlayer::SetDirectAudioMute(uint16_t trackIndex, bool mute) {
    if (auto* player = Platform()) player->SetDirectAudioMute(trackIndex, mute);
}

void AdVideoPlayer::Unsubscribe() {
    if (auto* player = Platform()) {
        player->PrepareCompleted.Disconnect(_preparedId);
        player->LoopPointReached.Disconnect(_endId);
        player->ErrorReceived.Disconnect(_errorId);
    }
    _preparedId = _endId = _errorId = 0;
}

void AdVideoPlayer::DeInit() {
    Log("Quillfern.AdVideoPlayer.DeInit");
    _isInitialized = false;
    _isVideoFinished = false;
    _missingVideo = false;
    // Comes before Stop and the clearing of the sources, so callbacks raised by those calls no
    // longer reach the signals.
    Unsubscribe();
    if (auto* player = Platform()) {
        player->Stop();
        player->SetClip(nullptr);
        player->SetUrl("");
        if (player->Object()) player->Object()->SetActive(false);
        if (auto& target = player->TargetTexture(); target && target->created) target->Release();
    }
}

void AdVideoPlayer::SetupVideoRenderTextureForDifferentOrientation(bool isPortrait) {
    auto* player = Platform();
    if (!player || !player->TargetTexture()) return;
    auto& target = *player->TargetTexture();
    // A 1920x1080 target with isPortrait true gives false == true, so it is released and becomes
    // 1080x1920. A target that already fits keeps its picture.
    if ((target.width < target.height) == isPortrait) return;
    target.Release();
    std::swap(target.width, target.height);
}

}  // namespace Quillfern::AdCommon
