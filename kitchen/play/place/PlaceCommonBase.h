#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "kitchen/play/food/FoodsItem.h"
#include "kitchen/play/pool/FoodPools.h"

namespace Dozered::Kitchen::Info {
class IDishBuildingInfo;
}

namespace Dozered::Kitchen::Place {

// What every place is: the food objects it holds under its "FoodControllers"
// holder, how food arrives and leaves, and when more may be combined onto it.
class PlaceCommonBase : public Pools::FoodPoolGetterBase {
public:
    using FoodController = Food::FoodController;
    using FoodModel = Models::FoodModel;

    // The foods are drawn; also switches the food holder on or off.
    bool ShowView = true;

    void Init(KitchenStarterBase& starter) override;
    void PostInit(KitchenStarterBase&) override {}

    virtual const FoodsItem& Info() const { return _info; }
    const std::vector<FoodController*>& Foods() const { return _info.Foods; }
    Place::PlaceInfo PlaceInfo() const { return Place::PlaceInfo{&_info}; }
    virtual bool IsEmpty() const { return _info.IsEmpty(); }
    bool IsDish() const { return _info.IsValidDish(); }
    engine::GameObject* PlaceForFoods() const { return _placeForFoods.Get(); }
    // Grows by one each time a food is added or the place is freed: whether anything came or went between two looks.
    uint64_t ContentChanges() const { return _contentChanges; }

    void ReceiveFood(const FoodModel& food, bool isFlyingFood);
    virtual void ReceiveFoods(const std::vector<FoodModel>& foods, bool isFlyingFood);
    void AddFood(FoodController* food, bool fireEvent);
    void AddFoods(const std::vector<FoodController*>& foods);
    // Runs every step also for an empty place, with an empty model list.
    virtual void FreePlace(bool callEvent);

    virtual bool CanCombine(const std::vector<FoodModel>& foods) const;
    bool CanCombine(const FoodModel& food) const;
    // The add-on test of the current level's kitchen.
    static bool IsAddonFood(const FoodModel& food);

protected:
    virtual void OnFoodAdd(const std::vector<FoodModel>& foods) = 0;
    virtual void OnFreePlace(const std::vector<FoodModel>& foodModels) = 0;
    virtual void OnReturnToPool(const std::vector<FoodController*>& foods) = 0;
    virtual void Show(const std::vector<FoodController*>& foods) = 0;

    bool IsPartOfAnyOrder(const std::vector<FoodModel>& foodsToAdd) const;

    FoodsItem _info;
    const Info::IDishBuildingInfo* _dishBuildingInfo = nullptr;

private:
    engine::Handle<engine::GameObject> _placeForFoods;
    uint64_t _contentChanges = 0;
};

}  // namespace Dozered::Kitchen::Place
