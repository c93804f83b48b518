#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "foundation/engine/SingleBehaviour.h"
#include "foundation/events/EventBus.h"

namespace QF::Utils {

// Watches the scene's main camera: announces a new camera (also none) and
// changes of its size, aspect ratio and position, when read and once per frame.
class CameraUtility : public SingleBehaviour<CameraUtility> {
public:
    QF::Events::EventBus<engine::Camera*> OnCameraChanged;
    QF::Events::EventBus<> OnCameraParamsChanged;

    // The current main camera after a refresh; nullptr when there is none.
    engine::Camera* Camera();

protected:
    void Update() override { Refresh(); }

private:
    void Refresh();
    void CheckParams();

    engine::Handle<engine::Camera> _camera;
    float _cameraSize = 0;
    float _cameraAspect = 0;
    engine::Vector3 _cameraPos{};
};

}  // namespace QF::Utils
