#pragma once

#include <vector>

#include "engine/async/Promise.h"
#include "foundation/events/EventBus.h"
#include "kitchen/play/models/FoodModel.h"
#include "kitchen/play/orders/OrderModel.h"

namespace Dozered::Kitchen::Place {
class FoodsItem;
class IOrderItemCompleter;
}  // namespace Dozered::Kitchen::Place

namespace Dozered::Kitchen::Visitor {

// The moods a visitor figure shows; the animation names equal the member names.
enum class VisitorEmotionType { idle = 0, happy = 1, wait = 2, angry = 3 };

// A seat's parts, as the seat and the visitors holder use them. The program's
// seats have the drawn parts (OrderController, OrderItemController,
// VisitorController), which the scene assembler's seat hook gives them; a seat
// given none (a kitchen built without that hook, as the kitchen's rule tests
// build theirs) makes the headless parts of HeadlessSeatParts.h.

// One dish of a seated visitor's order bubble, as the seat and the visitors
// holder see it.
class IOrderItemSlot {
public:
    virtual ~IOrderItemSlot() = default;
    // The slot's dish; empty while the slot holds no order.
    virtual const Order::OrderItemModel& Item() const = 0;
    // The slot still holds its dish (neither served nor failed).
    virtual bool HoldsFood() const = 0;
    // The served food is there and not empty, the slot holds its dish, and the
    // two have the same foods.
    virtual bool Equals(const Place::FoodsItem& item) const = 0;
};

// A seat's order bubble: the dishes of the order, the patience bar with its
// hearts, and the finish of an order.
class IOrderBubble {
public:
    virtual ~IOrderBubble() = default;
    // Shows the order; gives the opened slots, one per dish, in order.
    virtual std::vector<IOrderItemSlot*> Setup(const Order::OrderModel& order) = 0;
    virtual void Hide() = 0;
    // Starts the slot's completion: fires OrderCompleteOrderItem and
    // KitchenStartCompleteOrderItem and tells the sender where the dish went.
    // False when the slot is not this bubble's or holds no food.
    virtual bool CompleteItem(IOrderItemSlot* slot, Place::IOrderItemCompleter* sender) = 0;
    // No slot holds food.
    virtual bool IsFree() const = 0;
    // Every slot still holding food fails (OnItemFailed), then the bubble hides;
    // resolves when it is hidden.
    virtual engine::Promise<> FinishOrder() = 0;
    // Switches the bubble's content off once it has hidden.
    virtual void HideContainer() = 0;
    // All hearts back: reports the count through OnHeartCountChanged.
    virtual void InitHearts(int count) = 0;
    // The patience bar, 1 full .. 0 empty; drops a heart at each threshold it passes.
    virtual void SliderProgress(float value) = 0;
    // The sweet-dreams effect: every heart restored.
    virtual void PlayStartPositiveEffect() = 0;

    QF::Events::EventBus<IOrderItemSlot*> OnItemFailed;
    QF::Events::EventBus<int> OnHeartCountChanged;
};

// A seat's visitor figure: its walk in and out and its mood.
class IVisitorFigure {
public:
    virtual ~IVisitorFigure() = default;
    virtual void SetLeft(bool left) = 0;
    // Brings a figure in; resolves when it stands at the seat.
    virtual engine::Promise<> SpawnVisitor(bool force) = 0;
    // The walk in under way (pending) or done; none before the first visitor.
    virtual engine::Promise<>* SpawnPromise() = 0;
    // Plays the mood's animation only when the mood changes.
    virtual void ShowEmotion(VisitorEmotionType emotion) = 0;
    virtual void ReturnBack() = 0;
    virtual void PauseWalkAnimation() = 0;
    virtual void ResumeWalkAnimation() = 0;
};

}  // namespace Dozered::Kitchen::Visitor
