#pragma once

#include <algorithm>
#include <cmath>

namespace Dozered::Utils {

// Easing formulas of a position t with an integer power.
class Interpolations {
public:
    static float EaseIn(float t, int pow) { return std::pow(t, static_cast<float>(pow)); }
    static float EaseOut(float t, int pow) { return 1.0f - std::pow(1.0f - t, static_cast<float>(pow)); }
    // Blends from ease-in to ease-out by t clamped to [0, 1].
    static float EaseInOut(float t, int pow) {
        const float in = EaseIn(t, pow);
        return in + std::clamp(t, 0.0f, 1.0f) * (EaseOut(t, pow) - in);
    }
    static float Linear(float t, int pow) { return t * static_cast<float>(pow); }
    static float Flip(float x) { return 1.0f - x; }
};

}  // namespace Dozered::Utils
