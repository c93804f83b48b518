/*
 * Puts an event bus and a click sound between an engine button and its users. The engine button
 * gets just two listeners, FireClick and then PlaySound, while users subscribe to the wrapper's
 * bus. Removing all listeners swaps in a new bus and binds the button again, so the sound survives
 * it.
 */
#include "util/wrappers/ButtonWrapper.h"

#include "util/sound/SoundHelper.h"

namespace Dozered::Utils::ComponentWrappers {

const Common::SoundId& ButtonWrapper::SoundInfo(ButtonSoundType type) {
    static const Common::SoundId activation("Button_Activation", "Common");
    static const Common::SoundId open("Window_Open", "Common");
    static const Common::SoundId close("Window_Close", "Common");
    switch (type) {
        case ButtonSoundType::OpenWindow: return open;
        case ButtonSoundType::CloseWindow: return close;
        // Custom also ends here, but PlaySound handles that type before asking. The ids are
        // static, so the returned references stay valid.
        default: return activation;
    }
}

void ButtonWrapper::Awake() {
    BaseWrapper::Awake();
    BindButton();
}

void ButtonWrapper::OnDestroy() {
    BaseWrapper::OnDestroy();
    if (auto* button = Button()) button->RemoveAllListeners();
}

void ButtonWrapper::BindButton() {
    auto* button = Button();
    if (!button) return;
    // The button's listeners are the wrapper's: its click bus, then the sound.
    button->RemoveAllListeners();
    // The listeners reach the wrapper through a handle, so a click after its destruction does
    // nothing, and they look up the bus at click time.
    const auto self = HandleAs<ButtonWrapper>();
    button->AddListener([self] {
        if (auto* wrapper = self.Get()) wrapper->FireClick();
    });
    button->AddListener([self] {
        if (auto* wrapper = self.Get()) wrapper->PlaySound();
    });
}

void ButtonWrapper::FireClick() {
    // The bus being fired stays alive even when a listener replaces it.
    const auto bus = _onClickEventBus;
    bus->Fire();
}

void ButtonWrapper::AddListener(const Action& action) { _onClickEventBus->Subscribe(this, action); }

void ButtonWrapper::RemoveListener(const Action& action) { _onClickEventBus->Unsubscribe(action); }

void ButtonWrapper::RemoveAllListeners() {
    _onClickEventBus = std::make_shared<QF::Events::EventBus<>>();
    // Binding again also drops listeners that were put directly on the engine button.
    BindButton();
}

void ButtonWrapper::RemoveAllAndAddListener(const Action& action, bool onceOnly) {
    RemoveAllListeners();
    AddListener(action);
    // Subscribed after the action, so the action has run by the time the bus is replaced.
    if (onceOnly) AddListener(Action::Bind(this, &ButtonWrapper::RemoveAllListeners));
}

void ButtonWrapper::ChangeSoundTypeOnce(ButtonSoundType type) {
    _tempSoundType = type;
    _isSoundTypeChanged = true;
}

void ButtonWrapper::PlaySound() {
    // A muted click returns before the flag is cleared, so a one-time sound type waits for the
    // next audible click. After ChangeSoundTypeOnce(CloseWindow) on a Default button, the first
    // such click plays Window_Close and the second Button_Activation.
    if (!PlayOnClickSound) return;
    const ButtonSoundType type = _isSoundTypeChanged ? _tempSoundType : SoundType;
    _isSoundTypeChanged = false;
    if (type == ButtonSoundType::Custom) {
        if (ClickSound) Sound::SoundHelper::PlaySound(*ClickSound);
        return;
    }
    Sound::SoundHelper::PlaySound(SoundInfo(type));
}

}  // namespace Dozered::Utils::ComponentWrappers
