#pragma once

#include <memory>
#include <vector>

#include "engine/async/Promise.h"
#include "engine/core/Handle.h"
#include "foundation/events/Delegate.h"
#include "foundation/util/TimeDelta.h"
#include "kitchen/play/bubble/OrderView.h"
#include "kitchen/play/common/BaseKitchenComponent.h"
#include "kitchen/play/orders/OrderModel.h"
#include "kitchen/play/timer/CallbackTimer.h"
#include "kitchen/play/visitors/VisitorController.h"

namespace Dozered::Events {
struct BoosterSweetDreamsVisitorSelected;
}

namespace Dozered::Kitchen::Visitor {

// One seat: brings a visitor in, shows the order, runs the patience timer,
// follows the hearts, completes served dishes and sends the visitor away when
// the order is served, when patience runs out, or when the level ends.
class VisitorOrderController : public BaseKitchenComponent {
public:
    using TimeDelta = QF::Utils::TimeDelta;

    ~VisitorOrderController() override;

    // The bubble and the figure of the seat, which the kitchen scene builds
    // beside it; a seat without them seats nobody.
    void SetParts(Order::OrderController* bubble, VisitorController* figure);
    Order::OrderController* Bubble() const { return _bubble.Get(); }
    VisitorController* Figure() const { return _figure.Get(); }

    void Init(KitchenStarterBase& starter) override;
    void InitialSetup(bool left);

    // Seats a visitor; resolves with the opened order items once it arrived.
    engine::Promise<std::vector<Order::OrderItemController*>> SpawnVisitor(const Order::OrderModel& order, bool force);
    bool CompleteItem(Order::OrderItemController* item, Place::IOrderItemCompleter* sender);
    // Ends the order at level end: unserved dishes fail, the visitor leaves.
    void CloseOrder();
    void RefreshTimerMultipliers();
    void PauseWalkAnimation();
    void ResumeWalkAnimation();
    // Full patience, held.
    void PauseTimer();
    void PlayTimer();
    void BoostInLevelActive(bool active) { active ? PauseTimer() : PlayTimer(); }
    // The bubble's finish: unserved dishes fail, the bubble hides; resolves once
    // it is hidden (at once for a seat without a bubble).
    engine::Promise<> FinishOrder();
    // Restarts the patience of an open order (the level-limit fix).
    void FixLoseByLimit();

    int InitialNumberOfHeart() const;
    static float OrlaneModeTimeScale();
    static float TimeScaleFromDifficulty();
    float SpeedMultiplier() const { return OrlaneModeTimeScale() * TimeScaleFromDifficulty(); }
    static float ServeWaitRestore();

    bool IsFreeOrder() const { return !_bubble || _bubble->IsFree(); }
    bool IsFree() const { return IsFreeOrder() && _finishedOrder.IsResolved(); }
    bool IsSpecial() const { return _order.IsSpecial; }
    const Order::OrderModel& CurrentOrder() const { return _order; }
    int RemainingHearts() const { return _remainingHearts; }
    // The patience timer; none before the first order.
    PlaceFry::CallbackTimer* Timer() const { return _timer.get(); }
    bool HasLiveTimer() const { return _timer && _timer->IsActive(); }
    engine::Promise<> FinishedOrder() const { return _finishedOrder; }
    VisitorEmotionType Emotion() const { return _emotion; }

protected:
    void OnDestroy() override;

private:
    std::vector<Order::OrderItemController*> SetupOrder(const Order::OrderModel& order);
    void StartTimer(float duration, bool withTimeOutEvent);
    void OnOrderTimerProgress();
    void OnOrderFinished();
    void ShowEmotion(VisitorEmotionType emotion);
    void OnSweetDreams(const Events::BoosterSweetDreamsVisitorSelected& e);

    engine::Handle<Order::OrderController> _bubble;
    engine::Handle<VisitorController> _figure;
    Order::OrderModel _order;
    engine::Promise<std::vector<Order::OrderItemController*>> _spawningVisitor;
    TimeDelta _waitDuration;
    int _remainingHearts = 0;
    std::unique_ptr<PlaceFry::CallbackTimer> _timer;
    engine::Promise<> _finishedOrder = engine::Promise<>::Resolved();
    VisitorEmotionType _emotion = VisitorEmotionType::idle;
    QF::Events::Action<int> _onHearts;
    QF::Events::Action<Events::BoosterSweetDreamsVisitorSelected> _onSweetDreams;
    bool _subscribed = false;
};

}  // namespace Dozered::Kitchen::Visitor
