/*
 * Answers questions about an order's dishes and empties them; a missing dish list or food list is
 * handled as holding nothing.
 */
#include "kitchen/play/orders/OrderModel.h"

#include "kitchen/play/food/FoodsItem.h"

namespace Dozered::Kitchen::Visitor::Order {

std::string OrderItemModel::ToString() const {
    std::string text;
    if (Foods)
        for (const auto& food : *Foods) text += " " + food.ToString();
    return text;
}

bool OrderModel::IsEmpty() const {
    if (!OrderItems || OrderItems->empty()) return true;
    for (const auto& item : *OrderItems)
        if (item.IsEmpty()) return true;
    return false;
}

void OrderModel::Clear() {
    if (!OrderItems) return;
    // Each food list is emptied before the dishes are dropped, because copies of a dish share that
    // list and would otherwise keep their foods.
    for (auto& item : *OrderItems) item.Clear();
    OrderItems->clear();
}

bool OrderModel::OrderContains(const Place::FoodsItem& item) const {
    if (!OrderItems) return false;
    for (const auto& dish : *OrderItems)
        if (dish.Foods && item.Equals(*dish.Foods)) return true;
    return false;
}

std::string OrderModel::ToString() const {
    std::string text;
    if (OrderItems)
        for (const auto& item : *OrderItems) text += item.ToString() + "\n";
    return text;
}

}  // namespace Dozered::Kitchen::Visitor::Order
