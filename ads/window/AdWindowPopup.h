/*
 * Declares a popup panel and the animation that moves it. The popup knows only the abstract
 * animation and calls Init, Show and Hide on it; DefaultPopupAnimation implements them as a timed
 * vertical slide advanced in Update. The callback given to Hide links the two, so the panel stays
 * active until it has slid out.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/window/AdCommonSettings.h"
#include "ads/window/AdUnit.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Quillfern::AdCommon {

// How a popup moves in and out.
class AdWindowPopupAnimation : public engine::Component {
public:
    // May be called once per ad, so an implementation must bear repeated calls.
    virtual void Init() = 0;
    virtual void Show() = 0;
    // An implementation has to run the callback once the popup is out of sight, or the panel stays
    // active.
    virtual void Hide(std::function<void()> onAfterHideCallback) = 0;
};

// Slides the popup up from below into its place, and back down.
class DefaultPopupAnimation : public AdWindowPopupAnimation {
public:
    enum class AnimationState { None = 0, Show = 1, Hide = 2 };

    // In seconds; 0 or less makes the move finish at the next update.
    float _moveTime = 0.25f;
    // How far below its place the popup hides, in canvas units. It is far more than the layout's
    // reference height of 1080, so the panel is fully off screen.
    float _offset = 3000;

    void Init() override;
    void Show() override;
    void Hide(std::function<void()> onAfterHideCallback) override;

    AnimationState State() const { return _state; }
    engine::Vector2 ShownPosition() const { return _initPos; }
    engine::Vector2 HiddenPosition() const { return {_initPos.x, _initPos.y - _offset}; }

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<DefaultPopupAnimation>(*this); }

protected:
    void Update() override;

private:
    void Place(engine::Vector2 position);

    bool _isInit = false;
    // Set by the first Init; the shown and hidden positions are both derived from it.
    engine::Vector2 _initPos{0, 0};
    AnimationState _state = AnimationState::None;
    float _timer = 0;
    std::function<void()> _onAfterHideCallback;
};

// The panel with the advertised application's icon, title, description and
// call to action.
class AdWindowPopup : public engine::Component {
public:
    struct Parts {
        engine::Handle<engine::ui::Button> _popupButton;
        engine::Handle<engine::ui::Image> _gameIcon;
        engine::Handle<engine::ui::Text> _gameTittleText;
        engine::Handle<engine::ui::Text> _gameDescriptionText;
        engine::Handle<engine::ui::Text> _callToActionButtonText;
        engine::Handle<AdWindowPopupAnimation> _adPopupAnimation;
    };
    Parts& TemplateParts() { return _parts; }

    // Stays true during the slide out, as the object is deactivated only at its end.
    bool IsShowing() const;
    bool Validate(const AdCommonSettings* commonSettings) const;
    void Init(const AppMetadata& appMetadata, const std::string& callToActionText);
    void SubscribeButton(std::function<void()> action);
    void Show();
    // Without an animation this hides at once.
    void Hide();
    // Out of sight at once, whatever the animation.
    void HideNow();

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<AdWindowPopup>(*this); }

private:
    Parts _parts;
};

}  // namespace Quillfern::AdCommon
