#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/input/PointerEventData.h"

namespace engine::input {

// Turns every release of a pointer that went down on its object into one tap.
// Its object is hit through a rectangle, or through what a camera draws of it or
// of its children; a disabled listener gets no taps.
class TapListener : public Component, public PointerHandler {
public:
    Signal<const PointerEventData&> OnTap;

    void OnPointerUp(const PointerEventData& event) override { OnTap.Emit(event); }
    // A tap from code, as if a pointer was released.
    void Tap(const PointerEventData& event) { OnTap.Emit(event); }

    std::shared_ptr<Component> Clone() const override {
        auto copy = std::make_shared<TapListener>();
        copy->SetEnabled(Enabled());
        return copy;
    }

protected:
    // Pointer events reach it only through the engine's input system.
    void Awake() override { InputSystemInUse(); }

private:
    static void InputSystemInUse();
};

}  // namespace engine::input
