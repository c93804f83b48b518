/*
 * Swings a value around its start through a list of offsets, each with its own duration. One
 * constructor works out weakening swings from a punch, the other takes the lists ready-made.
 * Render reads the start once, finds the swing that loopTime falls in and eases from the previous
 * offset to that swing's own.
 */
#include "engine/tween/PunchTween.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {
namespace {

float Length(Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// A zero vector is returned unchanged, which avoids dividing by its length.
Vector3 ClampLength(Vector3 v, float max) {
    const float length = Length(v);
    return length > max && length > 0 ? v * (max / length) : v;
}

}  // namespace

PunchTween::PunchTween(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, Vector3 punch,
                       float duration, int vibrato, float elasticity, std::function<bool()> alive)
    : Tween(duration), _get(std::move(getter)), _set(std::move(setter)), _alive(std::move(alive)) {
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    // The product is cut to a whole number: vibrato 10 over 0.25 s gives 2 swings.
    const int swings = std::max(2, static_cast<int>(static_cast<float>(vibrato) * Duration()));
    float strength = Length(punch);
    const float decay = strength / static_cast<float>(swings);
    _durations = SwingShares(swings, Duration());
    // A punch of length 10 with 5 swings and elasticity 0.5 reaches 10, -4, 6, -2 and 0 along its
    // direction: the strength falls by 2 a swing, and odd swings are halved and reversed.
    for (int i = 0; i < swings; ++i) {
        if (i == swings - 1) {
            _offsets.push_back({});
        } else if (i == 0) {
            _offsets.push_back(punch);
        } else {
            _offsets.push_back(i % 2 == 1 ? ClampLength(punch, strength * elasticity) * -1.0f
                                          : ClampLength(punch, strength));
        }
        if (i < swings - 1) strength -= decay;
    }
}

// Render uses one index for both lists, so there must be an offset for every duration.
PunchTween::PunchTween(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                       std::vector<Vector3> offsets, std::vector<float> durations, float duration,
                       std::function<bool()> alive)
    : Tween(duration),
      _get(std::move(getter)),
      _set(std::move(setter)),
      _alive(std::move(alive)),
      _offsets(std::move(offsets)),
      _durations(std::move(durations)) {}

std::vector<float> PunchTween::SwingShares(int swings, float duration) {
    std::vector<float> durations;
    float sum = 0;
    for (int i = 0; i < swings; ++i) {
        const float share = static_cast<float>(i + 1) / static_cast<float>(swings);
        durations.push_back(duration * share);
        sum += durations.back();
    }
    // Scales the growing shares to add up to the duration: 4 swings in 1 s become 0.1, 0.2, 0.3
    // and 0.4.
    for (float& d : durations) d = sum > 0 ? d * (duration / sum) : 0;
    return durations;
}

void PunchTween::Render(float loopTime, bool) {
    if (!TargetAlive()) return;
    if (!_started) {
        _start = _get();
        _started = true;
    }
    // Sets the stored start itself, so no rounding from the swings remains.
    if (loopTime >= Duration()) {
        _set(_start);
        return;
    }
    float segmentStart = 0;
    Vector3 from{};
    for (size_t i = 0; i < _durations.size(); ++i) {
        const float segmentEnd = segmentStart + _durations[i];
        // The last swing also takes any time that rounding leaves beyond the summed durations.
        if (loopTime < segmentEnd || i + 1 == _durations.size()) {
            const float t = _durations[i] > 0 ? (loopTime - segmentStart) / _durations[i] : 1;
            _set(_start + from + (_offsets[i] - from) * Evaluate(GetEase(), t));
            return;
        }
        from = _offsets[i];
        segmentStart = segmentEnd;
    }
}

}  // namespace engine::tween
