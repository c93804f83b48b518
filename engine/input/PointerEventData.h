#pragma once

#include "engine/core/Transform.h"

namespace engine::input {

// One pointer (a finger or the mouse) at the moment of an event, in screen pixels.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // where it is now
    Vector2 pressPosition;  // where it went down
    Vector2 delta;          // moved since its last event
};

// Implemented by components that take pointer events. The input system hands
// the events of a pointer to the handlers of the object it went down on.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    // Every move of the pointer while it is down.
    virtual void OnDrag(const PointerEventData&) {}
    // The pointer went up, wherever it is now.
    virtual void OnPointerUp(const PointerEventData&) {}
    // Up over the same object it went down on.
    virtual void OnPointerClick(const PointerEventData&) {}
};

}  // namespace engine::input
