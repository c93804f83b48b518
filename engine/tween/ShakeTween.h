#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Transform.h"
#include "engine/tween/PunchTween.h"

namespace engine::tween {

// A shake: the value jumps to random offsets around its start, vibrato times
// per second of duration (at least two), each direction turned from the one
// before by half a turn give or take up to `randomness` degrees, in all three
// axes; the offsets shrink to nothing when fadeOut, and it ends where it
// started. The directions come from the seed, so a shake can be repeated.
class ShakeTween : public PunchTween {
public:
    ShakeTween(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, Vector3 strength,
               float duration, int vibrato, float randomness, bool fadeOut, uint32_t seed,
               std::function<bool()> alive = {});
};

}  // namespace engine::tween
