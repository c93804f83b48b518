#pragma once

#include <string>
#include <vector>

#include "kitchen/play/models/FoodModel.h"

namespace Dozered::Kitchen::Models {

// Food lists compared by name.
class FoodModelUtils {
public:
    // Set equality: order and repetitions do not matter.
    static bool Equals(const std::vector<FoodModel>& left, const std::vector<FoodModel>& right);
    static bool FoodsContains(const std::vector<FoodModel>& foods, const FoodModel& food);
    // Free for no food; Ready when all are ready; else Burnt when one is burnt; else Raw.
    static PlaceFry::DozeredState FoodsDozeredState(const std::vector<FoodModel>* foods);
    static std::string ConvertToString(const std::vector<FoodModel>& foods);
};

}  // namespace Dozered::Kitchen::Models

namespace Dozered::Kitchen::Food {

class FoodUtils {
public:
    // Every raw food becomes its ready form; ready and burnt foods stay as they are.
    static std::vector<Models::FoodModel> ConvertRawFoodToReady(const std::vector<Models::FoodModel>& foods);
};

}  // namespace Dozered::Kitchen::Food
