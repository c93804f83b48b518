/*
 * Finds the marked scene camera, keeping the marker and its engine camera in handles so that later
 * calls skip the search.
 */
#include "util/camera/DefaultCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Dozered::Utils {

engine::Handle<DefaultCamera> DefaultCamera::_instance;

// A failed search is not remembered, so the next call searches again; without a running engine the
// result is null.
DefaultCamera* DefaultCamera::Instance() {
    if (auto* current = _instance.Get()) return current;
    auto* engine = engine::Engine::TryCurrent();
    auto* found = engine ? engine->GetWorld().FindObjectOfType<DefaultCamera>() : nullptr;
    if (found) _instance = found->HandleAs<DefaultCamera>();
    return found;
}

engine::Camera* DefaultCamera::Camera() {
    if (!_camera)
        if (auto* camera = Object()->GetComponent<engine::Camera>()) _camera = camera->HandleAs<engine::Camera>();
    return _camera.Get();
}

}  // namespace Dozered::Utils
