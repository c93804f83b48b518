#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Color.h"

namespace engine::ui {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// The colours of a selectable's states, multiplied by `ColorMultiplier`, faded over `FadeDuration` seconds.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color::FromBytes(245, 245, 245);
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color selectedColor = Color::FromBytes(245, 245, 245);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
    // The state's own colour, before the multiplier.
    Color Unmultiplied(SelectionState state) const;
    Color For(SelectionState state) const;
};

// A control the pointer works: interactable only while its own flag and every
// canvas group above it allow; its target graphic shows its state by colour
// (ColorTint) unless its transition is None. The pointer pressing it shows
// Pressed until it goes up.
class Selectable : public Component, public input::PointerHandler {
public:
    enum class Transition { None, ColorTint };

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Its own flag and the canvas groups'.
    bool IsInteractable() const;
    Transition GetTransition() const { return _transition; }
    void SetTransition(Transition transition) { _transition = transition; }
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors) { _colors = colors; }
    // The graphic on its own object unless set.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    SelectionState CurrentSelectionState() const { return _state; }

    void OnPointerDown(const input::PointerEventData& event) override;
    void OnPointerUp(const input::PointerEventData& event) override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other);
    // Shows a new state (instantly: no fade); the colour tint by default.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Awake() override;

private:
    SelectionState Evaluate() const;
    void Refresh(bool instant);

    bool _interactable = true;
    Transition _transition = Transition::ColorTint;
    ColorBlock _colors;
    Handle<Graphic> _target;
    bool _pressed = false;
    SelectionState _state = SelectionState::Normal;
};

}  // namespace engine::ui
