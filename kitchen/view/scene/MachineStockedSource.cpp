/*
 * Stops a food source from refilling itself when its machine is unlocked at kitchen set-up.
 */
#include "kitchen/view/scene/MachineStockedSource.h"

#include "kitchen/play/mechanics/KitchenMechanic.h"
#include "kitchen/play/place/FoodProvider.h"

namespace Dozered::Kitchen::View {

// The mechanics run at 200.
int MachineStockedSource::RunOrder() const { return 201; }

void MachineStockedSource::Init(KitchenStarterBase&) {
    const auto* mechanic = Mechanic.Get();
    FoodProvider* source = Source.Get();
    // A locked machine or an empty handle leaves AutoFill as it was.
    if (!mechanic || !source || !mechanic->IsMachineUnlocked()) return;
    source->AutoFill = false;
}

}  // namespace Dozered::Kitchen::View
