/*
 * Scrolls a camera over a content rectangle, with dragging, inertia and animated moves.
 * CameraScroll keeps the wanted position within the content and copies it to its transform in
 * LateUpdate; CameraScrollController turns pointer and scroll events into calls on it and holds
 * the camera measures that the limits are computed from. The two are joined when
 * CameraScroll::Start calls the controller's Init; before that the controller has no owner and its
 * handlers do nothing.
 */
#include "util/camera/CameraScroll.h"

#include <algorithm>
#include <cmath>

#include "util/camera/CameraHasChanged.h"
#include "core/events/MetaEvents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "foundation/events/EventManager.h"
#include "util/camera/DefaultCamera.h"
#include "util/tween/TweenHelper.h"

namespace Dozered::Utils {

using QF::Events::EventManager;

engine::Handle<CameraScroll> CameraScroll::_instance;

// Null until the controller has measured a camera; the limits then fall back to the plain content
// size and a zero margin.
const CamData* CameraScroll::Data() const {
    auto* controller = Controller.Get();
    return controller && controller->Data() ? &*controller->Data() : nullptr;
}

float CameraScroll::AvailableWidthForCamera() const {
    const CamData* data = Data();
    if (!data) return _size.x;
    // This is the highest x, not the length of the range. With content 4000 wide, a default width
    // of 1920 and an additional width of 240, x runs from 120 to 4000 - 1920 - 120 = 1960; that
    // span of 1840 is the content less the real view width of 2160.
    return _size.x - data->CameraViewDefaultWidth - 0.5f * data->CameraAdditionalWidth;
}

float CameraScroll::AvailableHeightForCamera() const {
    const CamData* data = Data();
    return data ? _size.y - data->CameraViewHeight : _size.y;
}

float CameraScroll::CameraAdditionalWidth() const {
    const CamData* data = Data();
    return data ? data->CameraAdditionalWidth / 2 : 0;
}

float CameraScroll::CameraAdditionalHeight() const {
    const CamData* data = Data();
    return data ? data->CameraViewHalfHeight : 0;
}

float CameraScroll::ClampPositionX(float x) const {
    // The lower bound first: a content narrower than the screen stays at its left edge.
    if (x < CameraAdditionalWidth()) x = CameraAdditionalWidth();
    const float w = AvailableWidthForCamera();
    if (x > w) x = w;
    return x;
}

float CameraScroll::ClampPositionY(float y) const {
    auto* controller = Controller.Get();
    if (!controller || !controller->AllowYMoving) return GetTransform().Position().y;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. Content 1500 high with a view of 1080 allows 0 to 420; content 900 high allows
    // only 0.
    return std::clamp(y, 0.0f, std::max(0.0f, AvailableHeightForCamera()));
}

void CameraScroll::SetPosition(engine::Vector2 value) {
    // Only the wanted position changes here; the transform follows at the next MoveCamera.
    if (IsAllowed) _position = ClampPosition(value);
}

void CameraScroll::SetPositionX(float value, bool force) {
    // Force passes over IsAllowed but not over the limits.
    if (IsAllowed || force) _position.x = ClampPositionX(value);
}

void CameraScroll::SetPositionY(float value, bool force) {
    if (IsAllowed || force) _position.y = ClampPositionY(value);
}

float CameraScroll::NormalizedPosition() const {
    const float w = AvailableWidthForCamera();
    // The value is a share of the highest x, so the left limit isn't 0 on a screen wider than
    // 16:9: limits of 120 and 1960 give about 0.06 to 1.
    return _size.x > 0 && w != 0 ? _position.x / w : 0;
}

void CameraScroll::SetNormalizedPosition(float value) {
    if (IsAllowed) _position.x = ClampPositionX(AvailableWidthForCamera() * value);
}

void CameraScroll::ForceNormalizedPosition(float value) {
    SetNormalizedPosition(value);
    _position.x = ClampPositionX(AvailableWidthForCamera() * value);
}

void CameraScroll::SetInstantPosition(float x) {
    if (IsAllowed) _position.x = ClampPositionX(x);
    MoveCamera();
    // Moving the previous position along keeps ApplyInertia from reading the jump as speed.
    _prevPosition = {GetTransform().Position().x, GetTransform().Position().y};
}

void CameraScroll::SetInstantPosition(engine::Vector2 value) {
    auto* controller = Controller.Get();
    // The y goes first because the call below moves the transform with both coordinates.
    if (IsAllowed && controller && controller->AllowYMoving) _position.y = ClampPositionY(value.y);
    SetInstantPosition(value.x);
}

void CameraScroll::Drag(float dx, float dy) {
    if (!IsAllowed) return;
    // The camera moves against the pointer, so the content follows it: at a sensitivity of 1.5, a
    // drag of 10 to the right lowers x by 15.
    _position.x = ClampPositionX(_position.x - ScrollSensitivity * dx);
    _position.y = ClampPositionY(_position.y - ScrollSensitivity * dy);
}

void CameraScroll::MoveCamera() {
    auto& transform = GetTransform();
    transform.SetPosition({_position.x, _position.y, transform.Position().z});
}

void CameraScroll::Awake() {
    auto* controller = Controller.Get();
    // Taken without clamping, since the content size and camera measures aren't known until Start.
    _position = controller ? controller->InitialPosition : engine::Vector2{};
    MoveCamera();
    if (!controller) SetEnabled(false);
}

void CameraScroll::OnDisable() {
    if (_instance.Get() == this || !_instance) _instance.Reset();
}

void CameraScroll::Start() {
    auto* controller = Controller.Get();
    auto* content = controller ? controller->Content.Get() : nullptr;
    if (content) {
        const auto rect = content->GetRect();
        _size = {rect.width, rect.height};
    }
    if (controller) controller->Init(*this);
    ScrollSensitivity = 1.5f;
}

void CameraScroll::LateUpdate() {
    // A block lasts only until the next LateUpdate, so it must be set again each frame to keep
    // holding.
    IsAllowed = true;
    MoveCamera();
    // Runs after the move, so that the speed is measured from this frame's real movement; the
    // glide it adds reaches the transform in the next frame.
    ApplyInertia(engine::Engine::Current().Time().deltaTime);
    _prevPosition = {GetTransform().Position().x, GetTransform().Position().y};
}

void CameraScroll::ApplyInertia(float dt) {
    if (!Inertia || dt <= 0) return;
    // Below one unit per second the glide stops, as decay alone would never bring it to zero.
    if (_velocity.x * _velocity.x + _velocity.y * _velocity.y < 1) _velocity = {};
    const engine::Vector3 now = GetTransform().Position();
    // Smooths the speed measured in a drag: at 0.05 s the factor is 0.5, so a speed of 0 goes to
    // 300 when the camera moved at 600. The clamp stops frames longer than 0.1 s from
    // overshooting.
    const float follow = std::clamp(10 * dt, 0.0f, 1.0f);
    // The rate is the share of speed kept per second, so the decay doesn't depend on the frame
    // rate: a rate of 0.25 keeps 0.5 after half a second.
    const float keep = std::pow(DecelerationRate, dt);
    float* velocity[2] = {&_velocity.x, &_velocity.y};
    float* position[2] = {&_position.x, &_position.y};
    const float moved[2] = {(now.x - _prevPosition.x) / dt, (now.y - _prevPosition.y) / dt};
    for (int axis = 0; axis < 2; ++axis) {
        // During a drag, Drag sets the position; here only the speed is tracked, ready for the
        // glide after release.
        if (_dragging) {
            *velocity[axis] += follow * (moved[axis] - *velocity[axis]);
            continue;
        }
        *velocity[axis] *= keep;
        if (!IsAllowed) continue;
        *position[axis] += dt * *velocity[axis];
        *position[axis] = axis == 0 ? ClampPositionX(*position[axis]) : ClampPositionY(*position[axis]);
    }
}

engine::Camera* CameraScrollController::Camera() {
    if (auto* camera = _cam.Get()) return camera;
    engine::Camera* camera = nullptr;
    if (auto* marker = DefaultCamera::Instance()) camera = marker->Camera();
    if (!camera) camera = engine::Camera::Main();
    if (camera) _cam = camera->HandleAs<engine::Camera>();
    return camera;
}

void CameraScrollController::SetCamera(engine::Camera* camera) {
    _cam = camera ? camera->HandleAs<engine::Camera>() : engine::Handle<engine::Camera>();
}

CameraScroll* CameraScrollController::Owner() const {
    auto* owner = _owner.Get();
    // A disabled scroll counts as none, so events and pointer input leave it alone.
    return owner && owner->IsActiveAndEnabled() ? owner : nullptr;
}

void CameraScrollController::Init(CameraScroll& owner) {
    _owner = owner.HandleAs<CameraScroll>();
    if (auto* camera = Camera()) _camData = CamData::From(*camera);
}

void CameraScrollController::Start() {
    EventManager::Subscribe<Events::CameraHasChanged>(
        this, QF::Events::Action<Events::CameraHasChanged>::Bind(this, &CameraScrollController::OnCameraChanged));
    EventManager::Subscribe<Events::ScrollMoveTo>(
        this, QF::Events::Action<Events::ScrollMoveTo>::Bind(this, &CameraScrollController::OnMoveTo));
    EventManager::Subscribe<Events::ScrollStop>(
        this, QF::Events::Action<Events::ScrollStop>::Bind(this, &CameraScrollController::OnStop));
    _subscribed = true;
}

void CameraScrollController::Unsubscribe() {
    // OnDisable may come before Start has subscribed.
    if (!_subscribed) return;
    _subscribed = false;
    EventManager::Unsubscribe<Events::CameraHasChanged>(
        QF::Events::Action<Events::CameraHasChanged>::Bind(this, &CameraScrollController::OnCameraChanged));
    EventManager::Unsubscribe<Events::ScrollMoveTo>(
        QF::Events::Action<Events::ScrollMoveTo>::Bind(this, &CameraScrollController::OnMoveTo));
    EventManager::Unsubscribe<Events::ScrollStop>(
        QF::Events::Action<Events::ScrollStop>::Bind(this, &CameraScrollController::OnStop));
}

void CameraScrollController::OnDisable() {
    Unsubscribe();
    _sequence = TweenHelper::ResetSequence(_sequence);
}

void CameraScrollController::OnCameraChanged(const Events::CameraHasChanged&) {
    // The limits depend on the aspect, so the measures are taken anew.
    if (auto* camera = Camera()) _camData = CamData::From(*camera);
}

void CameraScrollController::OnMoveTo(const Events::ScrollMoveTo& move) {
    if (!move.Force) {
        SetScrollTo(move.X, AllowYMoving ? move.Y : 0);
        return;
    }
    // A forced move jumps at once, while the other path animates. Both subtract the targeting
    // offset: a target of 1000 with an offset of 200 asks for x = 800, which is then clamped.
    auto* owner = Owner();
    if (!owner) return;
    if (AllowYMoving) owner->SetInstantPosition(engine::Vector2{move.X - TargetingOffset.x, move.Y - TargetingOffset.y});
    else owner->SetInstantPosition(move.X - TargetingOffset.x);
}

void CameraScrollController::SetScrollTo(float x, float y) {
    auto* owner = Owner();
    if (!owner) return;
    // The earlier animation is dropped first, or two would set the position in turn.
    _sequence = TweenHelper::ResetSequence(_sequence);
    _sequence = TweenHelper::CreateSequence(this);
    // The animation holds a handle, not a pointer, because the scroll may be destroyed while it
    // runs.
    const auto scroll = owner->HandleAs<CameraScroll>();
    auto move = engine::tween::ToVector2(
        [scroll] { return scroll ? scroll->Position() : engine::Vector2{}; },
        [scroll](engine::Vector2 value) {
            // Each step is clamped and leaves no speed behind, so no glide follows the animation.
            if (auto* s = scroll.Get()) s->SetInstantPosition(value);
        },
        {x - TargetingOffset.x, y - TargetingOffset.y}, 0.75f);
    _sequence->Append(move);
}

void CameraScrollController::OnStop(const Events::ScrollStop&) { _sequence = TweenHelper::ResetSequence(_sequence); }

void CameraScrollController::OnInitializePotentialDrag(const engine::input::PointerEventData&) {
    // Pressing the pointer stops a running glide before a drag begins.
    if (auto* owner = Owner(); owner && AllowMoving) owner->SetVelocity({});
}

void CameraScrollController::OnBeginDrag(const engine::input::PointerEventData&) {
    if (auto* owner = Owner(); owner && AllowMoving) owner->SetDragging(true);
}

void CameraScrollController::OnEndDrag(const engine::input::PointerEventData&) {
    if (auto* owner = Owner(); owner && AllowMoving) owner->SetDragging(false);
}

void CameraScrollController::OnDrag(const engine::input::PointerEventData& event) {
    if (auto* owner = Owner(); owner && AllowMoving) owner->Drag(event.delta.x, AllowYMoving ? event.delta.y : 0);
}

}  // namespace Dozered::Utils
