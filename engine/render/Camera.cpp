/*
 * Converts points between world, viewport and screen space for an orthographic camera. The
 * object's position and the visible span link world to viewport, PixelRect links viewport to
 * screen, and the world-to-screen conversions chain the two steps. The screen size is read on each
 * call, so results follow a resized window.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"

namespace engine {

Rect Camera::PixelRect() const {
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    return Rect{_viewport.x * w, _viewport.y * h, _viewport.width * w, _viewport.height * h};
}

float Camera::Aspect() const {
    // Zero, which ResetAspect stores, means that no aspect is set.
    if (_aspect > 0) return _aspect;
    const Rect pixels = PixelRect();
    return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

float Camera::PixelsPerUnit() const {
    // A viewport 1080 pixels high at size 5 shows 10 units, so 108 pixels per unit.
    return _orthographicSize > 0 ? PixelRect().height / (2 * _orthographicSize) : 0;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 eye = Object() ? GetTransform().Position() : Vector3{};
    const float height = 2 * _orthographicSize;
    const float width = height * Aspect();
    // At size 5 and aspect 2 the view is 20 units wide: a point 5 units right of the eye gives 5 /
    // 20 + 0.5 = 0.75.
    return {(world.x - eye.x) / width + 0.5f, (world.y - eye.y) / height + 0.5f, world.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector3 eye = Object() ? GetTransform().Position() : Vector3{};
    const float height = 2 * _orthographicSize;
    const float width = height * Aspect();
    return {eye.x + (viewport.x - 0.5f) * width, eye.y + (viewport.y - 0.5f) * height, viewport.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    const Rect p = PixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    const Rect p = PixelRect();
    // A viewport without width or height maps to 0 on that axis instead of dividing by zero.
    return {p.width > 0 ? (s.x - p.x) / p.width : 0, p.height > 0 ? (s.y - p.y) / p.height : 0, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Camera* Camera::Main() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    for (Camera* camera : engine->GetWorld().FindObjectsOfType<Camera>())
        if (camera->IsMainCamera() && camera->IsActiveAndEnabled()) return camera;
    return nullptr;
}

}  // namespace engine
