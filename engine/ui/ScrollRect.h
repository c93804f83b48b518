#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Rect.h"
#include "engine/core/Signal.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

// A viewport onto a larger content rectangle, dragged horizontally and/or
// vertically. Past the edges the content stretches back (Elastic, with
// `Elasticity` seconds to settle), stops (Clamped) or goes on (Unrestricted);
// released, it glides on (`Inertia`) slowing to `DecelerationRate` of its
// speed per second. Normalised positions run 0..1: left to right, bottom to top.
// A mouse wheel scrolls it too. Time is unscaled, as a player's finger is.
class ScrollRect : public Component, public input::DragHandler, public input::ScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    Signal<Vector2> OnValueChanged;

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content);
    // Its own rectangle unless set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport);
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool on) { _horizontal = on; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool on) { _vertical = on; }
    MovementType GetMovementType() const { return _movement; }
    void SetMovementType(MovementType type) { _movement = type; }
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float seconds) { _elasticity = seconds; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool on) { _inertia = on; }
    float DecelerationRate() const { return _deceleration; }
    void SetDecelerationRate(float rate) { _deceleration = rate; }
    float ScrollSensitivity() const { return _sensitivity; }
    void SetScrollSensitivity(float sensitivity) { _sensitivity = sensitivity; }
    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    bool Dragging() const { return _dragging; }

    Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return Normalized(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalized(value, 0); }
    float VerticalNormalizedPosition() const { return Normalized(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalized(value, 1); }
    void StopMovement() { _velocity = {0, 0}; }

    void OnInitializePotentialDrag(const input::PointerEventData& event) override;
    void OnBeginDrag(const input::PointerEventData& event) override;
    void OnDrag(const input::PointerEventData& event) override;
    void OnEndDrag(const input::PointerEventData& event) override;
    // A wheel turn moves the content `ScrollSensitivity` per step along its one axis (up shows what is above).
    void OnScroll(const input::PointerEventData& event) override;

    // One frame's settling, gliding and clamping over `dt` seconds (LateUpdate runs it).
    void Step(float dt);

    std::shared_ptr<Component> Clone() const override;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
        friend bool operator==(const Bounds&, const Bounds&) = default;
    };
    // The viewport's box and the content's, in the viewport's space.
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far the content must move to be back in bounds after moving by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    float Normalized(int axis) const;
    void SetNormalized(float value, int axis);
    void UpdatePrevious();

    Handle<RectTransform> _content, _viewport;
    bool _horizontal = true, _vertical = true;
    MovementType _movement = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _deceleration = 0.135f;
    float _sensitivity = 1;
    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStart, _contentStart;
    Vector2 _prevPosition;
    Bounds _prevView, _prevContent;
};

}  // namespace engine::ui
