/*
 * Matches a set of foods against a transition's starting foods, and decides whether a food may be
 * added to a dish. AbleToAdd walks the tree of layers from the bottom, crossing each layer's food
 * out of a working copy of the dish. The answer is yes when the whole dish is crossed out and the
 * new food was seen directly above a layer on the way.
 */
#include "kitchen/play/models/StateModel.h"

#include <algorithm>

#include "kitchen/play/food/FoodsItem.h"
#include "kitchen/play/models/FoodModelUtils.h"

namespace Dozered::Kitchen::Models {

bool StateModel::Equals(const Place::FoodsItem* item) const {
    if (!item) return false;
    return FoodModelUtils::Equals(Before, item->FoodModels());
}

bool StateModel::Equals(const std::vector<FoodModel>* foods) const { return foods && FoodModelUtils::Equals(Before, *foods); }

std::string StateModel::ToString() const {
    const std::string before = Before.empty() ? std::string() : Before.front().ToString();
    const std::string after = After.empty() ? std::string() : After.front().ToString();
    return before + " => " + after;
}

bool DishBuildingModel::AbleToAdd(const std::vector<FoodModel>& foodsInDish, const FoodModel& foodToAdd) const {
    if (foodsInDish.empty() || FoodModelUtils::FoodsContains(foodsInDish, foodToAdd)) return false;
    if (!FirstDishLayer) return false;
    std::vector<FoodModel> dish = foodsInDish;
    bool foodToAddFound = false;
    return CheckLayerAndSubLayers(foodToAdd, *FirstDishLayer, dish, foodToAddFound);
}

// Foods removed on a failed branch stay removed for the next branches, and the
// found flag once set stays set: both are part of how dishes are judged.
bool DishBuildingModel::CheckLayerAndSubLayers(const FoodModel& foodToAdd, const DishLayer& layer,
                                               std::vector<FoodModel>& dish, bool& foodToAddFound) {
    const size_t before = dish.size();
    // Erasing comes before the ignored check, so a branch refused by IgnoredFoods has still used
    // up its food.
    if (!layer.Food.IsEmpty()) std::erase_if(dish, [&](const FoodModel& food) { return food.Equals(layer.Food); });
    const bool removed = dish.size() != before;
    if (FoodModelUtils::FoodsContains(layer.IgnoredFoods, foodToAdd)) return false;
    if (!removed) return false;
    if (!foodToAddFound)
        foodToAddFound = std::any_of(layer.UpperLayers.begin(), layer.UpperLayers.end(),
                                     [&](const auto& upper) { return upper && upper->Food.Equals(foodToAdd); });
    // With Bun, Patty, Cheese stacked and {Bun, Patty} in the dish, adding Cheese goes like this:
    // Bun is erased, then Patty is erased with Cheese found above it, and the empty dish gives
    // true.
    if (dish.empty()) return foodToAddFound;
    for (const auto& upper : layer.UpperLayers)
        if (upper && CheckLayerAndSubLayers(foodToAdd, *upper, dish, foodToAddFound)) return true;
    return false;
}

}  // namespace Dozered::Kitchen::Models
