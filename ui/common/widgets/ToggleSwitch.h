#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "util/sound/SoundId.h"

namespace engine {
class GameObject;
class Sprite;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

namespace Dozered::Common::UI {

// What both switches share: the button that takes the tap, the sounds, the
// state and the action.
class BaseToggleSwitch : public engine::Component {
public:
    engine::Handle<engine::ui::Button> Button;
    std::shared_ptr<Common::SoundId> ActivateSound = std::make_shared<Common::SoundId>("Button_Activation", "Common");
    std::shared_ptr<Common::SoundId> DeactivateSound = std::make_shared<Common::SoundId>("Button_Deactivation", "Common");

    bool CurrentState() const { return _currentState; }
    virtual void Setup(bool active, std::function<void(bool)> onSwitch);

protected:
    virtual void ShowState(bool active) = 0;
    virtual void OnClick() = 0;
    void PlaySwitchSound(bool on) const;

    bool _currentState = false;
    std::function<void(bool)> _onSwitch;
};

// An image with an on and an off sprite; its action runs before the switch
// turns, so it sees the old state.
class ToggleSwitch : public BaseToggleSwitch {
public:
    engine::Handle<engine::ui::Image> Graphic;
    std::shared_ptr<const engine::Sprite> OnSprite, OffSprite;
    engine::Handle<engine::GameObject> AdditionalView;  // shown only when on

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<ToggleSwitch>(*this); }

protected:
    void ShowState(bool active) override;
    void OnClick() override;
};

// Two objects, one for each state; its action runs after the switch turned.
class SceneObjectToggleSwitch : public BaseToggleSwitch {
public:
    engine::Handle<engine::GameObject> OnState, OffState;

    // The look and state only: no sound, no action.
    void ForceState(bool active) { Setup(active, _onSwitch); }

    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<SceneObjectToggleSwitch>(*this);
    }

protected:
    void ShowState(bool active) override;
    void OnClick() override;
};

}  // namespace Dozered::Common::UI
