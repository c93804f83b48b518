#pragma once

#include "engine/core/Handle.h"
#include "kitchen/play/common/BaseKitchenComponent.h"

namespace Dozered::Kitchen {
class FoodProvider;
}

namespace Dozered::Kitchen::Mechanics {
class KitchenMechanic;
}

namespace Dozered::Kitchen::View {

// A food source that a machine stocks: once the machine is open in the level
// (its mechanic set up before), the source stops refilling itself and holds
// only what it had and what the machine gives it.
class MachineStockedSource : public BaseKitchenComponent {
public:
    engine::Handle<Mechanics::KitchenMechanic> Mechanic;
    engine::Handle<FoodProvider> Source;

    // After the mechanics, which open the machine and set its sources up.
    int RunOrder() const override;
    void Init(KitchenStarterBase& starter) override;
};

}  // namespace Dozered::Kitchen::View
