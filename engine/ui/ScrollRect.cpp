/*
 * Scrolls a content rectangle inside a viewport by changing the content's anchored position. Drag
 * events place the content straight from the pointer and wheel events shift it, while Step, run
 * from LateUpdate, springs it back from an edge or lets it glide. CalculateOffset gives all of
 * these the distance back into bounds, measured on boxes in the viewport's space. Step also
 * compares position and boxes with those stored by UpdatePrevious, which yields both the drag's
 * speed and the moment to emit OnValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/CanvasSystem.h"

namespace engine::ui {
namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Past the edge, the content follows the finger less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // A view without size would divide by zero below.
    if (viewSize <= 0) return 0;
    // The result nears viewSize but does not reach it, and keeps the sign of the overstretch. In a
    // view of 200, a pull of 100 gives (1 - 1 / 1.275) * 200, about 43.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the settling of an elastic edge).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the elasticity is set to 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step has reached or crossed the target from either side; landing on it with
    // zero speed prevents oscillation.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

}  // namespace

std::shared_ptr<Component> ScrollRect::Clone() const {
    // Settings are copied one by one. Content, viewport, listeners and motion are not, so the copy
    // moves nothing until SetContent is called on it. A new setting has to be added here too.
    auto copy = std::make_shared<ScrollRect>();
    copy->SetEnabled(Enabled());
    copy->_horizontal = _horizontal, copy->_vertical = _vertical;
    copy->_movement = _movement, copy->_elasticity = _elasticity, copy->_inertia = _inertia;
    copy->_deceleration = _deceleration, copy->_sensitivity = _sensitivity;
    return copy;
}

void ScrollRect::Awake() { input::InputSystem::Current(); }

void ScrollRect::SetContent(RectTransform* content) { _content = content ? content->HandleAs<RectTransform>() : Handle<RectTransform>(); }

void ScrollRect::SetViewport(RectTransform* viewport) {
    _viewport = viewport ? viewport->HandleAs<RectTransform>() : Handle<RectTransform>();
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = _viewport.Get()) return v;
    return Object() ? Object()->GetComponent<RectTransform>() : nullptr;
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectTransform* view = Viewport();
    if (!view) return {};
    const Rect r = view->GetRect();
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* content = _content.Get();
    const RectTransform* view = Viewport();
    // Answering with the view's own box makes every offset and hidden length come out as zero.
    if (!content || !view || !view->Object()) return ViewBounds();
    const Transform& viewTransform = view->Object()->GetTransform();
    // Starts inside out so that the first corner replaces both ends. Taking the extremes of all
    // corners also covers scaled or rotated content.
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (const Vector2 corner : content->GetWorldCorners()) {
        const Vector3 p = viewTransform.InverseTransformPoint({corner.x, corner.y, 0});
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view counts as the view's size, placed by its pivot.
    const Bounds view_ = ViewBounds();
    const Vector2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = At(view_.Size(), axis) - At(b.Size(), axis);
        if (excess <= 0) continue;
        // With a view 200 high, content 120 high and pivot y 1, the excess of 80 all goes below,
        // so the content rests against the top; pivot 0.5 would add 40 at each end.
        At(b.min, axis) -= excess * At(pivot, axis);
        At(b.max, axis) += excess * (1 - At(pivot, axis));
    }
    return b;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (_movement == MovementType::Unrestricted) return offset;
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const bool on[2] = {_horizontal, _vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!on[axis]) continue;
        // The box as it would be after the move. With a view of 0..200 and content of 0..500, a
        // delta of +30 puts min at 30, and the offset becomes -30. ContentBounds makes the content
        // at least as large as the view, so a gap opens at one end at a time.
        const float min = At(content.min, axis) + At(delta, axis), max = At(content.max, axis) + At(delta, axis);
        if (axis == 0) {
            if (min > view.min.x) offset.x = view.min.x - min;
            else if (max < view.max.x) offset.x = view.max.x - max;
        } else {
            if (max < view.max.y) offset.y = view.max.y - max;
            else if (min > view.min.y) offset.y = view.min.y - min;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = _content.Get();
    if (!content) return;
    const Vector2 now = content->AnchoredPosition();
    // An axis that is switched off keeps its present value, whatever the caller worked out for it.
    if (!_horizontal) position.x = now.x;
    if (!_vertical) position.y = now.y;
    if (position != now) content->SetAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(const input::PointerEventData&) { _velocity = {0, 0}; }

void ScrollRect::OnBeginDrag(const input::PointerEventData& event) {
    const RectTransform* view = Viewport();
    RectTransform* content = _content.Get();
    // Returning early leaves _dragging false, so the OnDrag calls that follow are ignored as well.
    if (!IsActiveAndEnabled() || !view || !content) return;
    const auto local = CanvasSystem::ScreenToLocal(*view, event.position);
    if (!local) return;
    _pointerStart = *local;
    _contentStart = content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(const input::PointerEventData& event) {
    const RectTransform* view = Viewport();
    RectTransform* content = _content.Get();
    if (!_dragging || !IsActiveAndEnabled() || !view || !content) return;
    const auto local = CanvasSystem::ScreenToLocal(*view, event.position);
    if (!local) return;
    // Measured from the start of the drag rather than from the last event, so rounding and edge
    // corrections do not add up.
    Vector2 position = _contentStart + (*local - _pointerStart);
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    position = position + offset;
    // The offset has just brought the content back to the edge; subtracting the damped offset lets
    // it out again by less. Pulled 100 past the edge of a 200 view, it shows about 43 past it.
    // Clamped stays at the edge.
    if (_movement == MovementType::Elastic) {
        const Bounds viewBounds = ViewBounds();
        for (int axis = 0; axis < 2; ++axis)
            if (At(offset, axis) != 0) At(position, axis) -= RubberDelta(At(offset, axis), At(viewBounds.Size(), axis));
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(const input::PointerEventData& event) {
    RectTransform* content = _content.Get();
    if (!IsActiveAndEnabled() || !content) return;
    // Wheel up is positive, so y is negated: the content moves down and reveals what is above.
    Vector2 delta{event.scrollDelta.x, -event.scrollDelta.y};
    // A list that scrolls one way takes either turn of the wheel.
    if (_vertical && !_horizontal) {
        // The stronger of the two turns wins, sign included.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (_horizontal && !_vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->AnchoredPosition() + delta * _sensitivity;
    // Elastic content may pass the edge here; Step then pulls it back.
    if (_movement == MovementType::Clamped) position = position + CalculateOffset(position - content->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(const input::PointerEventData&) { _dragging = false; }

void ScrollRect::OnDisable() {
    // After being enabled again, a drag has to begin anew before OnDrag moves anything.
    _dragging = false;
    _velocity = {0, 0};
}

void ScrollRect::LateUpdate() {
    const Engine* engine = Engine::TryCurrent();
    // Without an engine dt is 0: nothing settles or glides, but changes are still reported.
    Step(engine ? engine->Time().unscaledDeltaTime : 0);
}

void ScrollRect::Step(float dt) {
    RectTransform* content = _content.Get();
    if (!content) return;
    const Vector2 offset = CalculateOffset({0, 0});
    if (!_dragging && dt > 0 && (offset != Vector2{} || _velocity != Vector2{})) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // The spring takes precedence over gliding while this axis is out of bounds, and
            // starts from the glide's speed, so a fling runs on past the edge before it returns.
            if (_movement == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(_velocity, axis);
                At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed, _elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                At(_velocity, axis) = speed;
            } else if (_inertia) {
                // Raising to dt makes the slowing independent of frame rate. At 0.135, a speed of
                // 1000 falls to about 367 after half a second and 135 after a whole one.
                At(_velocity, axis) *= std::pow(_deceleration, dt);
                // Decay alone would not reach zero; the cut-off ends the glide.
                if (std::fabs(At(_velocity, axis)) < 1) At(_velocity, axis) = 0;
                At(position, axis) += At(_velocity, axis) * dt;
            } else {
                At(_velocity, axis) = 0;
            }
        }
        if (_movement == MovementType::Clamped) position = position + CalculateOffset(position - content->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (_dragging && _inertia && dt > 0) {
        // Has to run before UpdatePrevious, which overwrites the position compared here. Blending
        // smooths uneven pointer input: at dt 0.02 t is 0.2, so a measured 500 raises a speed of 0
        // to 100. A pointer held still lets the speed fade, so a late release does not fling.
        const Vector2 measured = (content->AnchoredPosition() - _prevPosition) * (1 / dt);
        const float t = std::min(1.0f, dt * 10);
        _velocity = _velocity + (measured - _velocity) * t;
    }
    const Bounds view = ViewBounds(), bounds = ContentBounds();
    if (view != _prevView || bounds != _prevContent || content->AnchoredPosition() != _prevPosition) {
        // Stored before emitting, so if a listener moves the content, the next Step sees the
        // difference and reports it.
        UpdatePrevious();
        OnValueChanged.Emit(NormalizedPosition());
    }
}

void ScrollRect::UpdatePrevious() {
    if (const RectTransform* content = _content.Get()) _prevPosition = content->AnchoredPosition();
    _prevView = ViewBounds();
    _prevContent = ContentBounds();
}

float ScrollRect::Normalized(int axis) const {
    const Bounds view = ViewBounds(), content = ContentBounds();
    const float hidden = At(content.Size(), axis) - At(view.Size(), axis);
    // Nothing is hidden when the content fits, so the answer is one of the two ends instead of a
    // division by zero.
    if (hidden <= 0) return At(view.min, axis) > At(content.min, axis) ? 1.0f : 0.0f;
    // Not limited to 0..1: content stretched past an edge gives values outside. A view of 0..200
    // over content of -150..350 hides 300 and gives 150 / 300 = 0.5.
    return (At(view.min, axis) - At(content.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalized(position.x, 0);
    SetNormalized(position.y, 1);
}

void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* content = _content.Get();
    if (!content) return;
    const Bounds view = ViewBounds(), bounds = ContentBounds();
    const float hidden = At(bounds.Size(), axis) - At(view.Size(), axis);
    // Inverse of Normalized. With a view of 0..200 and content 500 long, 300 is hidden, so value 1
    // wants the content's min at -300.
    const float wantedMin = At(view.min, axis) - value * hidden;
    Vector2 position = content->AnchoredPosition();
    const float moved = wantedMin - At(bounds.min, axis);
    // Differences this small count as already there, and leave the velocity as it is.
    if (std::fabs(moved) <= 0.01f) return;
    At(position, axis) += moved;
    // Written directly, so this also moves an axis that is switched off for dragging. Listeners
    // hear of it at the next Step.
    content->SetAnchoredPosition(position);
    At(_velocity, axis) = 0;
}

}  // namespace engine::ui
