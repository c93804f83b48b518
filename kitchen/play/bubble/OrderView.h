#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "config/codecs/BoosterType.h"
#include "engine/anim/UIParticleSystem.h"
#include "engine/async/Promise.h"
#include "engine/core/Handle.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "foundation/events/EventBus.h"
#include "kitchen/play/bubble/OrderHearts.h"
#include "kitchen/play/bubble/OrderItem.h"
#include "kitchen/play/common/BaseKitchenComponent.h"
#include "util/skeletal/SkeletalGraphicsWrapper.h"
#include "util/tween/TweenHelper.h"

namespace Dozered::Kitchen::Visitor::Order {

// The order bubble over a seat: a fixed row of dish slots and the patience bar
// with its hearts. The seat sets it up for an order, forwards served dishes,
// feeds the bar every tick and asks it to finish when the order is over.
class OrderView : public BaseKitchenComponent {
public:
    static constexpr float ItemAnimationDelay = 0.2f;

    engine::tween::Ease AppearAnim = engine::tween::Ease::OutBack;
    float AppearDuration = 0.75f;
    engine::Handle<engine::ui::CanvasGroup> RootCanvasGroup;
    float DisappearDuration = 0.3f;
    float DisappearScale = 1.5f;
    // The bubble body and its size in the Orlane mode; tips fly from it.
    engine::Handle<engine::RectTransform> BubbleRoot;
    engine::Vector2 CustomBubbleSize{0, 0};
    // The bubble's background image, and the picture it shows sliced in the Orlane mode.
    engine::Handle<engine::ui::Image> BubbleBack;
    std::shared_ptr<const engine::Sprite> CustomBubbleBack;
    engine::Handle<OrderSlider> Slider;
    // The wave played when CompleteAllOrders finishes an order, and its particles.
    engine::Handle<Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper> OrderWaveAnimation;
    engine::Handle<engine::anim::UIParticleSystem> OrderWaveParticles;
    std::shared_ptr<Common::SoundId> ShowSound = std::make_shared<Common::SoundId>("Bubble_Appear", "Common");

    void Init(KitchenStarterBase& starter) override;
    void PostInit(KitchenStarterBase&) override {}
    void Show() override;

    std::vector<OrderItemController*> Setup(const std::vector<OrderItemModel>& orderItems);
    std::vector<OrderItemController*> Setup(const OrderModel& order);
    // Told of every change of the held hearts' count (the bubble's controller passes it on).
    std::function<void(int)> OnHeartCountChanged;
    bool CompleteItem(OrderItemController* item, Place::IOrderItemCompleter* sender);
    engine::Promise<void> FinishOrder();
    bool IsFree() const;
    void InitHearts(int count);
    void PlayStartPositiveEffect();
    void HideContainer();
    void SliderProgress(float value) { UpdateSliderValue(value); }
    void UpdateSliderValue(float value);
    static bool IsBoosterActive(Common::Enum::BoosterType type);
    static bool IsCompleteAllOrderBoosterActive() { return IsBoosterActive(Common::Enum::BoosterType::CompleteAllOrders); }
    // Exactly one slot still holds food.
    bool OrderAboutToBeCompleted() const;
    const std::vector<OrderItemController*>& Items() const { return _items; }
    int InitialHeartsCount() const { return _initialHeartsCount; }

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<OrderView>(); }

protected:
    void OnDestroy() override;

private:
    engine::Promise<void> Hide(engine::Promise<void> done);
    // The wave on, stopped at its first frame, its particles stopped.
    void PrepareWave();
    // Plays the wave once with its particles while CompleteAllOrders is active.
    void TryRunBoosterAnimation();
    void TrySetupCustomBubble();

    std::vector<OrderItemController*> _items;
    Utils::TweenHelper::SequencePtr _sequence;
    FlyingItemsManager* _flyingItemsManager = nullptr;
    int _initialHeartsCount = 0;
    engine::Vector3 _restScale{1, 1, 1};
    bool _haveRestScale = false;
};

// The seat's door to its bubble: it shows an order, completes served dishes,
// feeds the patience bar and finishes the order, and tells the seat of the
// held hearts and of the dishes that failed.
class OrderController : public BaseKitchenComponent {
public:
    void Init(KitchenStarterBase&) override;
    // The bubble stays hidden until the first order.
    void PostInit(KitchenStarterBase&) override;
    // Shows the order; gives the opened slots, one per dish, in order.
    std::vector<OrderItemController*> Setup(const OrderModel& order);
    // Starts the slot's completion: fires OrderCompleteOrderItem and
    // KitchenStartCompleteOrderItem and tells the sender where the dish went.
    // False when the slot is not this bubble's or holds no food.
    bool CompleteItem(OrderItemController* item, Place::IOrderItemCompleter* sender);
    // Every slot still holding food fails (OnItemFailed), then the bubble
    // hides; resolves when it is hidden.
    engine::Promise<> FinishOrder();
    // Switches the bubble's content off once it has hidden.
    void HideContainer();
    // The patience bar, 1 full .. 0 empty; drops a heart at each threshold it passes.
    void SliderProgress(float value);
    // No slot holds food.
    bool IsFree() const;
    // All hearts back: reports the count through OnHeartCountChanged.
    void InitHearts(int count);
    // The sweet-dreams effect: every heart restored after its stagger.
    void PlayStartPositiveEffect();
    OrderView* View() const { return _orderView.Get(); }

    QF::Events::EventBus<OrderItemController*> OnItemFailed;
    QF::Events::EventBus<int> OnHeartCountChanged;

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<OrderController>(); }

private:
    engine::Handle<OrderView> _orderView;
};

}  // namespace Dozered::Kitchen::Visitor::Order
