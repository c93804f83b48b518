/*
 * Draws all of a shake's offsets from the seed at construction and hands them to PunchTween, so no
 * random number is drawn while it plays. Swings sizes both the offsets and the time shares, so
 * both calls need the same arguments.
 */
#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace engine::tween {
namespace {

std::vector<Vector3> ShakeOffsets(Vector3 strength, int swings, float randomness, bool fadeOut, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> turn(-randomness, randomness);
    std::uniform_real_distribution<float> tilt(-1.0f, 1.0f);
    constexpr float degrees = std::numbers::pi_v<float> / 180.0f;
    std::vector<Vector3> offsets;
    float angle = std::uniform_real_distribution<float>(0.0f, 360.0f)(random);
    for (int i = 0; i < swings; ++i) {
        // The last swing is a zero offset, so the value returns to its start even without fadeOut.
        // With 5 swings and fadeOut the factors run 1, 0.8, 0.6, 0.4, then this zero.
        if (i == swings - 1) {
            offsets.push_back({});
            break;
        }
        const float factor = fadeOut ? static_cast<float>(swings - i) / static_cast<float>(swings) : 1.0f;
        if (i > 0) angle = angle - 180.0f + turn(random);
        const float z = tilt(random) * std::sin(std::min(randomness, 90.0f) * degrees);
        // Shortening the planar part by the tilt keeps the direction at length 1 before strength
        // scales it; the max keeps rounding from giving sqrt a negative.
        const float planar = std::sqrt(std::max(0.0f, 1.0f - z * z));
        offsets.push_back({std::cos(angle * degrees) * planar * strength.x * factor,
                           std::sin(angle * degrees) * planar * strength.y * factor, z * strength.z * factor});
    }
    return offsets;
}

// 10 per second over 0.55 s gives 5.5, cut to 5; over 0.1 s it gives 1, raised to 2 so that one
// real swing precedes the closing zero.
int Swings(int vibrato, float duration) { return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration)); }

}  // namespace

ShakeTween::ShakeTween(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, Vector3 strength,
                       float duration, int vibrato, float randomness, bool fadeOut, uint32_t seed,
                       std::function<bool()> alive)
    : PunchTween(std::move(getter), std::move(setter),
                 ShakeOffsets(strength, Swings(vibrato, duration), randomness, fadeOut, seed),
                 SwingShares(Swings(vibrato, duration), duration), duration, std::move(alive)) {}

}  // namespace engine::tween
