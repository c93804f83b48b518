/*
 * Divides drags and wheel turns between this view's own scrolling and the handlers on its
 * ancestors. The side is chosen once for a drag, in OnBeginDrag, and kept in _routeToParent, so
 * begin, moves and end reach the same receiver even if the finger turns. A wheel event has no such
 * state and is judged by itself.
 */
#include "ui/common/NestedScrollView.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"

namespace Dozered::Common::UI {

using engine::input::DragHandler;
using engine::input::PointerEventData;

template <typename Handler, typename Call>
void NestedScrollView::DoForParents(Call call) const {
    // Handlers gathered first: a handler may change the tree it is called on.
    std::vector<engine::Handle<engine::Component>> handlers;
    // The walk starts at the parent: starting here would find this view and call it back without
    // end.
    for (engine::GameObject* parent = Object() ? Object()->Parent() : nullptr; parent; parent = parent->Parent())
        for (const auto& component : parent->Components())
            if (dynamic_cast<Handler*>(component.get()) && !component->IsDestroyRequested())
                handlers.push_back(engine::Handle<engine::Component>(component));
    for (const auto& handle : handlers)
        if (auto* handler = dynamic_cast<Handler*>(handle.Get())) call(*handler);
}

// A view that moves only vertically sends (8, 3) up and keeps (3, 8); one that moves both ways
// keeps everything.
bool NestedScrollView::RunsAcross(engine::Vector2 delta) const {
    const float x = std::fabs(delta.x), y = std::fabs(delta.y);
    return (!Horizontal() && x > y) || (!Vertical() && x < y);
}

void NestedScrollView::OnInitializePotentialDrag(const PointerEventData& event) {
    // The direction is not known before the drag begins, so both the ancestors and this view get
    // ready for it.
    DoForParents<DragHandler>([&](DragHandler& handler) { handler.OnInitializePotentialDrag(event); });
    ScrollRect::OnInitializePotentialDrag(event);
}

void NestedScrollView::OnBeginDrag(const PointerEventData& event) {
    _routeToParent = RunsAcross(event.delta);
    if (_routeToParent)
        DoForParents<DragHandler>([&](DragHandler& handler) { handler.OnBeginDrag(event); });
    else
        ScrollRect::OnBeginDrag(event);
}

void NestedScrollView::OnDrag(const PointerEventData& event) {
    if (_routeToParent)
        DoForParents<DragHandler>([&](DragHandler& handler) { handler.OnDrag(event); });
    else
        ScrollRect::OnDrag(event);
}

void NestedScrollView::OnEndDrag(const PointerEventData& event) {
    if (_routeToParent)
        DoForParents<DragHandler>([&](DragHandler& handler) { handler.OnEndDrag(event); });
    else
        ScrollRect::OnEndDrag(event);
    _routeToParent = false;
}

void NestedScrollView::OnScroll(const PointerEventData& event) {
    if (RunsAcross(event.scrollDelta))
        DoForParents<engine::input::ScrollHandler>(
            [&](engine::input::ScrollHandler& handler) { handler.OnScroll(event); });
    else
        ScrollRect::OnScroll(event);
}

}  // namespace Dozered::Common::UI
