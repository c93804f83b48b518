#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/util/TimeDelta.h"
#include "kitchen/play/models/FoodModel.h"

namespace Dozered::Kitchen::Place {
class FoodsItem;
}

namespace Dozered::Kitchen::Visitor::Order {

// One dish of an order: its foods in the alias's ingredient order. Copies share
// the list, so clearing one clears them all.
class OrderItemModel {
public:
    using FoodList = std::vector<Models::FoodModel>;

    OrderItemModel() = default;
    // Keeps the given list (not copied).
    explicit OrderItemModel(std::shared_ptr<FoodList> foods) : Foods(std::move(foods)) {}
    explicit OrderItemModel(FoodList foods) : Foods(std::make_shared<FoodList>(std::move(foods))) {}
    explicit OrderItemModel(const Models::FoodModel& food) : Foods(std::make_shared<FoodList>(FoodList{food})) {}

    std::shared_ptr<FoodList> Foods;

    bool IsEmpty() const { return !Foods || Foods->empty(); }
    void Clear() {
        if (Foods) Foods->clear();
    }
    // " name" for every food, joined.
    std::string ToString() const;
};

// A visitor's order: its dishes, the patience it comes with, and whether it was
// made on request with the special mark. Copies share the dish list, so the
// spawner can append to a queued order through a copy.
class OrderModel {
public:
    using TimeDelta = QF::Utils::TimeDelta;
    using ItemList = std::vector<OrderItemModel>;

    OrderModel() = default;
    OrderModel(TimeDelta waitTime, const std::vector<OrderItemModel>& items, bool isSpecial)
        : OrderItems(std::make_shared<ItemList>(items)), WaitTime(waitTime), IsSpecial(isSpecial) {}

    std::shared_ptr<ItemList> OrderItems;
    TimeDelta WaitTime;
    bool IsSpecial = false;

    // No dish list, no dishes, or some dish without foods: such an order is not seated.
    bool IsEmpty() const;
    void Clear();
    // Some dish has the same foods as the item.
    bool OrderContains(const Place::FoodsItem& item) const;
    // Every dish's text followed by a line break.
    std::string ToString() const;
};

}  // namespace Dozered::Kitchen::Visitor::Order
