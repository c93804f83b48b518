/*
 * Turns pointer events into a swipe measured in this object's local space. Init derives the
 * allowed area from the collider object, and each press or drag point is converted from screen to
 * local space and clamped to that area before it is stored or measured. Listeners get events
 * without arguments and read the positions and the distance from the component.
 */
#include "kitchen/play/input/SwipeListener.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "foundation/engine/CameraUtility.h"

namespace Dozered::Kitchen {

void SwipeListener::Awake() {
    BaseKitchenComponent::Awake();
    engine::input::InputSystem::Current();
}

void SwipeListener::Init(KitchenStarterBase&) {
    auto* collider = SwipeListenerCollider.Get();
    // Without a collider object the bounds stay as they were.
    if (!collider) return;
    const engine::Transform& area = collider->GetTransform();
    const engine::Vector3 scale = area.LossyScale();
    // Half the scale of a unit square is its half size, and abs keeps a mirrored axis positive:
    // scale (4, -2) gives extents (2, 1).
    const Bounds world{area.Position(), {std::abs(scale.x) * 0.5f, std::abs(scale.y) * 0.5f, std::abs(scale.z) * 0.5f}};
    _localBounds = WorldToLocalBounds(world);
}

Bounds SwipeListener::WorldToLocalBounds(const Bounds& world) const {
    const engine::Vector3 lossy = GetTransform().LossyScale();
    // An axis scaled to zero gets a zero extent instead of a division by zero.
    auto divide = [](float value, float by) { return by == 0 ? 0.0f : value / by; };
    return Bounds{GetTransform().InverseTransformPoint(world.Center),
                  {divide(world.Extents.x, lossy.x), divide(world.Extents.y, lossy.y), divide(world.Extents.z, lossy.z)}};
}

engine::Vector2 SwipeListener::ScreenToLocalPosition(engine::Vector2 screen) const {
    engine::Camera* camera = nullptr;
    if (auto* utility = QF::Utils::CameraUtility::SafeInstance()) camera = utility->Camera();
    if (!camera) camera = engine::Camera::Main();
    // With no camera at all the screen point is taken as a world point.
    const engine::Vector3 world = camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : engine::Vector3{screen.x, screen.y, 0};
    const engine::Vector3 local = GetTransform().InverseTransformPoint(world);
    return {local.x, local.y};
}

engine::Vector2 SwipeListener::ClampLocalToBounds(engine::Vector2 p) const {
    auto clamp = [](float value, float centre, float extent, float insetMin, float insetMax) {
        // With centre 0, extent 5 and insets 1 and 2 the range is -4 to 3, so 4 becomes 3.
        const float min = centre - extent + insetMin;
        const float max = centre + extent - insetMax;
        float result = value > max ? max : value;
        if (min > value) result = min;  // min wins when both hold
        return result;
    };
    return {clamp(p.x, _localBounds.Center.x, _localBounds.Extents.x, OffsetMin.x, OffsetMax.x),
            clamp(p.y, _localBounds.Center.y, _localBounds.Extents.y, OffsetMin.y, OffsetMax.y)};
}

void SwipeListener::PressAt(engine::Vector2 localPosition) {
    const engine::Vector2 p = ClampLocalToBounds(localPosition);
    _swipeDistanceAccumulated = 0;
    StartSwipePosition = CurrentSwipePosition = _lastSwipePosition = p;
    OnSwipeStarted.Fire();
}

void SwipeListener::DragTo(engine::Vector2 localPosition) {
    const engine::Vector2 p = ClampLocalToBounds(localPosition);
    CurrentSwipePosition = p;
    // Both points are clamped, so movement beyond the edge adds no distance.
    const engine::Vector2 step = p - _lastSwipePosition;
    _swipeDistanceAccumulated += std::sqrt(step.x * step.x + step.y * step.y);
    _lastSwipePosition = p;
    OnSwipeProgressed.Fire();
    // One threshold event per drag event at most; the rest carries over.
    if (_swipeDistanceAccumulated >= SwipeCompleteDistance) {
        OnSwipeThresholdReached.Fire();
        // Subtracted after the event, so its listeners still read the full distance. With a
        // threshold of 1, a distance of 2.5 fires once and leaves 1.5, enough for the next drag
        // event to fire again.
        _swipeDistanceAccumulated -= SwipeCompleteDistance;
    }
}

void SwipeListener::OnPointerDown(const engine::input::PointerEventData& event) { PressAt(ScreenToLocalPosition(event.position)); }

void SwipeListener::OnDrag(const engine::input::PointerEventData& event) { DragTo(ScreenToLocalPosition(event.position)); }

void SwipeListener::OnPointerUp(const engine::input::PointerEventData&) {
    // Cleared first, so listeners of the end event read 0.
    _swipeDistanceAccumulated = 0;
    OnSwipeEnded.Fire();
}

engine::Vector2 SwipeListener::CurrentSwipeWorldPosition() const {
    const engine::Vector3 world = GetTransform().TransformPoint({CurrentSwipePosition.x, CurrentSwipePosition.y, 0});
    return {world.x, world.y};
}

}  // namespace Dozered::Kitchen
