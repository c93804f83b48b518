/*
 * Tests whether a booster is active and shows or hides the KitchenKnight visuals by the answer.
 * The effect waits with its two animations frozen and hidden; Play shows and starts them, and each
 * one's completion event hides its own object again. Prepare makes those subscriptions, so it has
 * to come before Play. The two patch classes apply the same test to their own object during
 * start-up.
 */
#include "kitchen/play/effects/KitchenKnightEffect.h"

#include "config/codecs/BoosterType.h"
#include "core/state/GameState.h"
#include "economy/manager/BoosterManager.h"
#include "engine/core/GameObject.h"

namespace Dozered::Kitchen::Place {

using Common::Enum::BoosterType;

bool IsBoosterActive(BoosterType type) {
    auto boosters = Core::State::GameState::TryGetManager<Manager::BoosterManager>(false);
    return boosters && boosters->IsBoosterActive({type});
}

bool KitchenKnightEffect::IsOrlaneKnightActive() { return IsBoosterActive(BoosterType::KitchenKnight); }

void KitchenKnightEffect::Prepare() {
    // Prepare can run twice, from Awake and from the scene. Dropping the earlier subscriptions
    // first keeps one completion from calling its hide method twice.
    Unsubscribe();
    for (auto* animation : {Stars.Get(), Glow.Get()}) {
        if (!animation) continue;
        animation->SetTimeScale(0);
        if (animation->Object()) animation->Object()->SetActive(false);
    }
    if (auto* stars = Stars.Get()) stars->OnCompleteAnimation.Subscribe(this, QF::Events::Action<>::Bind(this, &KitchenKnightEffect::HideStars));
    if (auto* glow = Glow.Get()) glow->OnCompleteAnimation.Subscribe(this, QF::Events::Action<>::Bind(this, &KitchenKnightEffect::HideGlow));
    _prepared = true;
}

void KitchenKnightEffect::Unsubscribe() {
    if (!_prepared) return;
    // The subscribed action is not stored, so removal relies on a second action bound to the same
    // object and method matching the first.
    if (auto* stars = Stars.Get()) stars->OnCompleteAnimation.Unsubscribe(QF::Events::Action<>::Bind(this, &KitchenKnightEffect::HideStars));
    if (auto* glow = Glow.Get()) glow->OnCompleteAnimation.Unsubscribe(QF::Events::Action<>::Bind(this, &KitchenKnightEffect::HideGlow));
}

void KitchenKnightEffect::OnDestroy() { Unsubscribe(); }

void KitchenKnightEffect::Play() {
    if (!IsOrlaneKnightActive()) return;
    for (auto* animation : {Stars.Get(), Glow.Get()}) {
        if (!animation) continue;
        if (animation->Object()) animation->Object()->SetActive(true);
        // Prepare left the time scale at 0, so without this the animation would be visible but
        // stand still.
        animation->SetTimeScale(1);
        animation->PlayAnimation(Animation, false, 0);
    }
}

void KitchenKnightEffect::HideStars() {
    if (auto* stars = Stars.Get(); stars && stars->Object()) stars->Object()->SetActive(false);
}

void KitchenKnightEffect::HideGlow() {
    if (auto* glow = Glow.Get(); glow && glow->Object()) glow->Object()->SetActive(false);
}

void KitchenKnightFoodPatch::Start() {
    if (Object()) Object()->SetActive(KitchenKnightEffect::IsOrlaneKnightActive());
}

void KitchenKnightPatch::PostInit(KitchenStarterBase&) { SetActive(KitchenKnightEffect::IsOrlaneKnightActive()); }

}  // namespace Dozered::Kitchen::Place
