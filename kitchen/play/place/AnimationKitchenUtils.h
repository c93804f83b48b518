#pragma once

#include <memory>

#include "engine/tween/Sequence.h"

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace Dozered::Utils {

class AnimationKitchenUtils {
public:
    static constexpr float ShakeDuration = 0.35f;
    static constexpr float ShakeStrength = 0.1f;

    // A short punch of the scale; a shake still playing in the slot is not restarted.
    static void PlayShakeAnim(const engine::Component* owner, std::shared_ptr<engine::tween::Sequence>& sequence,
                              engine::Transform& transform);
};

}  // namespace Dozered::Utils
