#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/ui/Button.h"
#include "foundation/events/EventBus.h"
#include "util/sound/SoundId.h"
#include "util/wrappers/BaseWrapper.h"

namespace Dozered::Utils::ComponentWrappers {

enum class ButtonSoundType : int32_t { Default = 0, OpenWindow = 1, CloseWindow = 2, Custom = 3 };

// A button with click listeners of its own, run in subscription order, and a
// click sound played after them.
class ButtonWrapper : public BaseWrapper<engine::ui::Button> {
public:
    using Action = QF::Events::EventBus<>::Callback;

    bool PlayOnClickSound = true;
    ButtonSoundType SoundType = ButtonSoundType::Default;
    // The sound of type Custom.
    std::shared_ptr<Common::SoundId> ClickSound = std::make_shared<Common::SoundId>("Button_Activation", "Common");

    // The sounds of the fixed types.
    static const Common::SoundId& SoundInfo(ButtonSoundType type);

    engine::ui::Button* Button() { return Value(); }

    void AddListener(const Action& action);
    void RemoveListener(const Action& action);
    // A new empty bus, and the button bound to it again.
    void RemoveAllListeners();
    // With onceOnly the action is gone after the first click.
    void RemoveAllAndAddListener(const Action& action, bool onceOnly = false);
    // The next click plays this type's sound instead of SoundType.
    void ChangeSoundTypeOnce(ButtonSoundType type);
    void PlaySound();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void BindButton();
    void FireClick();

    std::shared_ptr<QF::Events::EventBus<>> _onClickEventBus = std::make_shared<QF::Events::EventBus<>>();
    bool _isSoundTypeChanged = false;
    ButtonSoundType _tempSoundType = ButtonSoundType::Default;
};

// A button wrapper over a MultiImageButton, which tints all its child graphics.
class MultiImageButtonWrapper : public ButtonWrapper {};

}  // namespace Dozered::Utils::ComponentWrappers
