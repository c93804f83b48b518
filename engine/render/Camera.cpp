#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"

namespace engine {

float Camera::Aspect() const {
    if (_aspect > 0) return _aspect;
    return Screen::Height() > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()) : 1.0f;
}

Camera* Camera::Main() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    for (Camera* camera : engine->GetWorld().FindObjectsOfType<Camera>())
        if (camera->IsMainCamera() && camera->IsActiveAndEnabled()) return camera;
    return nullptr;
}

}  // namespace engine
