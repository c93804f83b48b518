/*
 * Shows one ad from Init to DeInit and links its parts to the handler that owns the ad rules. Init
 * checks the template, fits it to the screen's orientation, gives the ad to the controls and then
 * shows either the picture or the loading view and the video. Video signals and the application's
 * focus and pause events come back through handles to the window. A failure is only reported to
 * the handler through OnClose; the window stays up until DeInit hides it and lets go of the ad.
 * InitLoader shows just the loading view, for the time before there is an ad.
 */
#include "ads/window/AdWindow.h"

#include <utility>

#include "ads/window/AdLoader.h"
#include "ads/window/AdVideoPlayer.h"
#include "ads/window/AdWindowControls.h"
#include "ads/window/AspectRatioKeeper.h"
#include "ads/window/ValidateHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Quillfern::AdCommon {

std::shared_ptr<engine::Component> AdWindow::Clone() const {
    auto copy = std::make_shared<AdWindow>();
    copy->_parts = _parts;
    return copy;
}

AdWindowControls* AdWindow::Controls() const { return _parts._controls.Get(); }
AdVideoPlayer* AdWindow::VideoPlayer() const { return _parts._videoPlayer.Get(); }
AdLoader* AdWindow::Loader() const { return _parts._loader.Get(); }
bool AdWindow::IsShown() const { return Object() && Object()->ActiveSelf(); }

void AdWindow::Show(bool shown) {
    if (Object()) Object()->SetActive(shown);
}

void AdWindow::Awake() {
    engine::Engine* running = engine::Engine::TryCurrent();
    if (!running) return;
    // The callbacks hold a handle instead of this, so an event that finds the window gone does
    // nothing.
    const auto self = HandleAs<AdWindow>();
    _focusId = running->App().FocusChanged.Connect([self](bool focused) {
        auto* window = self.Get();
        if (!window) return;
        if (window->_commonSettings)
            window->_commonSettings->LogFormat(LogType::Log, "Quillfern.AdWindow.OnApplicationFocus: hasFocus = {0}", {focused});
        // Focus is the reverse of pause: losing it (false) pauses with true. If the Paused event
        // arrives as well, it only repeats the same state.
        window->TryPause(!focused);
    });
    _pauseId = running->App().Paused.Connect([self](bool paused) {
        auto* window = self.Get();
        if (!window) return;
        if (window->_commonSettings)
            window->_commonSettings->LogFormat(LogType::Log, "Quillfern.AdWindow.OnApplicationPause: pauseStatus = {0}", {paused});
        window->TryPause(paused);
    });
}

void AdWindow::OnDestroy() {
    // At shutdown the engine may already be gone, and then there is nothing to disconnect from.
    if (engine::Engine* running = engine::Engine::TryCurrent()) {
        running->App().FocusChanged.Disconnect(_focusId);
        running->App().Paused.Disconnect(_pauseId);
    }
}

bool AdWindow::Validate(std::shared_ptr<const AdCommonSettings> commonSettings) { return Validate(commonSettings.get()); }

bool AdWindow::Validate(const AdCommonSettings* settings) {
    const std::string context = Object() ? Object()->Name() : "AdWindow";
    bool ok = ValidateHelper::ValidateReference(context, settings, static_cast<bool>(_parts._staticImage), "_staticImage");
    // The check stands to the left of && ok so that it runs even after an earlier failure. One
    // pass therefore reports each missing reference; with ok first, the report would stop at the
    // first.
    ok = ValidateHelper::ValidateReference(context, settings, static_cast<bool>(_parts._videoPlayer), "_videoPlayer") && ok;
    ok = ValidateHelper::ValidateReference(context, settings, static_cast<bool>(_parts._controls), "_controls") && ok;
    ok = ValidateHelper::ValidateReference(context, settings, static_cast<bool>(_parts._loader), "_loader") && ok;
    // Missing controls have already been reported by the check above, so they are merely skipped
    // here.
    if (auto* controls = _parts._controls.Get()) ok = controls->Validate(settings) && ok;
    return ok;
}

void AdWindow::Init(std::shared_ptr<const AdCommonSettings> commonSettings,
                    std::shared_ptr<const AdWindowSettings> windowSettings,
                    std::shared_ptr<ResolutionProvider> resolutionProvider, std::shared_ptr<const AdUnit> adUnit,
                    IAdUnitHandler* adUnitHandler, LocalizationManager* localizationManager,
                    std::function<void(float)> onVideoPlayerPrepared) {
    _commonSettings = std::move(commonSettings);
    if (_commonSettings) _commonSettings->Log(LogType::Log, "Quillfern.AdWindow.Init: started");
    _windowSettings = std::move(windowSettings);
    _resolutionProvider = std::move(resolutionProvider);
    _adUnit = std::move(adUnit);
    _adUnitHandler = adUnitHandler;
    _onVideoPlayerPrepared = std::move(onVideoPlayerPrepared);

    // The rest of Init uses the controls, image, loader and video player without null checks and
    // relies on this test.
    if (!Validate(_commonSettings.get())) {
        const auto settings = _commonSettings;  // the owner may release the window while it closes
        Show(false);
        // The handler hears of this close before Init has returned, so a caller must be ready for
        // OnClose during the call.
        OnClose(CloseReason::Error_InvalidTemplate);
        if (settings) settings->Log(LogType::Warning, "Quillfern.AdWindow.Init: finished with error");
        return;
    }
    Show(true);
    auto* controls = Controls();
    if (controls->Object()) controls->Object()->SetActive(true);
    // Must come before controls->Init: a change of orientation selects the popup that the controls
    // then fill with the ad's data and hide.
    SetupCommonOrientation(_resolutionProvider ? _resolutionProvider->CurrentResolution() : ResolutionProvider().CurrentResolution());
    // Also connects the controls to the video's OnPrepared, so it has to run before video->Init
    // below starts preparing.
    controls->Init(_commonSettings, _adUnit, _adUnitHandler, localizationManager);

    auto* image = StaticImage();
    const bool isStatic = _adUnit && _adUnit->StaticAd;
    // Switched off for a video as well, since the same image may still show the end card of the
    // previous ad.
    if (image->Object()) image->Object()->SetActive(isStatic);
    // A static ad wins if the unit holds both kinds. With neither, just the controls are set up.
    if (isStatic) {
        Loader()->Hide();
        image->SetSprite(_adUnit->StaticAd->Sprite);
    } else if (_adUnit && _adUnit->VideoAd) {
        // Stays up until AdVideoPlayer hides it when the video is ready to play.
        Loader()->Show(localizationManager);
        auto* video = VideoPlayer();
        // Drops connections left by an earlier Init; otherwise a reused window would handle each
        // signal twice.
        UnsubscribeVideo();
        const auto self = HandleAs<AdWindow>();
        _errorId = video->OnError.Connect([self](const std::string& error, bool isTimeout) {
            if (auto* window = self.Get()) window->OnVideoErrorReceived(error, isTimeout);
        });
        _preparedId = video->OnPrepared.Connect([self](AdVideoPlayer&, float prepareTime) {
            auto* window = self.Get();
            if (window && window->_onVideoPlayerPrepared) window->_onVideoPlayerPrepared(prepareTime);
        });
        _finishedId = video->OnVideoFinished.Connect([self](AdVideoPlayer&) {
            if (auto* window = self.Get()) window->TryShowEndCard();
        });
        // Last, because errors and the prepared signal can follow as soon as the player is
        // started.
        video->Init(_commonSettings, _windowSettings, Loader(), *_adUnit->VideoAd);
    }
    if (_commonSettings) _commonSettings->Log(LogType::Log, "Quillfern.AdWindow.Init: finished");
}

void AdWindow::InitLoader(std::shared_ptr<const AdCommonSettings> commonSettings,
                          LocalizationManager* localizationManager) {
    _commonSettings = std::move(commonSettings);
    if (_commonSettings) _commonSettings->Log(LogType::Log, "Quillfern.AdWindow.InitLoader: started");
    if (!Validate(_commonSettings.get())) {
        // Unlike Init, this path reports no close: it is given no handler, so a broken template
        // shows up only in the log.
        Show(false);
        if (_commonSettings) _commonSettings->Log(LogType::Warning, "Quillfern.AdWindow.InitLoader: finished with error");
        return;
    }
    Show(true);
    // There is no ad to click or close yet. Init turns the controls on again.
    if (auto* controls = Controls(); controls->Object()) controls->Object()->SetActive(false);
    Loader()->Show(localizationManager);
    if (_commonSettings) _commonSettings->Log(LogType::Log, "Quillfern.AdWindow.InitLoader: finished");
}

void AdWindow::OnClose(CloseReason reason) {
    if (_commonSettings)
        _commonSettings->LogFormat(LogType::Log, "Quillfern.AdWindow.OnClose: reason = {0}",
                                   {std::string(CloseReasonName(reason))});
    // Every show reports its close, also one made without an ad (the owner still waits to release the window).
    static const AdUnit noAd;
    // The owner may release the window inside this call, so nothing of the window is touched after
    // it. Once DeInit has cleared the handler, further closes are only logged.
    if (_adUnitHandler) _adUnitHandler->OnClose(_adUnit ? *_adUnit : noAd, reason);
}

void AdWindow::OnVideoErrorReceived(const std::string& error, bool isTimeoutError) {
    if (_commonSettings)
        _commonSettings->LogFormat(LogType::Error,
                                   "Quillfern.AdWindow.OnVideoErrorReceived: error = '{0}', isTimeoutError = {1}",
                                   {error, isTimeoutError});
    // A video that never starts passes true and closes as Error_VideoTimeout; a player error or an
    // ad without a video passes false and closes as Error_VideoError.
    OnClose(isTimeoutError ? CloseReason::Error_VideoTimeout : CloseReason::Error_VideoError);
}

void AdWindow::TryShowEndCard() {
    if (_commonSettings) _commonSettings->Log(LogType::Log, "Quillfern.AdWindow.TryShowEndCard");
    // Without an end card picture the window stays as it is; the end of the video does not close
    // it.
    if (!_adUnit || !_adUnit->EndCard || !_adUnit->EndCard->Sprite) return;
    if (auto* image = StaticImage()) {
        image->SetSprite(_adUnit->EndCard->Sprite);
        if (image->Object()) image->Object()->SetActive(true);
    }
}

void AdWindow::UnsubscribeVideo() {
    if (auto* video = VideoPlayer()) {
        video->OnError.Disconnect(_errorId);
        video->OnPrepared.Disconnect(_preparedId);
        video->OnVideoFinished.Disconnect(_finishedId);
    }
    _errorId = _preparedId = _finishedId = 0;
}

void AdWindow::DeInit() {
    Show(false);
    // The member is cleared before Release, so a call coming back into the window finds no
    // handler, and a second DeInit does not release it twice.
    IAdUnitHandler* handler = std::exchange(_adUnitHandler, nullptr);
    if (handler) handler->Release();
    // Runs for static ads too, and has to come before the settings that hold the callback are
    // reset below.
    if (_commonSettings && _commonSettings->GetBackgroundMuteCallback()) _commonSettings->GetBackgroundMuteCallback()(false);
    if (auto* image = StaticImage()) image->SetSprite(nullptr);
    if (auto* video = VideoPlayer()) {
        video->DeInit();
        UnsubscribeVideo();
    }
    if (auto* controls = Controls()) controls->DeInit();
    // The settings go last because the steps above still use them. _isPortrait is left alone: the
    // canvas keeps its swapped sizes, so the flag must keep matching them.
    _commonSettings.reset();
    _windowSettings.reset();
    _adUnit.reset();
    _onVideoPlayerPrepared = nullptr;
}

void AdWindow::TryPause(bool shouldBePaused) {
    const bool isVideo = _adUnit && _adUnit->CreativeType() == "Video";
    if (_commonSettings)
        _commonSettings->LogFormat(LogType::Log,
                                   "Quillfern.AdWindow.TryPause: shouldBePaused = {0}, hasAdUnit = {1}, isVideo = {2}",
                                   {shouldBePaused, static_cast<bool>(_adUnit), isVideo});
    // Focus events keep arriving between ads, when there is nothing to pause.
    if (!_adUnit) return;
    // Applies to static ads too, so their close countdown also stands still in the background.
    if (auto* controls = Controls()) controls->SetIsPaused(shouldBePaused);
    if (isVideo)
        if (auto* video = VideoPlayer()) video->SetIsPaused(shouldBePaused);
}

void AdWindow::SetupCommonOrientation(engine::Rect resolution) {
    if (!_parts._adjustCanvasOrientation) return;
    const bool portrait = resolution.width < resolution.height;
    // Each step below flips the current value, so running them twice for one orientation would
    // undo the change. The flag starts as false, which takes the template to be laid out as
    // landscape.
    if (portrait == _isPortrait) return;
    if (auto* scaler = Object() ? Object()->GetComponent<engine::ui::CanvasScaler>() : nullptr) {
        // On a 1080x1920 screen a landscape reference of 1920x1080 becomes 1080x1920. A square
        // screen counts as landscape.
        const engine::Vector2 reference = scaler->ReferenceResolution();
        scaler->SetReferenceResolution({reference.y, reference.x});
    }
    // A ratio of 1.6 turns into 0.625. A ratio of 0 is skipped, as it has no inverse.
    for (const auto& fitter : _parts._orientationRelatedFitters)
        if (auto* keeper = fitter.Get(); keeper && keeper->AspectRatio() != 0) keeper->SetAspectRatio(1 / keeper->AspectRatio());
    if (auto* video = VideoPlayer()) video->SetupVideoRenderTextureForDifferentOrientation(portrait);
    if (auto* controls = Controls()) controls->SetupPopupForDifferentOrientation(portrait);
    _isPortrait = portrait;
}

}  // namespace Quillfern::AdCommon
