#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// The kitchen's parts the payloads point at; they are only borrowed.
namespace engine {
class Transform;
}  // namespace engine

namespace Dozered::Kitchen {
class PlaceBase;
}  // namespace Dozered::Kitchen

namespace Dozered::Kitchen::Food {
class FoodModel;
}  // namespace Dozered::Kitchen::Food

namespace Dozered::Kitchen::Visitor {
class VisitorOrderController;
}  // namespace Dozered::Kitchen::Visitor

namespace Dozered::Kitchen::Visitor::Order {
class OrderItemController;
class OrderView;
}  // namespace Dozered::Kitchen::Visitor::Order

// Payloads of the kitchen: places, food, visitors, orders, coins and combo.
namespace Dozered::Events {

using FoodModelList = std::vector<Kitchen::Food::FoodModel*>;

struct CoinsDeliveryFinished {};

struct CoinDeliveryFinished {};

struct CoinsTargetSet {
    engine::Transform* CoinsTarget = nullptr;
};

struct ComboStepChanged {
    int32_t Step = 0;
    int32_t Money = 0;
    float Cooldown = 0;
    int32_t Score = 0;
    int32_t TotalMoney = 0;
    int32_t TotalScore = 0;
};

struct ComboStepView {
    int32_t Step = 0;
};

// The common part of the place payloads.
struct EventPlaceBase {
    Kitchen::PlaceBase* Place = nullptr;
};

// Declared for kitchen sound subscribers; nothing fires it.
struct KitchenFoodReady {};

struct KitchenProgressChanged {};

struct KitchenStartCompleteOrderItem {};

// Declared for kitchen subscribers; nothing fires it.
struct KitchenTipsReceived {};

struct KitchenUpgradeEffect {};

struct KitchenBurnFood {
    Kitchen::PlaceBase* PlaceBase = nullptr;
};

struct KitchenTrashFood {
    Kitchen::PlaceBase* PlaceBase = nullptr;
};

struct OrderCompleted {
    Kitchen::Visitor::VisitorOrderController* VisitorOrderController = nullptr;
};

struct OrderCompleteOrderItem {
    std::shared_ptr<const FoodModelList> Foods;
};

struct OrderFailedOrderItem {
    Kitchen::Visitor::Order::OrderItemController* Item = nullptr;
};

struct OrderHeartCountChanged {
    Kitchen::Visitor::Order::OrderView* OrderView = nullptr;
    int32_t ActiveHeartsCount = 0;
};

// Declared only; nothing fires it.
struct OrderShown {};

// Declared only; nothing fires it.
struct PlaceBasePlaceChangeState : EventPlaceBase {
    explicit PlaceBasePlaceChangeState(Kitchen::PlaceBase* place) : EventPlaceBase{place} {}
};

struct PlaceBasePlaceFreed : EventPlaceBase {
    PlaceBasePlaceFreed(Kitchen::PlaceBase* place, std::shared_ptr<const FoodModelList> foodModels)
        : EventPlaceBase{place}, FoodModels(std::move(foodModels)) {}

    std::shared_ptr<const FoodModelList> FoodModels;
};

struct PlaceBasePlaceReceivedFood : EventPlaceBase {
    PlaceBasePlaceReceivedFood(Kitchen::PlaceBase* place, std::shared_ptr<const FoodModelList> foods)
        : EventPlaceBase{place}, Foods(std::move(foods)) {}

    std::shared_ptr<const FoodModelList> Foods;
};

// The sweet-dreams booster chose the visitor it puts to sleep.
struct BoosterSweetDreamsVisitorSelected {
    Kitchen::Visitor::VisitorOrderController* VisitorOrderController = nullptr;
};

struct VisitorArrived {
    Kitchen::Visitor::VisitorOrderController* VisitorOrderController = nullptr;
};

struct VisitorSpawned {
    Kitchen::Visitor::VisitorOrderController* VisitorOrderController = nullptr;
};

struct VisitorAllItemsCompleted {
    int32_t ActiveHearts = 0;
};

struct VisitorItemCompleted {
    bool IsLastDish = false;
    int32_t HeartCount = 0;
};

struct VisitorLikeReceived {};

// One per visitor whose patience ran out.
struct VisitorTimerFinished {};

}  // namespace Dozered::Events
