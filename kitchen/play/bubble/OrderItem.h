#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/events/BoosterEvents.h"
#include "core/events/LevelEvents.h"
#include "engine/anim/UIParticleSystem.h"
#include "engine/async/Promise.h"
#include "engine/core/Handle.h"
#include "foundation/events/EventManager.h"
#include "kitchen/play/common/BaseKitchenComponent.h"
#include "kitchen/play/food/FoodsItem.h"
#include "kitchen/play/models/FoodModel.h"
#include "kitchen/play/orders/OrderModel.h"
#include "kitchen/play/place/IPlace.h"
#include "kitchen/play/pool/FoodPools.h"
#include "util/skeletal/SkeletalGraphicsWrapper.h"
#include "util/sound/SoundId.h"
#include "util/tween/TweenHelper.h"

namespace Dozered::Kitchen::Visitor::Order {

class FlyingItemsManager;

// One dish slot of the bubble: the dish's pooled food objects in their order
// look, the check mark of a served dish and the coins it pays.
class OrderItemView : public BaseKitchenComponent {
public:
    static constexpr float CheckmarkTimeScale = 1.8f;
    static constexpr float CoinsAfter = 0.5f;
    static constexpr float ResetAfter = 1.5f;
    // The foods' sprites are drawn at this many of the bubble's pixels to a world unit of theirs.
    static constexpr float PixelsPerUnit = 100;
    // Sorting order of the foods in the bubble: above the seat's canvas.
    static constexpr int FoodsSortingOrder = 2;

    // Played once, at CheckmarkTimeScale, while a served dish is checked off; off at rest.
    engine::Handle<Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper> CheckmarkAnimation;
    // The check mark's pictures: the usual one, and the one while KingsFeast is active.
    std::string DefaultSkin = "Order_Check";
    std::string KingsFeastSkin = "Order_Check_KingsFeast";
    std::string AnimationName = "check";
    // The shock wave played with the check mark under CompleteAllOrders, its
    // animation, and its particles.
    engine::Handle<Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper> BoosterShockwave;
    std::string BoosterShockwaveAnimationName = "shockwave";
    engine::Handle<engine::anim::UIParticleSystem> BoosterShockwaveParticles;
    // Where the food objects go; a child "Foods" of the slot, made at first use, when not set.
    engine::Handle<engine::GameObject> FoodsRoot;
    // The bubble's pixels the order's width (FoodController::MaxWidthOrder) takes.
    float FoodsWidth = 60;
    // Where the foods' bottom sits in the slot.
    engine::Vector2 FoodsAt{0, -10};
    // Played when a dish is served; none by default.
    std::shared_ptr<Common::SoundId> BubbleTipSound = Common::SoundId::Empty();

    engine::GameObject* Foods();
    // The check mark's skin now: KingsFeastSkin while KingsFeast is active.
    const std::string& CheckmarkSkin() const;
    void Init(KitchenStarterBase& starter) override;
    void Show(const std::vector<Kitchen::Food::FoodController*>& foods);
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
    // The check mark on; and for a dish CompleteAllOrders served, the shock wave
    // played once from its start, with its particles.
    void RunAnimations(bool boosted);
    void TryPlayBoosterAnimation();
    // The check mark and the shock wave off (the wave rewound and paused), the particles stopped.
    void ResetEffects();

    Utils::TweenHelper::SequencePtr _sequence;
    FlyingItemsManager* _flyingItemsManager = nullptr;
    QF::Events::Action<Events::OnPauseChanged> _onPause;
    bool _subscribed = false;
};

// A dish slot as the seat and the visitors holder use it: its dish, shown by
// food objects from the kitchen's pools, whether it still holds it, and
// whether a served food matches it.
class OrderItemController : public Pools::FoodPoolGetterBase {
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
    // Returns the food objects to their pools.
    void FreeOrderItem();
    bool IsFree() const { return !_foods.has_value(); }
    const std::vector<Models::FoodModel>* Foods() const { return _foods ? &*_foods : nullptr; }
    OrderItemView* View();
    // The food objects that show the dish; empty when the slot is free.
    const Place::FoodsItem& FoodsItem() const { return _foodsItem; }

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<OrderItemController>(); }

protected:
    void OnDestroy() override;

private:
    engine::Promise<void> CompleteOrder(float animationDelay);

    void OnBoosterActivated(const Events::BoosterActivated& e);

    void ReturnFoods();

    std::optional<std::vector<Models::FoodModel>> _foods;
    Place::FoodsItem _foodsItem;
    engine::Handle<OrderItemView> _view;
    QF::Events::Action<Events::BoosterActivated> _onBooster;
    bool _subscribed = false;
};

}  // namespace Dozered::Kitchen::Visitor::Order
