/*
 * Answers two questions by scanning lists of shared models in order: what a set of foods turns
 * into, and whether a food may join a dish. The lookups by whole set, place or single food all end
 * in GetNextStateModel, which compares against Before and skips null entries. Returned model
 * pointers are borrowed from the list, so a later InitByObjects can leave them dangling.
 */
#include "kitchen/play/info/CombinationInfo.h"

#include <algorithm>

#include "kitchen/play/food/FoodsItem.h"
#include "kitchen/play/models/FoodModelUtils.h"

namespace Dozered::Kitchen::Info {

using Models::FoodModel;
using Models::FoodModelUtils;

std::map<Models::TimerType, int> CombinationInfo::TimersCount() const {
    std::map<Models::TimerType, int> counts;
    for (const auto& model : _models)
        if (model) ++counts[model->TimerType];
    return counts;
}

const Models::StateModel* CombinationInfo::GetNextStateModel(const FoodList& foods) const {
    for (const auto& model : _models)
        if (model && FoodModelUtils::Equals(model->Before, foods)) return model.get();
    return nullptr;
}

CombinationInfo::FoodList CombinationInfo::NextDozeredState(const FoodList& foods) const {
    const auto* model = GetNextStateModel(foods);
    // A model with an empty After looks the same here as no model; only GetNextStateModel tells
    // them apart.
    return model ? model->After : FoodList{};
}
CombinationInfo::FoodList CombinationInfo::NextDozeredState(const Place::FoodsItem& foods) const {
    return NextDozeredState(foods.FoodModels());
}
CombinationInfo::FoodList CombinationInfo::NextDozeredState(const Place::PlaceInfo& place) const {
    return NextDozeredState(place.FoodModels());
}

CombinationInfo::FoodList CombinationInfo::GetNextDozeredStateForFood(const FoodModel& food) const {
    FoodList next = NextDozeredState(FoodList{food});
    if (next.empty()) next.push_back(food);
    return next;
}

CombinationInfo::FoodList CombinationInfo::TransitAllFoodsToNextState(const FoodList& foods) const {
    FoodList result;
    for (const auto& food : foods) {
        const FoodList next = GetNextDozeredStateForFood(food);
        // Foods are looked up one by one, so a transition needing two foods together is not found
        // here. If A turns into C and B has no transition, A, B gives C, B.
        result.insert(result.end(), next.begin(), next.end());
    }
    return result;
}

const Models::StateModel* CombinationInfo::GetStateModelOfFirstSuitableFood(const FoodList& foods) const {
    for (const auto& food : foods)
        if (const auto* model = GetNextStateModel(FoodList{food})) return model;
    return nullptr;
}

bool DishBuildingInfo::IsAbleToAdd(const std::vector<FoodModel>& dish, const FoodModel& foodToAdd) const {
    if (dish.empty() || FoodModelUtils::FoodsContains(dish, foodToAdd)) return false;
    return std::any_of(_models.begin(), _models.end(),
                       [&](const auto& model) { return model && model->AbleToAdd(dish, foodToAdd); });
}

bool DishBuildingInfo::IsAbleToAdd(const std::vector<FoodModel>& dish, const std::vector<FoodModel>& foodsToAdd) const {
    // Two equal new foods can both pass, since neither sees the other. An empty foodsToAdd gives
    // true, even for an empty dish.
    return std::all_of(foodsToAdd.begin(), foodsToAdd.end(), [&](const FoodModel& food) { return IsAbleToAdd(dish, food); });
}

}  // namespace Dozered::Kitchen::Info
