/*
 * Caches the main camera and fires events when it is looked up anew or its size, aspect or
 * position changes. Changes are noticed only when these methods run; Camera() refreshes before it
 * returns.
 */
#include "foundation/engine/CameraUtility.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"

namespace QF::Utils {
namespace {

bool Approximately(float a, float b) {
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8.0f * std::numeric_limits<float>::denorm_min());
    // The comparison is strict, so the tiny floor in the tolerance is what lets 0 match 0.
    return std::fabs(b - a) < tolerance;
}

bool SamePosition(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = a - b;
    // Squared distance: moves under about 0.00001 units count as none.
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

}  // namespace

engine::Camera* CameraUtility::Camera() {
    Refresh();
    return _camera.Get();
}

void CameraUtility::Refresh() {
    // A valid cached camera stays even if another becomes main; while there is no main camera,
    // each call fires OnCameraChanged with null.
    if (!_camera) {
        engine::Camera* main = engine::Camera::Main();
        _camera = main ? main->HandleAs<engine::Camera>() : engine::Handle<engine::Camera>();
        OnCameraChanged.Fire(main);
    }
    CheckParams();
}

void CameraUtility::CheckParams() {
    engine::Camera* camera = _camera.Get();
    if (!camera) return;
    bool changed = false;
    // Stored values change only past the tolerance, so slow drift adds up until it is reported.
    if (const float size = camera->OrthographicSize(); !Approximately(size, _cameraSize)) {
        _cameraSize = size;
        changed = true;
    }
    if (const float aspect = camera->Aspect(); !Approximately(aspect, _cameraAspect)) {
        _cameraAspect = aspect;
        changed = true;
    }
    if (const engine::Vector3 position = camera->Object()->GetTransform().Position(); !SamePosition(position, _cameraPos)) {
        _cameraPos = position;
        changed = true;
    }
    if (changed) OnCameraParamsChanged.Fire();
}

}  // namespace QF::Utils
