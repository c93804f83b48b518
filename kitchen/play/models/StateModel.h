#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/bundles/Asset.h"
#include "kitchen/play/models/FoodModel.h"

namespace Dozered::Kitchen::Place {
class FoodsItem;
}

namespace Dozered::Kitchen::Models {

// One dozered transition: the foods lying together on a place (a set) and
// what they turn into when the place's timer ends.
class StateModel : public engine::Asset {
public:
    explicit StateModel(std::string name = "StateModel") : Asset(std::move(name)) {}

    std::vector<FoodModel> Before;
    std::vector<FoodModel> After;
    Models::TimerType TimerType = Models::TimerType::Regular;

    bool Equals(const Place::FoodsItem* item) const;
    bool Equals(const std::vector<FoodModel>* foods) const;
    // "{before} => {after}" with the first food of each.
    std::string ToString() const;
};

// One layer of a dish: its food, the foods that may no longer be added once
// the dish reached it, and the layers that may lie directly on it.
class DishLayer : public engine::Asset {
public:
    explicit DishLayer(std::string name = "DishLayer") : Asset(std::move(name)) {}

    FoodModel Food;
    std::vector<FoodModel> IgnoredFoods;
    std::vector<std::shared_ptr<DishLayer>> UpperLayers;

    std::string LayerName() const { return Food.IsEmpty() ? std::string("None") : Food.ToString(); }
};

// How one kind of dish is stacked, from its bottom layer up.
class DishBuildingModel : public engine::Asset {
public:
    explicit DishBuildingModel(std::string name = "DishBuildingModel") : Asset(std::move(name)) {}

    std::shared_ptr<DishLayer> FirstDishLayer;

    bool AbleToAdd(const std::vector<FoodModel>& foodsInDish, const FoodModel& foodToAdd) const;

private:
    static bool CheckLayerAndSubLayers(const FoodModel& foodToAdd, const DishLayer& layer, std::vector<FoodModel>& dish,
                                       bool& foodToAddFound);
};

}  // namespace Dozered::Kitchen::Models
