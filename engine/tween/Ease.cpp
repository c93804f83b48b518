/*
 * Turns the passed share of a tween's time into the applied share of its change, one formula per
 * ease. Evaluate answers the two ends itself and hands the times between them to Curve, which
 * picks the formula. The Back and OutElastic curves leave the range 0 to 1 on the way, so a result
 * is not a clamped share. Nothing is stored between calls.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine::tween {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float BackOvershoot = 1.70158f;

// Four parabolas of equal steepness, each moved to the middle of its stretch and lifted so that
// neighbours meet at 1. At t = 2 / 2.75 the second gives 0.25 + 0.75 = 1, where the third starts.
float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// OutBounce turned round in both time and value: at 0.5 it gives 1 - 0.765625 = 0.234375.
float InBounce(float t) { return 1 - OutBounce(1 - t); }

float Curve(Ease ease, float t) {
    const float s = BackOvershoot;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * Pi / 2);
        case Ease::OutSine: return std::sin(t * Pi / 2);
        case Ease::InOutSine: return -0.5f * (std::cos(Pi * t) - 1);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2);
        case Ease::InOutQuad:
            if (t < 0.5f) return 2 * t * t;
            // Joins the first half at 0.5: t = 0.5 gives 0.5, and t = 0.75 gives 0.875.
            return -0.5f * ((2 * t - 1) * (2 * t - 3) - 1);
        case Ease::InCubic: return t * t * t;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: {
            const float u = t - 1;
            return 1 - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8 * t * t * t * t;
            const float u = t - 1;
            return 1 - 8 * u * u * u * u;
        }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = t - 1;
            return u * u * u * u * u + 1;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16 * t * t * t * t * t;
            const float u = t - 1;
            return 1 + 16 * u * u * u * u * u;
        }
        case Ease::OutCubic: {
            const float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            const float u = 2 * t - 2;
            return 0.5f * (u * u * u + 2);
        }
        // This gives about 0.001 at t = 0, not 0, so the exact start comes from Evaluate.
        case Ease::InExpo: return std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 10 * (2 * t - 1));
            return 0.5f * (2 - std::pow(2.0f, -10 * (2 * t - 1)));
        // Dips below 0 before rising: t = 0.5 gives about -0.088.
        case Ease::InBack: return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            const float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            const float k = s * 1.525f;
            float u = 2 * t;
            if (u < 1) return 0.5f * (u * u * ((k + 1) * u - k));
            u -= 2;
            return 0.5f * (u * u * ((k + 1) * u + k) + 2);
        }
        case Ease::OutElastic: {
            const float period = 0.3f;
            // The quarter-period shift makes the sine -1 at t = 0, so the curve starts at 0. It
            // peaks near 1.35 at t = 0.15.
            return std::pow(2.0f, -10 * t) * std::sin((t - period / 4) * (2 * Pi) / period) + 1;
        }
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? InBounce(2 * t) * 0.5f : OutBounce(2 * t - 1) * 0.5f + 0.5f;
    }
    // Reached only by a value outside the enum, which then runs linearly.
    return t;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are exact, whatever rounding a curve's formula does there.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return Curve(ease, t);
}

}  // namespace engine::tween
