/*
 * Animates a pivot through a short hop and sets off the linked effects. Setup records the rest
 * pose, and Play builds its steps from that pose, so repeated hops do not add up.
 */
#include "core/view/ItemPunchEffect.h"

#include "engine/tween/Tweens.h"

namespace Dozered::Common {

namespace tw = engine::tween;

void ItemPunchEffect::Setup() {
    if (_setUp) return;
    engine::GameObject* pivot = TargetPivot.Get();
    // Without a pivot _setUp stays false, so the next Play tries again.
    if (!pivot) return;
    _defaultHeight = pivot->GetTransform().Position().y;
    _defaultScaleY = pivot->GetTransform().LocalScale().y;
    _setUp = true;
}

void ItemPunchEffect::Play() {
    if (_playing) return;
    Setup();
    engine::GameObject* pivot = TargetPivot.Get();
    if (!pivot) return;
    engine::Transform& transform = pivot->GetTransform();
    const float step = Duration / 3;
    tw::Sequence& sequence = _sequence.Replace();
    // Three steps of 0.2 seconds at the default Duration of 0.6; the last restores only the scale,
    // since the height is already back.
    sequence.Append(tw::DOMoveY(transform, _defaultHeight + 30, step))
        .Join(tw::DOScaleY(transform, _defaultScaleY * 1.02f, step))
        .Append(tw::DOMoveY(transform, _defaultHeight, step))
        .Join(tw::DOScaleY(transform, _defaultScaleY * 0.95f, step))
        .Append(tw::DOScaleY(transform, _defaultScaleY, step));
    _playing = true;
    for (const auto& other : OtherEffects)
        if (ItemPunchEffect* effect = other.Get()) effect->Play();
    _playing = false;
}

}  // namespace Dozered::Common
