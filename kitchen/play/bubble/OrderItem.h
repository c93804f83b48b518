#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/events/BoosterEvents.h"
#include "core/events/LevelEvents.h"
#include "engine/async/Promise.h"
#include "engine/core/Handle.h"
#include "foundation/events/EventManager.h"
#include "kitchen/play/common/BaseKitchenComponent.h"
#include "kitchen/play/food/FoodsItem.h"
#include "kitchen/play/models/FoodModel.h"
#include "kitchen/play/orders/OrderModel.h"
#include "kitchen/play/place/IPlace.h"
#include "util/sound/SoundId.h"
#include "util/tween/TweenHelper.h"

namespace Dozered::Kitchen::Visitor::Order {

class FlyingItemsManager;

// One dish slot of the bubble: the dish's food stand-ins, the check mark of a
// served dish and the coins it pays.
class OrderItemView : public BaseKitchenComponent {
public:
    static constexpr float CheckmarkTimeScale = 1.8f;
    static constexpr float CoinsAfter = 0.5f;
    static constexpr float ResetAfter = 1.5f;

    // Shown while a served dish is checked off.
    engine::Handle<engine::GameObject> CheckmarkAnimation;
    // Shown under CompleteAllOrders next to the check mark.
    engine::Handle<engine::GameObject> BoosterShockwave;
    // Where the food stand-ins go; the slot's own object when not set.
    engine::Handle<engine::GameObject> FoodsRoot;
    engine::Vector2 FoodSize{70, 22};
    // Pictured foods are taller than the stand-ins' strips (this share of
    // FoodSize's width) and overlap by the rest of PictureStep.
    static constexpr float PictureHeight = 0.55f;
    static constexpr float PictureStep = 0.45f;
    // Played when a dish is served; none by default.
    std::shared_ptr<Common::SoundId> BubbleTipSound = Common::SoundId::Empty();

    void Init(KitchenStarterBase& starter) override;
    void Show(const std::vector<Models::FoodModel>& foods);
    engine::Promise<void> ShowCompleteOrderAnimation(float animationDelay, int32_t dishRewardValue);
    void ResetAnimationSequences();
    void FinishOrder() { ResetAnimationSequences(); }
    bool IsCompleting() const { return _sequence && _sequence->IsActive(); }

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<OrderItemView>(); }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnPauseChanged(const Events::OnPauseChanged& e);
    void ClearFoods();

    Utils::TweenHelper::SequencePtr _sequence;
    FlyingItemsManager* _flyingItemsManager = nullptr;
    std::vector<engine::Handle<engine::GameObject>> _foodShapes;
    QF::Events::Action<Events::OnPauseChanged> _onPause;
    bool _subscribed = false;
};

// A dish slot as the seat and the visitors holder use it: its dish, whether it
// still holds it, and whether a served food matches it.
class OrderItemController : public BaseKitchenComponent {
public:
    OrderItemModel Model;
    engine::Promise<void> CurrentlyCompletingOrderItem = engine::Promise<void>::Resolved();

    void Init(KitchenStarterBase& starter) override;
    void PostInit(KitchenStarterBase&) override {}
    OrderItemController& Setup(const OrderItemModel& model);
    // The served food is there and not empty, the slot holds its dish, and the
    // two have the same foods.
    bool Equals(const Place::FoodsItem* other) const;
    bool CompleteOrderItem(Place::IOrderItemCompleter* sender, float animationDelay);
    engine::Promise<void> FinishOrder();
    // Told of this slot's failure at a finish (the bubble passes it on to its seat).
    std::function<void(OrderItemController*)> OnFailed;
    void FreeOrderItem() { _foods.reset(); }
    bool IsFree() const { return !_foods.has_value(); }
    const std::vector<Models::FoodModel>* Foods() const { return _foods ? &*_foods : nullptr; }
    OrderItemView* View();

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<OrderItemController>(); }

protected:
    void OnDestroy() override;

private:
    engine::Promise<void> CompleteOrder(float animationDelay);

    void OnBoosterActivated(const Events::BoosterActivated& e);

    std::optional<std::vector<Models::FoodModel>> _foods;
    engine::Handle<OrderItemView> _view;
    QF::Events::Action<Events::BoosterActivated> _onBooster;
    bool _subscribed = false;
};

}  // namespace Dozered::Kitchen::Visitor::Order
