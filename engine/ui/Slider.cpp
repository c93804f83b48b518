/*
 * Keeps a number inside a range and mirrors it in the anchors of a fill and a handle rectangle.
 * Pointer presses and drags become a share from 0 to 1, then a value, and pass through Set like
 * values given in code; Set clamps, stores, redraws and then notifies. Changes to the range or
 * direction redraw on their own, because the same value can stand at another place.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"

namespace engine::ui {
namespace {

bool Reversed(Slider::Direction d) { return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom; }
int AxisOf(Slider::Direction d) { return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft ? 0 : 1; }
float& AlongAxis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

std::shared_ptr<Component> Slider::Clone() const {
    auto copy = std::make_shared<Slider>();
    copy->SetEnabled(Enabled());
    copy->SetInteractable(Interactable());
    copy->SetTransition(GetTransition());
    copy->SetColors(Colors());
    // Copied field by field, not through the setters, so a value such as 50 is not clamped to the
    // default range 0 to 1 on the way.
    copy->_min = _min, copy->_max = _max, copy->_value = _value;
    copy->_wholeNumbers = _wholeNumbers;
    copy->_direction = _direction;
    return copy;
}

float Slider::Clamp(float value) const {
    // The bounds are sorted first because std::clamp needs the lower one first, while a slider may
    // run from 10 down to 0.
    float v = std::clamp(value, std::min(_min, _max), std::max(_min, _max));
    if (_wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetMinValue(float min) {
    _min = min;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float max) {
    _max = max;
    Set(_value, true);
    // Needed besides Set, which returns early when the value stays: 5 of 0 to 10 is a share of
    // 0.5, and with a maximum of 20 it is still 5 but a share of 0.25.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero. A descending one works: 2.5 between 10 and 0 gives -7.5
    // / -10 = 0.75.
    if (std::fabs(_max - _min) < 1e-9f) return 0;
    return std::clamp((_value - _min) / (_max - _min), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float share) { SetValue(_min + (_max - _min) * share); }

void Slider::SetFillRect(RectTransform* rect) {
    _fill = rect ? rect->HandleAs<RectTransform>() : Handle<RectTransform>();
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handle = rect ? rect->HandleAs<RectTransform>() : Handle<RectTransform>();
    UpdateVisuals();
}

void Slider::Set(float value, bool notify) {
    const float v = Clamp(value);
    if (v == _value) return;
    _value = v;
    UpdateVisuals();
    // Emitted last, so listeners find the new value stored and the rectangles moved.
    if (notify) OnValueChanged.Emit(v);
}

void Slider::UpdateVisuals() {
    const int axis = AxisOf(_direction);
    const float share = NormalizedValue();
    if (RectTransform* fill = _fill.Get()) {
        Vector2 min{0, 0}, max{1, 1};
        auto* image = fill->Object() ? fill->Object()->GetComponent<Image>() : nullptr;
        // A filled image shows the share by its amount, so its anchors keep the whole parent;
        // otherwise the share would count twice.
        if (image && image->GetType() == Image::Type::Filled) {
            image->SetFillAmount(share);
        } else if (Reversed(_direction)) {
            AlongAxis(min, axis) = 1 - share;
        } else {
            AlongAxis(max, axis) = share;
        }
        fill->SetAnchorMin(min);
        fill->SetAnchorMax(max);
    }
    if (RectTransform* handle = _handle.Get()) {
        Vector2 min{0, 0}, max{1, 1};
        // Both anchors meet at the value: a share of 0.25 gives 0.25, or 0.75 when reversed. The
        // other axis stays stretched from 0 to 1.
        AlongAxis(min, axis) = AlongAxis(max, axis) = Reversed(_direction) ? 1 - share : share;
        handle->SetAnchorMin(min);
        handle->SetAnchorMax(max);
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    RectTransform* fill = _fill.Get();
    // Measured on the fill's parent, since the fill itself changes size with the value. Without a
    // fill the slider's own rectangle serves.
    const GameObject* area = fill && fill->Object() ? fill->Object()->Parent() : Object();
    const auto* rect = area ? area->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    const auto local = CanvasSystem::ScreenToLocal(*rect, screen);
    if (!local) return;
    const Rect r = rect->GetRect();
    const int axis = AxisOf(_direction);
    const float length = axis == 0 ? r.width : r.height;
    if (length <= 0) return;
    // With the left edge at -50 and a width of 200, a local x of 0 gives 50 / 200 = 0.25, and 0.75
    // when reversed. Points outside the rectangle stop at its ends.
    float share = std::clamp(((axis == 0 ? local->x - r.x : local->y - r.y)) / length, 0.0f, 1.0f);
    if (Reversed(_direction)) share = 1 - share;
    SetNormalizedValue(share);
}

void Slider::OnPointerDown(const input::PointerEventData& event) {
    Selectable::OnPointerDown(event);
    // Asked again because the base method returns without a word when interaction is barred.
    if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnDrag(const input::PointerEventData& event) {
    if (IsInteractable()) SetFromPointer(event.position);
}

}  // namespace engine::ui
