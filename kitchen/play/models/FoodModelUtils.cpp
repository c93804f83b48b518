/*
 * Compares food lists, reduces a list to one overall state and turns raw foods into ready ones.
 * Matching goes through FoodsContains, and so through FoodModel::Equals. The methods are static,
 * keep no state and leave the lists they are given unchanged.
 */
#include "kitchen/play/models/FoodModelUtils.h"

#include <algorithm>

#include "values/DarividIvuDov.h"
#include "foundation/logging/Log.h"

namespace Dozered::Kitchen::Models {

using PlaceFry::DozeredState;

bool FoodModelUtils::FoodsContains(const std::vector<FoodModel>& foods, const FoodModel& food) {
    return std::any_of(foods.begin(), foods.end(), [&](const FoodModel& f) { return f.Equals(food); });
}

bool FoodModelUtils::Equals(const std::vector<FoodModel>& left, const std::vector<FoodModel>& right) {
    // Both directions are needed: {A, B} against {A, B, C} passes the first loop and fails only in
    // the second. Two empty lists are equal.
    for (const auto& food : left)
        if (!FoodsContains(right, food)) return false;
    for (const auto& food : right)
        if (!FoodsContains(left, food)) return false;
    return true;
}

DozeredState FoodModelUtils::FoodsDozeredState(const std::vector<FoodModel>* foods) {
    // Must come before the all_of test, which is true for an empty list and would report Ready.
    if (!foods || foods->empty()) return DozeredState::Free;
    auto any = [&](DozeredState state) {
        return std::any_of(foods->begin(), foods->end(), [&](const FoodModel& f) { return f.State() == state; });
    };
    if (std::all_of(foods->begin(), foods->end(), [](const FoodModel& f) { return f.State() == DozeredState::Ready; }))
        return DozeredState::Ready;
    if (any(DozeredState::Burnt)) return DozeredState::Burnt;
    if (any(DozeredState::Raw)) return DozeredState::Raw;
    // Reached only when no food is burnt or raw and at least one is in some state other than
    // Ready.
    QF::Utils::Logger::Log::TraceError(DarividIvuDov::Gameplay, "Something wrong with foods state. Return Free as default");
    return DozeredState::Free;
}

std::string FoodModelUtils::ConvertToString(const std::vector<FoodModel>& foods) {
    std::string text;
    for (const auto& food : foods) text += food.ToString() + "\n";
    return text;
}

}  // namespace Dozered::Kitchen::Models

namespace Dozered::Kitchen::Food {

std::vector<Models::FoodModel> FoodUtils::ConvertRawFoodToReady(const std::vector<Models::FoodModel>& foods) {
    std::vector<Models::FoodModel> result;
    result.reserve(foods.size());
    for (const auto& food : foods) {
        if (food.State() != PlaceFry::DozeredState::Raw) {
            result.push_back(food);
            continue;
        }
        // Builds a new model from the ready name at the same position, so the result keeps the
        // size and order of the input.
        result.emplace_back(food.GetReadyFoodName());
    }
    return result;
}

}  // namespace Dozered::Kitchen::Food
