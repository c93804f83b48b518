/*
 * Flips an on/off state on a click, shows it through the alpha of a graphic, and lets a group keep
 * its members exclusive. Changes asked of a toggle go through Set, which first asks the group
 * whether it may go off and, when going on, has the group switch the others off. The group writes
 * to those others directly, and both sides hold each other by handles that may have gone empty.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace engine::ui {

std::shared_ptr<Component> Toggle::Clone() const {
    auto copy = std::make_shared<Toggle>();
    copy->SetEnabled(Enabled());
    copy->SetInteractable(Interactable());
    copy->SetTransition(GetTransition());
    copy->SetColors(Colors());
    // Written directly, so copying notifies nobody.
    copy->_isOn = _isOn;
    return copy;
}

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = graphic ? graphic->HandleAs<Graphic>() : Handle<Graphic>();
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaving comes first, so that setting the same group again does not list the toggle twice.
    if (ToggleGroup* old = _group.Get()) old->Unregister(*this);
    _group = group ? group->HandleAs<ToggleGroup>() : Handle<ToggleGroup>();
    if (group) {
        group->Register(*this);
        // A toggle that joins while on wins over the member that was on before.
        if (_isOn) group->TurnOffOthers(*this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::Set(bool on, bool notify) {
    if (ToggleGroup* group = _group.Get(); group && _isOn && !on && !group->AllowSwitchOff()) {
        // The group keeps one on: this one, unless another is.
        const bool another = std::any_of(group->_toggles.begin(), group->_toggles.end(), [this](const Handle<Toggle>& t) {
            return t.Get() && t.Get() != this && t.Get()->IsOn();
        });
        // Refused without a signal: the group would be left with none on.
        if (!another) return;
    }
    if (_isOn == on) return;
    _isOn = on;
    // The new state is already stored here, so the others' listeners find this toggle on. Their
    // signals come before its own, and are sent even when this change is made without notifying.
    if (on)
        if (ToggleGroup* group = _group.Get()) group->TurnOffOthers(*this);
    ShowGraphic();
    if (notify) OnValueChanged.Emit(on);
}

void Toggle::ShowGraphic() const {
    if (Graphic* graphic = _graphic.Get()) graphic->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, 0, true);
}

void Toggle::OnPointerClick(const input::PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!_isOn);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Handle<Toggle>& t) { return t.Get() && t.Get()->IsOn(); });
}

void ToggleGroup::Register(Toggle& toggle) {
    // Handles of destroyed toggles are dropped when the list changes; the loops elsewhere skip
    // them.
    std::erase_if(_toggles, [](const Handle<Toggle>& t) { return !t.Get(); });
    _toggles.push_back(toggle.HandleAs<Toggle>());
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(_toggles, [&toggle](const Handle<Toggle>& t) { return !t.Get() || t.Get() == &toggle; });
}

void ToggleGroup::TurnOffOthers(const Toggle& on) {
    // Walks a copy, because a listener called below may add or remove members and so upset a loop
    // over the list itself.
    const auto toggles = _toggles;
    for (const auto& handle : toggles)
        if (Toggle* t = handle.Get(); t && t != &on && t->IsOn()) {
            t->_isOn = false;
            t->ShowGraphic();
            t->OnValueChanged.Emit(false);
        }
}

}  // namespace engine::ui
