/*
 * Works out one state for a control from its own flag, its canvas groups and whether it is
 * pressed, then fades the target graphic to that state's colour. Pointer events, flag changes and
 * the check in each Update lead to Refresh, which hands on a state that differs from the stored
 * one. Enabling and disabling apply the colour without a fade.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

Color ColorBlock::Unmultiplied(SelectionState state) const {
    switch (state) {
        case SelectionState::Normal: return normalColor;
        case SelectionState::Highlighted: return highlightedColor;
        case SelectionState::Pressed: return pressedColor;
        case SelectionState::Selected: return selectedColor;
        case SelectionState::Disabled: return disabledColor;
    }
    return normalColor;
}

Color ColorBlock::For(SelectionState state) const {
    const Color c = Unmultiplied(state);
    return Color{c.r * colorMultiplier, c.g * colorMultiplier, c.b * colorMultiplier, c.a * colorMultiplier};
}

// The target, the pressed flag and the shown state are left at their defaults, so a copy starts
// unpressed and tints the graphic on its own object.
Selectable::Selectable(const Selectable& other)
    : Component(other), input::PointerHandler(other), _interactable(other._interactable),
      _transition(other._transition), _colors(other._colors) {}

void Selectable::Awake() { input::InputSystem::Current(); }

bool Selectable::IsInteractable() const { return _interactable && (!Object() || CanvasGroup::AllowsInteraction(*Object())); }

void Selectable::SetInteractable(bool interactable) {
    _interactable = interactable;
    // Otherwise a control switched off in mid-press would come back as Pressed.
    if (!interactable) _pressed = false;
    Refresh(false);
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* target = _target.Get()) return target;
    return Object() ? Object()->GetComponent<Graphic>() : nullptr;
}

void Selectable::SetTargetGraphic(Graphic* graphic) { _target = graphic ? graphic->HandleAs<Graphic>() : Handle<Graphic>(); }

SelectionState Selectable::Evaluate() const {
    // Disabled outranks Pressed. The pressed flag outlives a canvas group closing, so Pressed
    // returns if the group opens again before the pointer goes up.
    if (!IsInteractable()) return SelectionState::Disabled;
    return _pressed ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::Refresh(bool instant) {
    const SelectionState state = Evaluate();
    // An instant refresh goes through even in the same state, so OnEnable applies the colour to a
    // graphic that may show another.
    if (state == _state && !instant) return;
    _state = state;
    DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (_transition != Transition::ColorTint) return;
    if (Graphic* target = TargetGraphic()) target->CrossFadeColor(_colors.For(state), instant ? 0 : _colors.fadeDuration, true, true);
}

void Selectable::OnEnable() { Refresh(true); }

void Selectable::OnDisable() {
    _pressed = false;
    // Written directly: Evaluate could answer Disabled here.
    _state = SelectionState::Normal;
    DoStateTransition(SelectionState::Normal, true);
}

// A canvas group may change under it at any time.
void Selectable::Update() { Refresh(false); }

void Selectable::OnPointerDown(const input::PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    Refresh(false);
}

void Selectable::OnPointerUp(const input::PointerEventData&) {
    _pressed = false;
    Refresh(false);
}

}  // namespace engine::ui
