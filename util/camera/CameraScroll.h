#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Sequence.h"
#include "util/camera/CamData.h"

namespace Dozered::Events {
struct CameraHasChanged;
struct ScrollMoveTo;
struct ScrollStop;
}  // namespace Dozered::Events

namespace Dozered::Utils {

class CameraScrollController;

// A draggable orthographic camera over a content area wider than the screen,
// with inertia, kept within the content.
class CameraScroll : public engine::Component {
public:
    bool Inertia = true;
    // Fraction of the velocity left after one second.
    float DecelerationRate = 0.001f;
    float ScrollSensitivity = 1;
    engine::Handle<CameraScrollController> Controller;
    // Moves are accepted; set again at the end of every frame.
    bool IsAllowed = true;

    static CameraScroll* Instance() { return _instance.Get(); }

    float AvailableWidthForCamera() const;
    float AvailableHeightForCamera() const;
    float CameraAdditionalWidth() const;
    float CameraAdditionalHeight() const;
    float ClampPositionX(float x) const;
    float ClampPositionY(float y) const;
    engine::Vector2 ClampPosition(engine::Vector2 value) const { return {ClampPositionX(value.x), ClampPositionY(value.y)}; }

    engine::Vector2 Position() const { return _position; }
    void SetPosition(engine::Vector2 value);
    float PositionX() const { return _position.x; }
    float PositionY() const { return _position.y; }
    void SetPositionX(float value, bool force = false);
    void SetPositionY(float value, bool force = false);
    float NormalizedPosition() const;
    void SetNormalizedPosition(float value);
    void ForceNormalizedPosition(float value);
    void SetInstantPosition(float x);
    void SetInstantPosition(engine::Vector2 value);
    void CheckAllowedPosition() { IsAllowed = true; }
    engine::Vector2 Velocity() const { return _velocity; }
    void SetVelocity(engine::Vector2 velocity) { _velocity = velocity; }
    void SetDragging(bool dragging) { _dragging = dragging; }
    // One drag movement by the pointer: the camera moves against the finger.
    void Drag(float dx, float dy);

protected:
    void Awake() override;
    void OnEnable() override { _instance = HandleAs<CameraScroll>(); }
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

private:
    const CamData* Data() const;
    void MoveCamera();
    void ApplyInertia(float dt);

    engine::Vector2 _position;
    engine::Vector2 _velocity;
    engine::Vector2 _size;
    engine::Vector2 _prevPosition;
    bool _dragging = false;
    static engine::Handle<CameraScroll> _instance;
};

// The input and content side of a camera scroll, on the UI object that takes the drags.
class CameraScrollController : public engine::Component, public engine::input::DragHandler {
public:
    engine::Vector2 InitialPosition;
    // Taken off requested target positions.
    engine::Vector2 TargetingOffset;
    engine::Handle<engine::RectTransform> Content;
    bool AllowYMoving = false;
    bool AllowMoving = true;

    // The set camera; else the scene's default camera; else the main camera.
    engine::Camera* Camera();
    void SetCamera(engine::Camera* camera);
    const std::optional<CamData>& Data() const { return _camData; }
    void Init(CameraScroll& owner);
    // To that place over 0.75 s (less the targeting offset).
    void SetScrollTo(float x, float y);

    void OnInitializePotentialDrag(const engine::input::PointerEventData&) override;
    void OnBeginDrag(const engine::input::PointerEventData&) override;
    void OnDrag(const engine::input::PointerEventData& event) override;
    void OnEndDrag(const engine::input::PointerEventData&) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    CameraScroll* Owner() const;
    void OnCameraChanged(const Events::CameraHasChanged&);
    void OnMoveTo(const Events::ScrollMoveTo& move);
    void OnStop(const Events::ScrollStop&);
    void Unsubscribe();

    engine::Handle<CameraScroll> _owner;
    engine::Handle<engine::Camera> _cam;
    std::optional<CamData> _camData;
    std::shared_ptr<engine::tween::Sequence> _sequence;
    bool _subscribed = false;
};

}  // namespace Dozered::Utils
