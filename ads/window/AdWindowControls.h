/*
 * Holds handles to the ad window's buttons, countdown ring and number, video player and popups,
 * together with the timers and flags that drive them. Whoever builds the window fills the handles
 * through TemplateParts() first, as AdWindowLayout::Build does; Init then takes the settings, the
 * ad unit and its handler. Settings and ad unit are shared and read-only, while the handler is a
 * plain pointer, so nothing here keeps it alive.
 */
#pragma once

#include <memory>
#include <optional>

#include "ads/window/AdCommonSettings.h"
#include "ads/window/AdUnit.h"
#include "ads/window/IAdWindow.h"
#include "ads/window/LocalizationManager.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Quillfern::AdCommon {

class AdVideoPlayer;
class AdWindowPopup;

// The ad window's interactive layer: the close button behind its countdown
// (a ring and a number), the consume button and the popup that open the ad,
// the sound buttons of a video and the back key. Countdowns run on real time.
class AdWindowControls : public engine::Component {
public:
    static constexpr float DefaultPopupTimer = 5.0f;

    // Handles the template fills in. AdWindowLayout gives the close button, ring and number one
    // shared rectangle, and the two sound buttons another.
    struct Parts {
        engine::Handle<engine::ui::Button> _closeAdButton;
        engine::Handle<engine::ui::Button> _consumeAdButton;
        engine::Handle<engine::ui::Button> _disableSoundButton;
        engine::Handle<engine::ui::Button> _enableSoundButton;
        engine::Handle<engine::ui::Image> _progressImage;
        engine::Handle<engine::ui::Text> _progressText;
        engine::Handle<AdVideoPlayer> _adVideoPlayer;
        engine::Handle<AdWindowPopup> _landscaleAdPopup;
        engine::Handle<AdWindowPopup> _portraitAdPopup;
        // The popup in use. AdWindowLayout starts it on the landscape popup, so it is an alias of
        // one of the two above and not a third panel.
        engine::Handle<AdWindowPopup> _adPopup;
    };
    Parts& TemplateParts() { return _parts; }

    bool IsPaused() const { return _isPaused; }
    void SetIsPaused(bool paused);
    // Returns the stored step and reads no clock, so two reads with no write between them agree.
    float PauseAwareUnscaledDeltaTime() const { return _pauseAwareUnscaledDeltaTime; }

    bool Validate(const AdCommonSettings* commonSettings) const;
    void Init(std::shared_ptr<const AdCommonSettings> commonSettings, std::shared_ptr<const AdUnit> adUnit,
              IAdUnitHandler* adUnitHandler, LocalizationManager* localizationManager);
    void SetupPopupForDifferentOrientation(bool isPortrait);
    void DeInit();

    // What the player sees, for the program's checks and tests.
    bool IsCloseButtonShown() const;
    // The timer exactly as stored, not clamped to zero here.
    float CloseCountdownLeft() const { return _closeAdButtonShowTimer; }
    std::optional<float> CloseCountdownLength() const { return _closeAdButtonShowDelay; }
    AdWindowPopup* PopupInUse() const;

    std::shared_ptr<engine::Component> Clone() const override;

protected:
    void Update() override;

private:
    void WireButtons();
    void UpdatePauseAwareUnscaledDeltaTime();
    void OnVideoPrepared(double length);
    void SetupCloseAdButtonShowDelay(double length);
    void ChangeVideoSound(bool isEnabled);
    void ShowCloseButton();
    void OpenAd();

    Parts _parts;
    std::shared_ptr<const AdCommonSettings> _commonSettings;
    std::shared_ptr<const AdUnit> _adUnit;
    IAdUnitHandler* _adUnitHandler = nullptr;
    bool _isClosableByBackButton = false;
    float _closeAdButtonShowTimer = 0;
    // Without a value there is no delay set, which differs from a delay of 0.
    std::optional<float> _closeAdButtonShowDelay;
    float _popupShowTimer = 0;
    float _popupShowDelay = 0;
    int _lastProgress = 0;
    bool _isSoundButtonAvailable = false;
    bool _isPaused = false;
    bool _shouldSkipNextDeltaTime = false;
    float _pauseAwareUnscaledDeltaTime = 0;
    bool _wired = false;
    engine::Signal<>::Id _preparedId = 0;
};

}  // namespace Quillfern::AdCommon
