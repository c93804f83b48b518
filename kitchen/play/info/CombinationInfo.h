#pragma once

#include <map>
#include <memory>
#include <vector>

#include "kitchen/play/models/StateModel.h"

namespace Dozered::Kitchen::Place {
class FoodsItem;
struct PlaceInfo;
}  // namespace Dozered::Kitchen::Place

namespace Dozered::Kitchen::Info {

// Every dozered transition of the restaurant. The transition of a food set is
// the first model whose foods equal it as a set.
class CombinationInfo {
public:
    using FoodList = std::vector<Models::FoodModel>;

    void InitByObjects(std::vector<std::shared_ptr<Models::StateModel>> list) { _models = std::move(list); }

    // Transitions per timer kind; kinds that never occur have no entry.
    std::map<Models::TimerType, int> TimersCount() const;
    const Models::StateModel* GetNextStateModel(const FoodList& foods) const;
    // What the foods turn into; empty when they have no transition.
    FoodList NextDozeredState(const FoodList& foods) const;
    FoodList NextDozeredState(const Place::FoodsItem& foods) const;
    FoodList NextDozeredState(const Place::PlaceInfo& place) const;
    bool NextStateExists(const FoodList& foods) const { return !NextDozeredState(foods).empty(); }
    bool NextStateExists(const Place::FoodsItem& foods) const { return !NextDozeredState(foods).empty(); }
    bool NextStateExists(const Place::PlaceInfo& place) const { return !NextDozeredState(place).empty(); }
    // The single food's next foods; the food itself when it has none.
    FoodList GetNextDozeredStateForFood(const Models::FoodModel& food) const;
    FoodList TransitAllFoodsToNextState(const FoodList& foods) const;
    const Models::StateModel* GetStateModelOfFirstSuitableFood(const FoodList& foods) const;

private:
    std::vector<std::shared_ptr<Models::StateModel>> _models;
};

// Whether one more food may go onto the foods of a dish.
class IDishBuildingInfo {
public:
    virtual ~IDishBuildingInfo() = default;
    virtual bool IsAbleToAdd(const std::vector<Models::FoodModel>& dish, const Models::FoodModel& foodToAdd) const = 0;
    virtual bool IsAbleToAdd(const std::vector<Models::FoodModel>& dish,
                             const std::vector<Models::FoodModel>& foodsToAdd) const = 0;
};

class DishBuildingInfo : public IDishBuildingInfo {
public:
    void InitByObjects(std::vector<std::shared_ptr<Models::DishBuildingModel>> list) { _models = std::move(list); }

    bool IsAbleToAdd(const std::vector<Models::FoodModel>& dish, const Models::FoodModel& foodToAdd) const override;
    // Each food alone against the unchanged dish.
    bool IsAbleToAdd(const std::vector<Models::FoodModel>& dish,
                     const std::vector<Models::FoodModel>& foodsToAdd) const override;

private:
    std::vector<std::shared_ptr<Models::DishBuildingModel>> _models;
};

}  // namespace Dozered::Kitchen::Info
