/*
 * Shifts the hue of layered gradient texts while keeping each corner's own saturation and
 * brightness. SetTextColor moves one stored hue, or puts it back to 0, and WithHue applies it to
 * all four corners of the chosen layer; texts without that layer are skipped.
 */
#include "kitchen/view/combo/MultilayerTextGradientColorChanger.h"

#include <algorithm>
#include <cmath>

namespace Dozered::Kitchen::View {

// Red at 0.5 gives h = 3, sector 3, f = 0 and so cyan (0, 1, 1). Greys have no saturation and stay
// grey; alpha becomes 1.
engine::Color MultilayerTextGradientColorChanger::WithHue(engine::Color color, float hue01) {
    const float max = std::max({color.r, color.g, color.b});
    const float min = std::min({color.r, color.g, color.b});
    const float value = max;
    const float saturation = max > 0 ? (max - min) / max : 0;
    const float h = (hue01 - std::floor(hue01)) * 6.0f;
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float p = value * (1 - saturation);
    const float q = value * (1 - saturation * f);
    const float t = value * (1 - saturation * (1 - f));
    switch (sector) {
        case 0: return {value, t, p, 1};
        case 1: return {q, value, p, 1};
        case 2: return {p, value, t, 1};
        case 3: return {p, q, value, 1};
        case 4: return {t, p, value, 1};
        default: return {value, p, q, 1};
    }
}

void MultilayerTextGradientColorChanger::SetTextColor(bool reset) {
    float hue = 0;
    if (!reset) {
        // fmod keeps the sign, so 10 - 30 = -20 has to be lifted to 340.
        hue = std::fmod(_currentHue - HueChangeOffset, 360.0f);
        if (hue < 0) hue += 360.0f;
    }
    _currentHue = hue;
    for (const auto& text : Texts) {
        if (!text || GradientLayer < 0 || GradientLayer >= static_cast<int>(text->Layers.size())) continue;
        auto& gradient = text->Layers[static_cast<size_t>(GradientLayer)].Face.Gradient.ColorGradient;
        for (engine::Color* corner : {&gradient.bottomLeft, &gradient.bottomRight, &gradient.topLeft, &gradient.topRight})
            *corner = WithHue(*corner, hue / 360.0f);
    }
}

}  // namespace Dozered::Kitchen::View
