/*
 * Decides when an ad may be closed and passes the user's clicks to the ad's handler. Init loads
 * the ad and its timings, and Update then counts down to the close button and the popup in
 * unscaled time, leaving out the frame after a pause. If the handler gives no countdown, the
 * length of the prepared video supplies one. The button listeners are added once and read the
 * current ad and handler at each click, so Init and DeInit switch them on and off by setting or
 * clearing those two.
 */
#include "ads/window/AdWindowControls.h"

#include <algorithm>
#include <cmath>

#include "ads/window/AdVideoPlayer.h"
#include "ads/window/AdWindowPopup.h"
#include "ads/window/ValidateHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"

namespace Quillfern::AdCommon {

namespace {

// Parts may be unset in a template, so an empty handle or a part without an object is passed over.
template <typename T>
void ShowPart(const engine::Handle<T>& part, bool shown) {
    if (auto* p = part.Get(); p && p->Object()) p->Object()->SetActive(shown);
}

}  // namespace

std::shared_ptr<engine::Component> AdWindowControls::Clone() const {
    auto copy = std::make_shared<AdWindowControls>();
    copy->_parts = _parts;
    return copy;
}

void AdWindowControls::SetIsPaused(bool paused) {
    _isPaused = paused;
    // The first frame after a pause can carry the whole time away. After 30 s in the background, a
    // 5 s countdown would otherwise end at once.
    if (!paused) _shouldSkipNextDeltaTime = true;
}

bool AdWindowControls::IsCloseButtonShown() const {
    auto* button = _parts._closeAdButton.Get();
    return button && button->Object() && button->Object()->ActiveSelf();
}

AdWindowPopup* AdWindowControls::PopupInUse() const { return _parts._adPopup.Get(); }

bool AdWindowControls::Validate(const AdCommonSettings* settings) const {
    const std::string context = Object() ? Object()->Name() : "AdWindowControls";
    const auto check = [&](bool present, const char* name) {
        return ValidateHelper::ValidateReference(context, settings, present, name);
    };
    bool ok = check(static_cast<bool>(_parts._adVideoPlayer), "_adVideoPlayer");
    // Checking first and combining with ok afterwards reports every missing part in one pass.
    ok = check(static_cast<bool>(_parts._closeAdButton), "_closeAdButton") && ok;
    ok = check(static_cast<bool>(_parts._consumeAdButton), "_consumeAdButton") && ok;
    ok = check(static_cast<bool>(_parts._disableSoundButton), "_disableSoundButton") && ok;
    ok = check(static_cast<bool>(_parts._enableSoundButton), "_enableSoundButton") && ok;
    ok = check(static_cast<bool>(_parts._progressImage), "_progressImage") && ok;
    ok = check(static_cast<bool>(_parts._progressText), "_progressText") && ok;
    if (auto* player = _parts._adVideoPlayer.Get()) ok = player->Validate(settings) && ok;
    // The popup is optional: a missing one is not reported, but one that is set has to be valid.
    if (auto* popup = _parts._adPopup.Get()) ok = popup->Validate(settings) && ok;
    return ok;
}

void AdWindowControls::OpenAd() {
    if (_adUnitHandler && _adUnit) _adUnitHandler->OpenAdUrl(*_adUnit);
}

// Once: the buttons call back through whatever ad is shown at the time.
void AdWindowControls::WireButtons() {
    // DeInit does not remove the listeners, so wiring them for each ad would make one click call
    // the handler several times.
    if (_wired) return;
    _wired = true;
    const auto self = HandleAs<AdWindowControls>();
    if (auto* close = _parts._closeAdButton.Get())
        close->AddListener([self] {
            auto* controls = self.Get();
            // Both are cleared by DeInit, so a click between ads does nothing.
            if (controls && controls->_adUnitHandler && controls->_adUnit)
                controls->_adUnitHandler->OnClose(*controls->_adUnit, CloseReason::Completed);
        });
    const auto open = [self] {
        if (auto* controls = self.Get()) controls->OpenAd();
    };
    auto* landscape = _parts._landscaleAdPopup.Get();
    auto* portrait = _parts._portraitAdPopup.Get();
    // The popups are wired as a pair: if either is missing, neither gets the listener.
    if (landscape && portrait) {
        landscape->SubscribeButton(open);
        portrait->SubscribeButton(open);
    }
    if (auto* consume = _parts._consumeAdButton.Get()) consume->AddListener(open);
    if (auto* off = _parts._disableSoundButton.Get())
        off->AddListener([self] {
            if (auto* controls = self.Get()) controls->ChangeVideoSound(false);
        });
    if (auto* on = _parts._enableSoundButton.Get())
        on->AddListener([self] {
            if (auto* controls = self.Get()) controls->ChangeVideoSound(true);
        });
}

void AdWindowControls::Init(std::shared_ptr<const AdCommonSettings> commonSettings, std::shared_ptr<const AdUnit> adUnit,
                            IAdUnitHandler* adUnitHandler, LocalizationManager* localizationManager) {
    WireButtons();
    _commonSettings = std::move(commonSettings);
    _adUnit = std::move(adUnit);
    _adUnitHandler = adUnitHandler;
    // No value and 0 differ. Without a value Update leaves the close button hidden until a video's
    // length provides a countdown; with 0 the button appears on the first Update that is not
    // paused.
    _closeAdButtonShowDelay = _adUnitHandler && _adUnit ? _adUnitHandler->GetCloseAdButtonShowTimer(*_adUnit) : std::nullopt;
    _closeAdButtonShowTimer = _closeAdButtonShowDelay.value_or(0);
    _isClosableByBackButton = _adUnitHandler && _adUnit && _adUnitHandler->IsClosableByBackButton(*_adUnit);
    _popupShowTimer = _popupShowDelay = 0;
    _lastProgress = 0;
    _isPaused = false;
    _shouldSkipNextDeltaTime = false;
    if (auto* player = _parts._adVideoPlayer.Get()) {
        // Removes the connection of an earlier Init, so a prepared video is handled once.
        player->OnPrepared.Disconnect(_preparedId);
        _preparedId = player->OnPrepared.Connect([this](AdVideoPlayer& p, float) {
            // A missing platform player counts as length 0, which allows closing at once if no
            // other countdown is running.
            OnVideoPrepared(p.Platform() ? p.Platform()->Length() : 0.0);
        });
    }
    const bool isVideo = _adUnit && _adUnit->VideoAd.has_value();
    // A picture is visible right away, so its popup timer starts here. For a video the timer
    // starts in OnVideoPrepared, so loading time is not counted.
    if (!isVideo) _popupShowTimer = _popupShowDelay = DefaultPopupTimer;
    if (auto* popup = _parts._adPopup.Get())
        popup->Init(_adUnit ? _adUnit->Metadata : AppMetadata{},
                    localizationManager ? localizationManager->GetLocalizedValueByKey(LocaleKeys::CallToAction) : "");
    ShowPart(_parts._closeAdButton, false);
    ShowPart(_parts._progressImage, true);
    if (auto* ring = _parts._progressImage.Get()) ring->SetFillAmount(0);
    ShowPart(_parts._progressText, true);
    if (auto* number = _parts._progressText.Get()) number->SetText("");
    _isSoundButtonAvailable = isVideo;
    ShowPart(_parts._disableSoundButton, _isSoundButtonAvailable);
    ShowPart(_parts._enableSoundButton, _isSoundButtonAvailable);
    ShowPart(_parts._landscaleAdPopup, false);
    ShowPart(_parts._portraitAdPopup, false);
    if (auto* popup = _parts._adPopup.Get()) popup->HideNow();
    // Must follow the setting of _isSoundButtonAvailable, which it tests. For a video it unmutes
    // the sound and hides one of the two buttons just shown; for a static ad it returns at once.
    ChangeVideoSound(true);
}

void AdWindowControls::UpdatePauseAwareUnscaledDeltaTime() {
    const engine::Engine* running = engine::Engine::TryCurrent();
    const float unscaled = running ? running->Time().unscaledDeltaTime : 0;
    if (_shouldSkipNextDeltaTime) {
        if (_commonSettings)
            _commonSettings->LogFormat(
                LogType::Log,
                "Quillfern.AdWindowControls.UpdatePauseAwareUnscaledDeltaTime: skip frame {0} (unscaledDeltaTime = {1})",
                {running ? running->Time().frameCount : int64_t{0}, unscaled});
        // The skipped frame counts as 0 s, and just this one: the flag is cleared straight away.
        _pauseAwareUnscaledDeltaTime = 0;
        _shouldSkipNextDeltaTime = false;
        return;
    }
    _pauseAwareUnscaledDeltaTime = unscaled;
}

void AdWindowControls::Update() {
    // DeInit clears the ad, which stops both timers and the back button until the next Init.
    if (!_adUnit) return;
    UpdatePauseAwareUnscaledDeltaTime();
    const float dt = _pauseAwareUnscaledDeltaTime;
    if (_closeAdButtonShowDelay) {
        const float length = *_closeAdButtonShowDelay;
        // Whole seconds left; the last frame's overshoot below 0 still reads 0.
        const int p = std::max(0, static_cast<int>(std::floor(_closeAdButtonShowTimer)));
        // The text and ring change only when the whole second does. _lastProgress starts at 0, so
        // a countdown shorter than one second shows no number.
        if (p != _lastProgress) {
            _lastProgress = p;
            if (auto* number = _parts._progressText.Get()) number->SetText(std::to_string(p));
            // With a delay of 5 s and 3.4 s left, p is 3 and the ring is filled to (5 - 3) / 5 =
            // 0.4. A length of 0 counts as full, which avoids dividing by zero.
            if (auto* ring = _parts._progressImage.Get()) ring->SetFillAmount(length > 0 ? (length - p) / length : 1);
        }
    }
    if (!_isPaused && _closeAdButtonShowTimer > 0) {
        _closeAdButtonShowTimer -= dt;
        // The timer then stays at or below 0, so this branch is not entered again until a new
        // countdown is set.
        if (_closeAdButtonShowTimer <= 0) ShowCloseButton();
    } else if (!_isPaused && _closeAdButtonShowDelay && _closeAdButtonShowTimer <= 0 && !IsCloseButtonShown()) {
        // A countdown that starts at 0 never runs: the ad may be closed at once.
        ShowCloseButton();
    }
    // A delay of 0 means that no popup is planned, as for a video that is not prepared yet.
    if (_popupShowDelay > 0 && _popupShowTimer > 0) {
        _popupShowTimer -= dt;
        auto* popup = _parts._adPopup.Get();
        if (_popupShowTimer <= 0 && popup && !popup->IsShowing()) popup->Show();
    }
    if (!_adUnit) return;  // a popup's listener may have ended the ad
    // Does not wait for the close button, so a handler that allows it lets the user leave during
    // the countdown. It comes last because the handler may end the ad, and it reports Cancelled
    // where the button reports Completed.
    if (_isClosableByBackButton && _adUnitHandler &&
        engine::input::InputSystem::Current().GetKeyDown(engine::input::KeyCode::Escape))
        _adUnitHandler->OnClose(*_adUnit, CloseReason::Cancelled);
}

// The button replaces the countdown: ring and number disappear as it appears.
void AdWindowControls::ShowCloseButton() {
    ShowPart(_parts._closeAdButton, true);
    ShowPart(_parts._progressImage, false);
    ShowPart(_parts._progressText, false);
}

void AdWindowControls::OnVideoPrepared(double length) {
    SetupCloseAdButtonShowDelay(length);
    // A popup timer that is already running is kept; only one that was never started or has run
    // out begins anew.
    if (_popupShowDelay <= 0 || _popupShowTimer <= 0) _popupShowTimer = _popupShowDelay = DefaultPopupTimer;
}

void AdWindowControls::SetupCloseAdButtonShowDelay(double length) {
    // A countdown still running, such as one given by the handler, takes precedence over the
    // video's length.
    if (_closeAdButtonShowDelay && _closeAdButtonShowTimer > 0) return;
    const float loadingDelay = _adUnitHandler && _adUnit ? _adUnitHandler->GetLoadingDelay(*_adUnit) : 0;
    // A 15.7 s video with a loading delay of 2 s leaves 13.7, so the countdown is 13 s. A 1 s
    // video would give -1, which is raised to 0 and lets the ad be closed at once.
    const double actual = std::max(length - loadingDelay, 0.0);
    if (_commonSettings)
        _commonSettings->LogFormat(LogType::Log,
                                   "Quillfern.AdWindowControls.SetupCloseAdButtonShowDelay: length = {0}, loadingDelay = "
                                   "{1}, actualLength = {2}",
                                   {length, loadingDelay, actual});
    // An infinite or undefined length passes through max unchanged and is turned into 0 here, so
    // the countdown cannot run forever.
    const float whole = std::isfinite(actual) ? static_cast<float>(std::floor(actual)) : 0.0f;
    _closeAdButtonShowDelay = whole;
    _closeAdButtonShowTimer = whole;
}

void AdWindowControls::ChangeVideoSound(bool isEnabled) {
    if (!_isSoundButtonAvailable) return;
    if (_commonSettings)
        _commonSettings->LogFormat(LogType::Log, "Quillfern.AdWindowControls.ChangeVideoSound: isEnabled = '{0}'",
                                   {isEnabled});
    if (auto* player = _parts._adVideoPlayer.Get()) player->SetDirectAudioMute(0, !isEnabled);
    // The button shown is the one for the opposite action: while sound is on, the one that turns
    // it off.
    ShowPart(_parts._disableSoundButton, isEnabled);
    ShowPart(_parts._enableSoundButton, !isEnabled);
}

void AdWindowControls::SetupPopupForDifferentOrientation(bool isPortrait) {
    ShowPart(_parts._landscaleAdPopup, false);
    ShowPart(_parts._portraitAdPopup, false);
    // Init fills and hides only the popup in use, so an orientation change has to come before it.
    // Both popups are hidden first, so the one given up does not stay on screen.
    _parts._adPopup = isPortrait ? _parts._portraitAdPopup : _parts._landscaleAdPopup;
}

void AdWindowControls::DeInit() {
    _commonSettings.reset();
    _adUnit.reset();
    _adUnitHandler = nullptr;
    _closeAdButtonShowTimer = 0;
    _closeAdButtonShowDelay.reset();
    _popupShowTimer = _popupShowDelay = 0;
    _lastProgress = 0;
    // The connected lambda holds a bare this, so it is removed here and not left for the next
    // video.
    if (auto* player = _parts._adVideoPlayer.Get()) player->OnPrepared.Disconnect(_preparedId);
    _preparedId = 0;
}

}  // namespace Quillfern::AdCommon
