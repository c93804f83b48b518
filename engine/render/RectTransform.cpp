/*
 * Computes a rectangle from its parent's and keeps the object's transform in step. Apply adds the
 * anchored position to the anchors' reference point, writes the sum as the local position and
 * remembers it in _applied; Sync goes the other way, turning any later difference from _applied
 * into anchored position. Setters therefore take in such moves before they change a value, then
 * call Apply. Sizes are not stored: GetRect works them out up the chain of parents on each call.
 */
#include "engine/render/RectTransform.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"

namespace engine {
namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// An object's rectangle, looked for by its exact type before the cast: a
// rectangle asks every one above it, each frame, for every graphic and
// layout, and the cast's walk of the class tree was most of that.
const RectTransform* RectOf(const GameObject& object) {
    // An exact match that is about to be destroyed is not used: GetComponent decides instead, as
    // it does when there is no exact match.
    for (const auto& c : object.Components())
        if (typeid(*c) == typeid(RectTransform))
            return c->IsDestroyRequested() ? object.GetComponent<RectTransform>() : static_cast<const RectTransform*>(c.get());
    return object.GetComponent<RectTransform>();
}

}  // namespace

std::shared_ptr<Component> RectTransform::Clone() const {
    auto copy = std::make_shared<RectTransform>(*this);
    // The copy has not placed its object yet. With the flag kept, Sync could take the difference
    // between the original's last position and the new object's for a hand-made move.
    copy->_hasApplied = false;
    return copy;
}

engine::Rect RectTransform::ParentRect() const {
    // Only the direct parent is asked: an object without a rectangle ends the chain, even if one
    // sits higher up. GetRect on the parent calls ParentRect in turn, up to the top.
    if (const GameObject* up = Object() ? Object()->Parent() : nullptr)
        if (const auto* parent = RectOf(*up)) return parent->GetRect();
    if (_inWorld) return engine::Rect{0, 0, 0, 0};
    return engine::Rect{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void RectTransform::SetInWorld(bool inWorld) {
    if (inWorld == _inWorld) return;
    Sync();
    // The object stays where it is: only what its anchored position counts from changes.
    const Vector2 before = AnchorReference(ParentRect());
    _inWorld = inWorld;
    // With centred anchors, no rectangle above and an 800 by 600 screen, the reference goes from
    // (400, 300) to (0, 0), so an anchored position of (10, 10) becomes (410, 310).
    _anchoredPosition = _anchoredPosition + (before - AnchorReference(ParentRect()));
}

engine::Rect RectTransform::GetRect() const {
    const engine::Rect parent = ParentRect();
    // Anchors 0 to 1 in a parent 800 wide with a size delta of -20 give 780; with equal anchors
    // the size delta is the size itself.
    const float w = parent.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x;
    const float h = parent.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y;
    return engine::Rect{-_pivot.x * w, -_pivot.y * h, w, h};
}

Vector2 RectTransform::AnchorReference(const engine::Rect& parent) const {
    // The pivot picks the point between the anchors: 0.2 and 0.6 with a pivot of 0.5 give 0.4 of
    // the parent's width.
    return {parent.x + parent.width * Lerp(_anchorMin.x, _anchorMax.x, _pivot.x),
            parent.y + parent.height * Lerp(_anchorMin.y, _anchorMax.y, _pivot.y)};
}

void RectTransform::Sync() const {
    // Before the first Apply there is no written position to compare with.
    if (!_hasApplied || !Object() || _driven) return;
    const Vector3 local = Object()->GetTransform().LocalPosition();
    if (local.x == _applied.x && local.y == _applied.y) return;
    _anchoredPosition = _anchoredPosition + Vector2{local.x - _applied.x, local.y - _applied.y};
    // Recorded so that the next Sync does not add the same move again.
    _applied = {local.x, local.y};
}

void RectTransform::Apply() {
    if (!Object() || _driven) return;
    // Must come before the write below, which would otherwise discard a hand-made move.
    Sync();
    const Vector2 at = AnchorReference(ParentRect()) + _anchoredPosition;
    Transform& transform = Object()->GetTransform();
    transform.SetLocalPosition({at.x, at.y, transform.LocalPosition().z});
    _applied = at;
    _hasApplied = true;
}

Vector2 RectTransform::AnchoredPosition() const {
    Sync();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    // Takes in a pending move first; otherwise the Sync inside Apply would add it to the new
    // position.
    Sync();
    _anchoredPosition = position;
    Apply();
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    Sync();
    _anchorMin = anchor;
    Apply();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    Sync();
    _anchorMax = anchor;
    Apply();
}

void RectTransform::SetPivot(Vector2 pivot) {
    Sync();
    _pivot = pivot;
    Apply();
}

void RectTransform::SetSizeDelta(Vector2 size) {
    Sync();
    _sizeDelta = size;
    Apply();
}

Vector2 RectTransform::OffsetMin() const {
    const Vector2 p = AnchoredPosition();
    // At x 10 with width delta 100 and pivot 0.5, this gives -40 and OffsetMax gives 60.
    return {p.x - _sizeDelta.x * _pivot.x, p.y - _sizeDelta.y * _pivot.y};
}

Vector2 RectTransform::OffsetMax() const {
    const Vector2 p = AnchoredPosition();
    return {p.x + _sizeDelta.x * (1 - _pivot.x), p.y + _sizeDelta.y * (1 - _pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    // OffsetMin reads AnchoredPosition, which syncs, so the fields can be changed directly below.
    const Vector2 move = offset - OffsetMin();
    _sizeDelta = _sizeDelta - move;
    // Keeps the upper right corner still: moving the left edge 10 to the right takes 10 off the
    // width and, at pivot 0.5, shifts the position by 5.
    _anchoredPosition = _anchoredPosition + Vector2{move.x * (1 - _pivot.x), move.y * (1 - _pivot.y)};
    Apply();
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 move = offset - OffsetMax();
    _sizeDelta = _sizeDelta + move;
    // The mirror case: the lower left corner stays, so the position moves by the pivot's share of
    // the growth.
    _anchoredPosition = _anchoredPosition + Vector2{move.x * _pivot.x, move.y * _pivot.y};
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Sync();
    const engine::Rect parent = ParentRect();
    // Solves GetRect's formula for the size delta: 300 wide in a parent of 800 with anchors 0 to 1
    // needs -500.
    if (axis == Axis::Horizontal)
        _sizeDelta.x = size - parent.width * (_anchorMax.x - _anchorMin.x);
    else
        _sizeDelta.y = size - parent.height * (_anchorMax.y - _anchorMin.y);
    Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Sync();
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    float& min = vertical ? _anchorMin.y : _anchorMin.x;
    float& max = vertical ? _anchorMax.y : _anchorMax.x;
    // With both anchors on the edge their span is zero, so the size delta equals the wanted size.
    // The other axis keeps its values.
    min = max = anchor;
    (vertical ? _sizeDelta.y : _sizeDelta.x) = size;
    // Insets count inwards, so they are negative from the top or right: inset 10, size 100 and
    // pivot 0.5 give -60 there and 60 from the bottom or left.
    const float pivot = vertical ? _pivot.y : _pivot.x;
    (vertical ? _anchoredPosition.y : _anchoredPosition.x) = end ? -inset - size * (1 - pivot) : inset + size * pivot;
    Apply();
}

std::array<Vector2, 4> RectTransform::GetLocalCorners() const {
    const engine::Rect r = GetRect();
    return {Vector2{r.x, r.y}, Vector2{r.x, r.y + r.height}, Vector2{r.x + r.width, r.y + r.height},
            Vector2{r.x + r.width, r.y}};
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    // Without an object there is no transform to go through, so the local corners are returned.
    if (!Object()) return corners;
    const Transform& transform = Object()->GetTransform();
    for (auto& c : corners) {
        const Vector3 w = transform.TransformPoint({c.x, c.y, 0});
        c = {w.x, w.y};
    }
    return corners;
}

}  // namespace engine
