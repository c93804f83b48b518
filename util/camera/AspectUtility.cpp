/*
 * Fits the camera's viewport to the allowed aspect range when the screen size differs from the one
 * last handled. Update drives it: it looks for the camera until one is found, then compares sizes
 * and calls Apply, which sets the viewport and switches the shared black camera on or off. Apply
 * only marks the change; the event goes out at the start of the next Update.
 */
#include "util/camera/AspectUtility.h"

#include <cstdint>
#include <limits>

#include "util/camera/CameraHasChanged.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "foundation/events/EventManager.h"

namespace Dozered::Utils {

engine::Handle<engine::Camera> AspectUtility::_backgroundCam;

void AspectUtility::Update() {
    // The mark is cleared even when FireEvent is false, so turning FireEvent on later announces no
    // old change.
    if (_cameraHasChanged) {
        if (FireEvent) QF::Events::EventManager::Fire(Events::CameraHasChanged{});
        _cameraHasChanged = false;
    }
    if (!_isInit) {
        _currentWidth = 0;
        _currentHeight = 0;
        if (auto* camera = Object()->GetComponent<engine::Camera>()) {
            _cam = camera->HandleAs<engine::Camera>();
            _isInit = true;
            Apply();
        }
        return;
    }
    if (engine::Screen::Width() == _currentWidth && engine::Screen::Height() == _currentHeight) return;
    if (!_cam)
        if (auto* camera = Object()->GetComponent<engine::Camera>()) _cam = camera->HandleAs<engine::Camera>();
    Apply();
}

void AspectUtility::Apply() {
    _currentWidth = engine::Screen::Width();
    _currentHeight = engine::Screen::Height();
    auto* camera = _cam.Get();
    // A zero height would break the division below; the viewport then stays as it was and no
    // change is marked.
    if (!camera || _currentHeight <= 0) return;
    const float aspect = static_cast<float>(_currentWidth) / static_cast<float>(_currentHeight);
    _cameraHasChanged = true;
    if (aspect > MaxAspectRatio) {
        // At the default limit of 2.29, a 2748x1000 screen has aspect 2.748: the width is 0.833
        // and the view starts at 0.083, leaving equal bars.
        const float width = MaxAspectRatio / aspect;
        camera->SetViewportRect({(1 - width) / 2, 0, width, 1});
        EnableBackgroundCamera(true);
        return;
    }
    if (MinAspectRatio > 0 && aspect < MinAspectRatio) {
        // With a minimum of 1.5, a 1200x1000 screen has aspect 1.2: the height is 0.8 and the band
        // starts at 0.1.
        const float height = aspect / MinAspectRatio;
        camera->SetViewportRect({0, (1 - height) / 2, 1, height});
        EnableBackgroundCamera(true);
        return;
    }
    camera->SetViewportRect({0, 0, 1, 1});
    EnableBackgroundCamera(false);
}

void AspectUtility::EnableBackgroundCamera(bool enable) {
    if (!enable) {
        if (auto* background = _backgroundCam.Get()) background->SetEnabled(false);
        return;
    }
    if (!_backgroundCam) {
        auto& world = engine::Engine::Current().GetWorld();
        auto& object = world.CreateObject(BackgroundCameraName, &world.PersistentScene());
        world.DontDestroyOnLoad(object);
        auto& camera = object.AddComponent<engine::Camera>();
        // It only fills the sides. A camera is the main one unless told, and
        // this one is often made before the scene's camera (by the windows'
        // camera on a too wide screen): it would be found first as the main
        // camera, the one the world's canvases are drawn through.
        camera.SetMainCamera(false);
        camera.SetDepth(static_cast<float>(std::numeric_limits<int32_t>::min()));
        camera.SetOrthographicSize(768);
        camera.SetClearFlags(engine::render::ClearFlags::SolidColor);
        camera.SetBackgroundColor(engine::Color{0, 0, 0, 1});
        // An empty mask draws no objects, so this camera only clears the screen to black.
        camera.SetCullingMask(0);
        _backgroundCam = camera.HandleAs<engine::Camera>();
    }
    _backgroundCam->SetEnabled(true);
}

}  // namespace Dozered::Utils
