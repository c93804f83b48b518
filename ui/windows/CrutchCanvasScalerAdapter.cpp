/*
 * Keeps a canvas scaler fitted to the screen: SetScaler records the scaler with its reference
 * resolution, and Update writes to it only when width over height has changed.
 */
#include "ui/windows/CrutchCanvasScalerAdapter.h"

#include "engine/device/Screen.h"
#include "foundation/util/PlatformDetector.h"

namespace Dozered::Common::UI {

void CrutchCanvasScalerAdapter::SetScaler(engine::ui::CanvasScaler& scaler) {
    _scaler = scaler.HandleAs<engine::ui::CanvasScaler>();
    _reference = scaler.ReferenceResolution();
    // No real aspect is negative, so the next Update that gets past its guards applies the fit.
    _aspect = -1;
}

void CrutchCanvasScalerAdapter::Update() {
    auto* scaler = _scaler.Get();
    if (!scaler || !QF::Utils::PlatformDetector::IsMobileRuntimePlatform() || engine::Screen::Height() <= 0) return;
    const float aspect = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    if (aspect == _aspect) return;
    _aspect = aspect;
    scaler->SetReferenceResolution(_reference);
    // 1080 by 2400 gives 0.45 and matches the width; 1080 by 1920 gives 0.5625 and matches the
    // height.
    scaler->SetMatchWidthOrHeight(aspect < TallAspect ? 0.0f : 1.0f);
}

}  // namespace Dozered::Common::UI
