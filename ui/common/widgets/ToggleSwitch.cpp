/*
 * Turns a button tap into a state change with a sound and an action. Setup stores the state and
 * action, draws the state and rewires the button; each tap goes to the subclass's OnClick, which
 * calls Setup again with the opposite state.
 */
#include "ui/common/widgets/ToggleSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "util/sound/SoundHelper.h"

namespace Dozered::Common::UI {

void BaseToggleSwitch::Setup(bool active, std::function<void(bool)> onSwitch) {
    _onSwitch = std::move(onSwitch);
    _currentState = active;
    ShowState(active);
    if (engine::ui::Button* button = Button.Get()) {
        button->RemoveAllListeners();
        button->AddListener([self = HandleAs<BaseToggleSwitch>()] {
            if (BaseToggleSwitch* toggle = self.Get()) toggle->OnClick();
        });
    }
}

void BaseToggleSwitch::PlaySwitchSound(bool on) const {
    // A null sound leaves that direction silent.
    const auto& sound = on ? ActivateSound : DeactivateSound;
    if (sound) Utils::Sound::SoundHelper::PlaySound(*sound);
}

void ToggleSwitch::ShowState(bool active) {
    if (engine::ui::Image* image = Graphic.Get()) image->SetSprite(active ? OnSprite : OffSprite);
    if (engine::GameObject* extra = AdditionalView.Get()) extra->SetActive(active);
}

void ToggleSwitch::OnClick() {
    const bool next = !_currentState;
    // CurrentState still gives the old value inside the action, while the argument carries the new
    // one.
    if (_onSwitch) _onSwitch(next);
    PlaySwitchSound(next);
    // The action is passed by value, so a copy goes in and is stored back, ready for the next tap.
    Setup(next, _onSwitch);
}

void SceneObjectToggleSwitch::ShowState(bool active) {
    if (engine::GameObject* on = OnState.Get()) on->SetActive(active);
    if (engine::GameObject* off = OffState.Get()) off->SetActive(!active);
}

void SceneObjectToggleSwitch::OnClick() {
    const bool next = !_currentState;
    PlaySwitchSound(next);
    // Turned before the action runs, so here CurrentState already matches the argument.
    Setup(next, _onSwitch);
    if (_onSwitch) _onSwitch(next);
}

}  // namespace Dozered::Common::UI
