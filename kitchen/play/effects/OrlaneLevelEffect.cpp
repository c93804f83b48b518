/*
 * Switches its object on or off by the booster and, when on, plays the waves' start animation,
 * then the looped one once the first completes, with the sparks alongside.
 */
#include "kitchen/play/effects/OrlaneLevelEffect.h"

#include "config/codecs/BoosterType.h"
#include "kitchen/play/effects/KitchenKnightEffect.h"

namespace Dozered::Kitchen::Place {

void OrlaneLevelEffect::Init(KitchenStarterBase&) {
    const bool active = IsBoosterActive(Common::Enum::BoosterType::OrlaneLevel);
    if (Object()) Object()->SetActive(active);
    if (!active) return;
    if (auto* waves = Waves.Get()) {
        waves->PlayAnimation(StartAnimation, false, 0);
        // Has to precede the new Bind, because Unsubscribe removes whatever action _onComplete
        // holds.
        Unsubscribe();
        _onComplete = QF::Events::Action<>::Bind(this, &OrlaneLevelEffect::OnStartAnimationComplete);
        waves->OnCompleteAnimation.Subscribe(this, _onComplete);
        _subscribed = true;
    }
    if (auto* sparks = Sparks.Get()) sparks->Play();
}

void OrlaneLevelEffect::OnStartAnimationComplete() {
    // Unsubscribing before the loop starts means a completion reported for the loop cannot start
    // it again.
    Unsubscribe();
    if (auto* waves = Waves.Get()) waves->PlayAnimation(LoopAnimation, true, 0);
}

void OrlaneLevelEffect::Unsubscribe() {
    if (!_subscribed) return;
    if (auto* waves = Waves.Get()) waves->OnCompleteAnimation.Unsubscribe(_onComplete);
    _subscribed = false;
}

void OrlaneLevelEffect::OnDestroy() {
    Unsubscribe();
    BaseKitchenComponent::OnDestroy();
}

}  // namespace Dozered::Kitchen::Place
