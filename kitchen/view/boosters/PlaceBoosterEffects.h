#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "kitchen/view/boosters/BaseBoosterView.h"

namespace engine {
class GameObject;
}

namespace Dozered::Kitchen::View {

// Shows a booster view's effect only while the view plays it: the effect's
// drawing flares up and fades over its animation, and is not drawn between
// animations (the instant-dozered effect stays on its first frame then).
class BoosterEffectFade : public engine::Component {
public:
    engine::Handle<BaseBoosterView> View;
    // How much larger the drawing grows by the end of its animation.
    float Growth = 0.35f;

    void Update() override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<BoosterEffectFade>(*this); }
};

// The effects of the boosters that guard a cooking place, under its dozered
// timer holder: KitchenKnight's blades and NonStickShield's shield
// (kitchens_common's "Booster_{type}_Effect" pictures), drawn over the place.
class PlaceBoosterEffects {
public:
    static constexpr const char* EffectPicture = "_Effect";
    static constexpr const char* ActivationAnimation = "activation";
    static constexpr const char* ActionAnimation = "action";
    static constexpr float ActivationSeconds = 0.8f;
    static constexpr float ActionSeconds = 0.6f;

    // Adds both views under the holder's object; `placeOffset` is where the
    // place's middle lies from the holder, `sortingOrder` what the effect draws over.
    static void Attach(engine::GameObject& holder, engine::Vector3 placeOffset, int sortingOrder);
};

}  // namespace Dozered::Kitchen::View
