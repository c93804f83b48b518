#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"

namespace Dozered::Utils {

// Keeps its camera's view within a maximum aspect ratio: on a wider screen the
// view is centred and the sides are filled black by one shared background camera.
// With a minimum aspect ratio too, a narrower screen shows the view as a band
// of that aspect across its middle, black above and below.
class AspectUtility : public engine::Component {
public:
    static constexpr const char* BackgroundCameraName = "BackgroundCam";

    float MaxAspectRatio = 2.29f;
    // 0: no lower limit (the view fills a screen however narrow).
    float MinAspectRatio = 0;
    // Whether a camera change is announced (CameraHasChanged).
    bool FireEvent = false;

    // The black camera behind every other, once a screen was too wide.
    static engine::Camera* BackgroundCamera() { return _backgroundCam.Get(); }

    void Update() override;

private:
    void Apply();
    static void EnableBackgroundCamera(bool enable);

    engine::Handle<engine::Camera> _cam;
    bool _isInit = false;
    int _currentWidth = 0;
    int _currentHeight = 0;
    bool _cameraHasChanged = false;
    static engine::Handle<engine::Camera> _backgroundCam;
};

}  // namespace Dozered::Utils
