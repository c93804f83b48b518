#pragma once

#include <string>

namespace engine {
class Camera;
}

namespace Dozered::Utils {

// A camera's view size and how much wider (or narrower) its screen is than 16:9.
struct CamData {
    static constexpr float DefaultAspect = 16.0f / 9.0f;

    float CameraViewDefaultWidth = 0;
    float CameraViewHalfHeight = 0;
    float CameraAdditionalWidth = 0;
    float CameraViewHeight = 0;
    float CurrentAspect = 0;

    // From an orthographic half-height and an aspect (width / height).
    static CamData From(float halfHeight, float aspect);
    static CamData From(const engine::Camera& camera);

    std::string ToString() const;
};

}  // namespace Dozered::Utils
