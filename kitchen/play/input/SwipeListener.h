#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "foundation/events/EventBus.h"
#include "kitchen/play/common/BaseKitchenComponent.h"

namespace Dozered::Kitchen {

// A box: centre and half sizes.
struct Bounds {
    engine::Vector3 Center;
    engine::Vector3 Extents;
};

// Follows a drag inside a rectangular area and reports its start, progress,
// end and each time the dragged distance passes the threshold.
class SwipeListener : public BaseKitchenComponent, public engine::input::PointerHandler {
public:
    QF::Events::EventBus<> OnSwipeStarted;
    QF::Events::EventBus<> OnSwipeProgressed;
    QF::Events::EventBus<> OnSwipeEnded;
    QF::Events::EventBus<> OnSwipeThresholdReached;

    float SwipeCompleteDistance = 1;
    // The area: a unit square under this object's transform (its world scale
    // sets the size).
    engine::Handle<engine::GameObject> SwipeListenerCollider;
    engine::Vector2 OffsetMin;
    engine::Vector2 OffsetMax;

    engine::Vector2 StartSwipePosition;
    engine::Vector2 CurrentSwipePosition;

    void Init(KitchenStarterBase& starter) override;
    void PostInit(KitchenStarterBase&) override {}
    void OnPointerDown(const engine::input::PointerEventData& event) override;
    void OnPointerUp(const engine::input::PointerEventData& event) override;
    void OnDrag(const engine::input::PointerEventData& event) override;

    engine::Vector2 CurrentSwipeWorldPosition() const;
    float SwipeDistanceAccumulated() const { return _swipeDistanceAccumulated; }
    const Bounds& LocalBounds() const { return _localBounds; }

    // What a drag to this local point does; the pointer events come here.
    void DragTo(engine::Vector2 localPosition);
    void PressAt(engine::Vector2 localPosition);
    engine::Vector2 ClampLocalToBounds(engine::Vector2 p) const;

protected:
    void Awake() override;

private:
    Bounds WorldToLocalBounds(const Bounds& world) const;
    engine::Vector2 ScreenToLocalPosition(engine::Vector2 screen) const;

    Bounds _localBounds;
    float _swipeDistanceAccumulated = 0;
    engine::Vector2 _lastSwipePosition;
};

}  // namespace Dozered::Kitchen
