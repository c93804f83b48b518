#pragma once

#include <memory>
#include <vector>

#include "kitchen/play/KitchenEvents.h"
#include "kitchen/play/food/FoodsItem.h"
#include "kitchen/play/models/FoodModel.h"

namespace engine {
class Transform;
}

namespace Dozered::Kitchen::Food {

// The food model as the kitchen's event payloads carry it.
class FoodModel : public Models::FoodModel {
public:
    FoodModel() = default;
    explicit FoodModel(const Models::FoodModel& model) : Models::FoodModel(model) {}
};

}  // namespace Dozered::Kitchen::Food

namespace Dozered::Kitchen::Place {

// What every place is to the rules that look at it.
class IPlace {
public:
    virtual ~IPlace() = default;
    virtual const FoodsItem& Info() const = 0;
    virtual std::vector<Models::FoodModel> FoodModels() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual bool AbleToThrowToTrash() const = 0;
    virtual bool ContainsBurnt() const = 0;
    virtual void FreePlace(bool callEvent) = 0;
    virtual void ReceiveFoods(const std::vector<Models::FoodModel>& foods, bool isFlyingFood) = 0;
    virtual bool CanCombine(const std::vector<Models::FoodModel>& foods) const = 0;
    virtual void ThrowToTrash() = 0;
};

// Whoever served an order item; the order side tells it where the item was.
class IOrderItemCompleter {
public:
    virtual ~IOrderItemCompleter() = default;
    virtual void OnOrderComplete(engine::Transform* orderTransform) = 0;
};

// Where a food place serves its food: true when the food completed an open order item.
class IOrderController {
public:
    virtual ~IOrderController() = default;
    virtual bool TryCompleteOrderItem(const FoodsItem& item, IOrderItemCompleter* sender) = 0;
};

// The payload list of food models: copies that live as long as the list.
std::shared_ptr<const Events::FoodModelList> MakeFoodModelList(const std::vector<Models::FoodModel>& models);

}  // namespace Dozered::Kitchen::Place
