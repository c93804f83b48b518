/*
 * Bounces an object by rewriting its local scale each frame from the elapsed time. StartBounce
 * records the rest scale and rewinds the clock; LateUpdate walks the three eased segments and ends
 * the run.
 */
#include "util/tween/ObjectScaleAnimation.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "util/tween/Interpolations.h"

namespace Dozered::Utils {
namespace {

engine::Vector3 Lerp(engine::Vector3 from, engine::Vector3 to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

void ObjectScaleAnimation::StartBounce() {
    // In mid-bounce the transform holds an intermediate scale, and capturing that would change the
    // rest size for good.
    if (!_animationStarted) _defaultObjectScale = GetTransform().LocalScale();
    _time = 0;
    _animationStarted = true;
    if (DisableAfterAnimation) Object()->SetActive(true);
    AnimationEnded = false;
}

void ObjectScaleAnimation::ResetSpriteHeart() {
    Object()->SetActive(true);
    GetTransform().SetLocalScale({1, 1, 1});
}

void ObjectScaleAnimation::LateUpdate() {
    if (!_animationStarted) return;
    const engine::Vector3 rest = _defaultObjectScale;
    const float t = _time;
    engine::Transform& transform = GetTransform();
    if (t <= Keyframe_1) {
        // With the default values, t = 0.05 is halfway: the easing gives 0.25 + 0.5 * (0.75 -
        // 0.25) = 0.5, so the scale is 1.02 of rest.
        transform.SetLocalScale(Lerp(rest, rest * ScaleFactor_1, Interpolations::EaseInOut(t / Keyframe_1, 2)));
    } else if (t <= Keyframe_2) {
        const float e = Interpolations::EaseInOut((t - Keyframe_1) / (Keyframe_2 - Keyframe_1), 2);
        transform.SetLocalScale(Lerp(rest * ScaleFactor_1, rest * ScaleFactor_2, e));
    } else if (t <= Keyframe_3) {
        const float e = Interpolations::EaseInOut((t - Keyframe_2) / (Keyframe_3 - Keyframe_2), 2);
        transform.SetLocalScale(Lerp(rest * ScaleFactor_2, rest, e));
    }
    _time += engine::Engine::Current().Time().deltaTime;
    if (_time <= Keyframe_3) return;
    _animationStarted = false;
    _time = 0;
    // The last frame seldom lands exactly on Keyframe_3, so the rest scale is written outright.
    transform.SetLocalScale(rest);
    if (DisableAfterAnimation) Object()->SetActive(false);
    AnimationEnded = true;
}

}  // namespace Dozered::Utils
