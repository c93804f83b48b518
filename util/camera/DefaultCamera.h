#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"

namespace Dozered::Utils {

// Marks a scene's main world camera.
class DefaultCamera : public engine::Component {
public:
    // The enabled marker; else the first one in the scene.
    static DefaultCamera* Instance();
    engine::Camera* Camera();

protected:
    void OnEnable() override { _instance = HandleAs<DefaultCamera>(); }
    void OnDisable() override { Forget(); }
    void OnDestroy() override { Forget(); }

private:
    void Forget() {
        if (_instance.Get() == this || !_instance) _instance.Reset();
    }
    static engine::Handle<DefaultCamera> _instance;
    engine::Handle<engine::Camera> _camera;
};

}  // namespace Dozered::Utils
