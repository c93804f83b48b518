#include "kitchen/play/bubble/EffectPop.h"

#include <algorithm>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"

namespace Dozered::Kitchen::Visitor::Order {

float EffectPop::ScaleAt(Shape kind, float progress) {
    constexpr float Overshoot = 1.2f;
    // Up past its size over the first fifth, back to it by two fifths.
    if (progress < 0.2f) return Overshoot * progress / 0.2f;
    if (progress < 0.4f) return Overshoot + (1 - Overshoot) * (progress - 0.2f) / 0.2f;
    if (kind == Shape::Mark || progress < 0.75f) return 1;
    // A burst shrinks away over its last quarter.
    return std::max(0.0f, 1 - (progress - 0.75f) / 0.25f);
}

void EffectPop::Update() {
    auto* graphic = Object() ? Object()->GetComponent<engine::anim::SkeletonGraphic>() : nullptr;
    if (!graphic) return;
    const auto* state = graphic->State();
    const auto* entry = state ? state->GetCurrent(0) : nullptr;
    float scale = 0;
    if (entry) {
        const float duration = entry->GetAnimation().duration;
        scale = ScaleAt(Kind, duration > 0 ? std::clamp(entry->TrackTime() / duration, 0.0f, 1.0f) : 1);
    }
    GetTransform().SetLocalScale({scale, scale, 1});
}

}  // namespace Dozered::Kitchen::Visitor::Order
