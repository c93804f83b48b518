#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace Dozered::Utils {

// Scales one UI element with the screen against a reference resolution, as a
// canvas scaler scales a whole canvas.
class UIScaler : public engine::Component {
public:
    using ScreenMatchModeType = engine::ui::ScreenMatchMode;

    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float value) { _scaleFactor = value > 0.01f ? value : 0.01f; }
    engine::Vector2 ReferenceResolution() const { return _referenceResolution; }
    // A component too close to zero to divide by becomes +-0.00001.
    void SetReferenceResolution(engine::Vector2 value);
    ScreenMatchModeType ScreenMatchMode = ScreenMatchModeType::MatchWidthOrHeight;
    float MatchWidthOrHeight = 0;

    // Scales the element for a screen of that many pixels.
    void Scale(engine::Vector2 screen);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Scale();

    float _scaleFactor = 1;
    engine::Vector2 _referenceResolution{800, 600};
    engine::Handle<engine::ui::Canvas> _canvas;
    uint64_t _hook = 0;
};

}  // namespace Dozered::Utils
