#pragma once

#include <vector>

#include "engine/async/Promise.h"
#include "foundation/events/Delegate.h"
#include "kitchen/play/common/BaseKitchenComponent.h"
#include "kitchen/play/place/IPlace.h"
#include "kitchen/play/visitors/VisitorMovers.h"
#include "kitchen/play/visitors/VisitorOrderController.h"

namespace Dozered::Events {
struct BoosterActivated;
struct BoosterDeactivated;
}  // namespace Dozered::Events

namespace Dozered::Kitchen {
class FoodPlace;
}

namespace Dozered::Kitchen::Visitor {

// One open dish of one seated visitor; a default record means "none".
struct OrderStruct {
    OrderStruct() = default;
    OrderStruct(Order::OrderItemController* item, VisitorOrderController* seat)
        : OrderController(item), VisitorController(seat), IsValid(true) {}
    Order::OrderItemController* OrderController = nullptr;
    VisitorOrderController* VisitorController = nullptr;
    bool IsValid = false;
    bool operator==(const OrderStruct&) const = default;
};

// Stands in for a serving place when dishes are completed without food carried to them.
class FakeOrderCompleter final : public Place::IOrderItemCompleter {
public:
    void OnOrderComplete(engine::Transform*) override {}
};

// The seats of a kitchen: seats visitors when the spawner asks, serves food to
// the most impatient matching order, runs the boosters that act on visitors,
// and ends every order when the level ends. Every food place serves through it.
class VisitorsHolder : public BaseKitchenComponent, public Place::IOrderController {
public:
    static constexpr int MaxComeOutOffset = 100;

    ~VisitorsHolder() override;

    // Before the food places, which take the order controller at their Init.
    int RunOrder() const override { return -1; }
    void Init(KitchenStarterBase& starter) override;

    bool TryCompleteOrderItem(const Place::FoodsItem& item, Place::IOrderItemCompleter* sender) override;
    void SpawnVisitor(VisitorOrderController* seat, const Order::OrderModel& order, bool force, bool pauseTimer);
    // The first free seat, or none.
    VisitorOrderController* FreeOrder() const;
    std::vector<VisitorOrderController*> FreeSeats() const;
    // Seats that are taken and whose patience timer is live.
    int AvailableCustomersCount() const;
    std::vector<engine::Promise<>> VisitorsFinishPromise() const;
    engine::Promise<> IsAllVisitorsLeft() const;
    void CloseAllOrders();
    int GetReadyFoodOrdersCount(const std::vector<Models::FoodModel>& foods) const;
    bool CanAddNewFoodSet(const std::vector<Models::FoodModel>& foods) const;
    void Cheat_CompleteNextOrderItem();
    int CalculateComeOutLayerOffset() { return _layerOffsets.CalculateComeOutLayerOffset(); }
    // The sorting offsets of the figures leaving its seats, shared by their visitor controllers.
    ComeOutLayerOffsets& LayerOffsets() { return _layerOffsets; }

    bool CanServe(const Place::FoodsItem& item) const;
    static bool IsPartOfTheOrder(const OrderStruct& order, const std::vector<Models::FoodModel>& foods, bool needStrictEqual);
    static bool IsPartiallyEqual(const std::vector<Models::FoodModel>& foodsToAdd, const std::vector<Models::FoodModel>& foodsOnPlace);
    static bool AreSequenceEqualNotOrderly(const std::vector<Models::FoodModel>& first, const std::vector<Models::FoodModel>& second);
    static int CompareOrdersByTimer(const OrderStruct& a, const OrderStruct& b);

    const std::vector<VisitorOrderController*>& VisitorOrderControllers() const { return _seats; }
    const std::vector<OrderStruct>& Orders() const { return _orders; }

protected:
    void OnDestroy() override;

private:
    void SetupOrders(VisitorOrderController* seat, const std::vector<Order::OrderItemController*>& items, bool pauseTimer);
    bool CompleteOrderStruct(const OrderStruct& order, Place::IOrderItemCompleter* sender);
    void OnFailedOrderItem(VisitorOrderController* seat, Order::OrderItemController* item);
    void OnBoosterActivated(const Events::BoosterActivated& e);
    void OnBoosterDeactivated(const Events::BoosterDeactivated& e);
    void CompleteAllOrders();
    void SweetDreams();
    int GetOrderCost(const VisitorOrderController* seat) const;

    std::vector<VisitorOrderController*> _seats;
    std::vector<OrderStruct> _orders;
    VisitorOrderController* _lastFailedVisitor = nullptr;
    ComeOutLayerOffsets _layerOffsets;
    std::vector<QF::Events::Action<Order::OrderItemController*>> _onFailed;
    QF::Events::Action<Events::BoosterActivated> _onActivated;
    QF::Events::Action<Events::BoosterDeactivated> _onDeactivated;
    bool _subscribed = false;
};

}  // namespace Dozered::Kitchen::Visitor
