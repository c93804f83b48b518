#pragma once

#include <vector>

namespace Dozered::Kitchen {
class FoodPlace;

// Every enabled food place of the kitchen scene, in the components' registry order.
std::vector<FoodPlace*> AllFoodPlaces();

}  // namespace Dozered::Kitchen
