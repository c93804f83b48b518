#pragma once

#include <optional>
#include <vector>

#include "core/manager/BaseManager.h"
#include "economy/boosters/BoosterKitchenPorts.h"
#include "kitchen/play/visitors/VisitorsManager.h"

namespace Dozered::Kitchen {
class FoodPlace;
}

namespace Dozered::Manager {

// The kitchen's trash can: finds the food places holding food that no open
// order can use, and throws that food away.
class KitchenTrashManager : public Core::Manager::BaseManager<KitchenTrashManager>, public IBoosterTrash {
public:
    // How the trash animation of a place runs.
    struct TrashEffectParams {
        float ActualRemovalDelay = 0.5f;  // game seconds from the start to the food's removal
        float OnSpotTimeMultiplier = 2;   // the animation's speed
    };
    TrashEffectParams EffectParams;

    KitchenTrashManager() { SetName("KitchenTrashManager"); }

    // The kitchen's food places, taken at first use; none without a kitchen level manager.
    const std::vector<Kitchen::FoodPlace*>* Places();
    // The place may go to the trash and no open order needs any of its foods.
    static bool IsBadPlace(Kitchen::FoodPlace* place);
    bool HasBadPlaces() override;
    // Throws the food of every bad place away; counts the trash-booster use.
    void RemoveBadFood() override;
    int TrashBoosterUses() const { return _trashBoosterUses; }
    // Without a kitchen's places the answer of HasBadPlaces is this count (tests of the boosters).
    void SetBadPlacesCount(int count) { _badPlaces = count; }

private:
    std::optional<std::vector<Kitchen::FoodPlace*>> _places;
    int _badPlaces = 0;
    int _trashBoosterUses = 0;
};

}  // namespace Dozered::Manager
