/*
 * Shows the shield's object only if the booster is active at post-initialisation, and passes
 * appear and disappear requests to its animation, doing nothing when no effect is set.
 */
#include "kitchen/play/effects/NonStickShieldEffect.h"

#include "config/codecs/BoosterType.h"
#include "engine/core/GameObject.h"
#include "kitchen/play/effects/KitchenKnightEffect.h"

namespace Dozered::Kitchen::Place {

void NonStickShieldEffect::PostInit(KitchenStarterBase&) {
    auto* effect = Effect.Get();
    if (!effect) return;
    if (effect->Object()) effect->Object()->SetActive(IsBoosterActive(Common::Enum::BoosterType::NonStickShield));
    // Runs for a hidden shield as well.
    effect->Init();
}

void NonStickShieldEffect::Appear() {
    if (auto* effect = Effect.Get()) effect->PlayAppearAnimation();
}

void NonStickShieldEffect::Disappear() {
    if (auto* effect = Effect.Get()) effect->PlayDisappearAnimation();
}

}  // namespace Dozered::Kitchen::Place
