#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

// A value between a minimum and a maximum shown by a fill rectangle (its
// anchors span the value's share of its parent along the direction, or its
// filled image's amount is that share) and a handle at the value. While
// interactable, pressing and dragging over the fill's parent sets the value.
class Slider : public Selectable, public input::DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Signal<float> OnValueChanged;

    float MinValue() const { return _min; }
    void SetMinValue(float min);
    float MaxValue() const { return _max; }
    void SetMaxValue(float max);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    float Value() const { return _value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value's share between the minimum and the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float share);
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction);
    RectTransform* FillRect() const { return _fill.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return _handle.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(const input::PointerEventData& event) override;
    void OnDrag(const input::PointerEventData& event) override;
    std::shared_ptr<Component> Clone() const override;

private:
    void Set(float value, bool notify);
    float Clamp(float value) const;
    void UpdateVisuals();
    void SetFromPointer(Vector2 screen);

    float _min = 0, _max = 1, _value = 0;
    bool _wholeNumbers = false;
    Direction _direction = Direction::LeftToRight;
    Handle<RectTransform> _fill, _handle;
};

}  // namespace engine::ui
