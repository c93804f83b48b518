/*
 * Derives a camera's view measures from its orthographic half-height and aspect, with a 16:9 view
 * as the reference width.
 */
#include "util/camera/CamData.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "foundation/util/GeneralFormat.h"

namespace Dozered::Utils {

CamData CamData::From(float halfHeight, float aspect) {
    CamData data;
    data.CameraViewHalfHeight = halfHeight;
    data.CameraViewHeight = 2 * halfHeight;
    data.CameraViewDefaultWidth = 2 * halfHeight * DefaultAspect;
    data.CurrentAspect = aspect;
    // An aspect within 0.01 of 16:9 counts as 16:9, so a screen size that is a few pixels off
    // gives no additional width.
    const bool sixteenByNine =
        std::abs(static_cast<double>(aspect) - static_cast<double>(DefaultAspect)) <= 0.01;
    // A half-height of 540 has a default width of 1920: aspect 2 gives 2160 - 1920 = 240, and 4:3
    // gives 1440 - 1920 = -480.
    data.CameraAdditionalWidth = sixteenByNine ? 0.0f : aspect * 2 * halfHeight - data.CameraViewDefaultWidth;
    return data;
}

CamData CamData::From(const engine::Camera& camera) { return From(camera.OrthographicSize(), camera.Aspect()); }

std::string CamData::ToString() const {
    auto number = [](float v) { return QF::Utils::FormatGeneral(v, 7); };
    return "CameraLog: CameraViewDefaultWidth '" + number(CameraViewDefaultWidth) + "'\nCameraViewHalfHeight '" +
           number(CameraViewHalfHeight) + "'\nCameraAdditionalWidth '" + number(CameraAdditionalWidth) +
           "'\nCurrentAspect '" + number(CurrentAspect) + "'\n";
}

}  // namespace Dozered::Utils
