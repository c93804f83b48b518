#pragma once

#include "engine/core/Transform.h"

namespace engine::input {

// One pointer (a finger or the mouse) at the moment of an event, in screen pixels.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // where it is now
    Vector2 pressPosition;  // where it went down
    Vector2 delta;          // moved since its last event
    bool dragging = false;  // a drag began (the pointer moved past the drag threshold)
    Vector2 scrollDelta{};  // a wheel's turn: up and right positive
};

// Implemented by components that take pointer events. The input system hands
// the events of a pointer to the handlers of the object it went down on (the
// object hit, or its nearest ancestor with a handler).
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    // Every move of the pointer while it is down (not sent to drag handlers).
    virtual void OnDrag(const PointerEventData&) {}
    // The pointer went up, wherever it is now, or a drag elsewhere took it over.
    virtual void OnPointerUp(const PointerEventData&) {}
    // Up over the same object it went down on.
    virtual void OnPointerClick(const PointerEventData&) {}
};

// Implemented by components that are dragged (scroll views, sliders). The
// nearest one from the object hit up gets the pointer's drag: a potential
// drag at the press, the beginning once the pointer moved past the drag
// threshold, every move after, and the end at the release. When the drag
// goes to another object than the press, the press ends there (up, no click).
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnInitializePotentialDrag(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

// Implemented by components a mouse wheel scrolls: the nearest one from the
// object under the mouse up gets the turn.
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEventData&) = 0;
};

}  // namespace engine::input
