#pragma once

#include "engine/core/Handle.h"
#include "kitchen/play/common/BaseKitchenComponent.h"
#include "kitchen/windows/widgets/BasicInOutAnimationEffect.h"

namespace Dozered::Kitchen::Place {

// The shield over a dozered place under the NonStickShield booster.
class NonStickShieldEffect : public BaseKitchenComponent {
public:
    engine::Handle<Common::UI::SkeletalAnimationInOutEffect> Effect;

    void Init(KitchenStarterBase&) override {}
    // Shown by the booster, decided once; then the effect waits hidden.
    void PostInit(KitchenStarterBase& starter) override;
    void Appear();
    void Disappear();
};

}  // namespace Dozered::Kitchen::Place
