/*
 * Plays a brief scale punch on a transform, tracked in the caller's sequence slot.
 */
#include "kitchen/play/place/AnimationKitchenUtils.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "util/tween/TweenHelper.h"

namespace Dozered::Utils {

void AnimationKitchenUtils::PlayShakeAnim(const engine::Component* owner, std::shared_ptr<engine::tween::Sequence>& sequence,
                                          engine::Transform& transform) {
    if (sequence && sequence->IsActive() && sequence->IsPlaying()) return;
    sequence = TweenHelper::ReplaceSequence(owner, sequence, true, false);
    // The punch is a share of the current scale, 0.2 for a scale of 2; the check above keeps that
    // scale from being read while this slot's shake is playing.
    sequence->Append(engine::tween::DOPunchScale(transform, transform.LocalScale() * ShakeStrength, ShakeDuration, 1, 1));
}

}  // namespace Dozered::Utils
