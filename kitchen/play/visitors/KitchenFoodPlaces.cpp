/*
 * Filters the kitchen component registry by run-time cast, building a new vector of non-owning
 * pointers on each call and skipping other components.
 */
#include "kitchen/play/visitors/KitchenFoodPlaces.h"

#include "kitchen/play/common/BaseKitchenComponent.h"
#include "kitchen/play/place/FoodPlace.h"

namespace Dozered::Kitchen {

std::vector<FoodPlace*> AllFoodPlaces() {
    std::vector<FoodPlace*> places;
    for (auto* component : BaseKitchenComponent::Instances())
        if (auto* place = dynamic_cast<FoodPlace*>(component)) places.push_back(place);
    return places;
}

}  // namespace Dozered::Kitchen
