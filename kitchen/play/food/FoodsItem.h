#pragma once

#include <string>
#include <vector>

#include "config/model/KitchenConfig.h"
#include "values/LevelId.h"
#include "kitchen/play/models/FoodModel.h"

namespace Dozered::Kitchen::Food {
class FoodController;
}

namespace Dozered::Kitchen::Place {

// The food objects of a place, a dish or an order, in the order they arrived.
class FoodsItem {
public:
    std::vector<Food::FoodController*> Foods;

    bool IsEmpty() const { return Foods.empty(); }
    // The models of the foods that have one, in order.
    std::vector<Models::FoodModel> FoodModels() const;
    bool IsDish() const { return Foods.size() > 1; }
    // Some dish alias of the current level has as many ingredients as there are
    // foods and the same set of names.
    bool IsValidDish() const;
    bool IsValidDish(const std::vector<Core::Config::AliasInfo>* aliases) const;
    bool Equals(const FoodsItem* other) const;
    bool Equals(const std::vector<Models::FoodModel>& foods) const;
    void Clear() { Foods.clear(); }
    // The kitchen level's current level, or the empty id.
    static Common::LevelId CurrentLevelId();
    std::string ToString() const;
};

// A place's food, as the food-state tests see it.
struct PlaceInfo {
    const Place::FoodsItem* FoodsItem = nullptr;

    bool IsEmpty() const { return !FoodsItem || FoodsItem->IsEmpty(); }
    std::vector<Models::FoodModel> FoodModels() const {
        return FoodsItem ? FoodsItem->FoodModels() : std::vector<Models::FoodModel>{};
    }
    bool ContainsBurnt() const;
    bool ContainsRaw() const;
    bool ContainsFood(const Models::FoodModel& food) const;
    // None of the foods is on the place yet.
    bool AbleToCombine(const std::vector<Models::FoodModel>& foods) const;
    bool AbleToCombine(const Models::FoodModel& food) const { return !ContainsFood(food); }
};

}  // namespace Dozered::Kitchen::Place
