/*
 * Drives a seat from arrival to departure. SpawnVisitor starts the walk in, and on arrival
 * SetupOrder opens the bubble and starts the patience timer, whose ticks set the slider and the
 * mood. A last served dish, a timeout and CloseOrder all end in OnOrderFinished, which closes the
 * bubble, sends the figure out and resolves _finishedOrder. That promise and the bubble together
 * decide whether the seat is free. Async callbacks hold a handle to the seat and do nothing once
 * it is destroyed.
 */
#include "kitchen/play/visitors/VisitorOrderController.h"

#include <algorithm>

#include "config/codecs/BoosterType.h"
#include "core/events/BoosterEvents.h"
#include "kitchen/play/KitchenEvents.h"
#include "core/state/GameState.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "values/DarividIvuDov.h"
#include "progress/common/GameStateAccess.h"
#include "progress/controller/LevelController.h"
#include "kitchen/level/manager/LevelManagers.h"

namespace Dozered::Kitchen::Visitor {

using Common::Enum::BoosterType;
using Core::State::GameState;
using QF::Events::EventManager;
using QF::Utils::Logger::Log;

namespace {

bool OrlaneActive() {
    auto* state = GameState::Instance();
    return state && state->Require<Core::Controller::LevelController>().IsBoosterActive(BoosterType::OrlaneLevel);
}

void LogPromiseError(std::exception_ptr error) { Log::TracePromiseException(std::move(error)); }

}  // namespace

VisitorOrderController::~VisitorOrderController() = default;

void VisitorOrderController::SetParts(Order::OrderController* bubble, VisitorController* figure) {
    _bubble = bubble ? bubble->HandleAs<Order::OrderController>() : engine::Handle<Order::OrderController>();
    _figure = figure ? figure->HandleAs<VisitorController>() : engine::Handle<VisitorController>();
}

int VisitorOrderController::InitialNumberOfHeart() const { return OrlaneActive() ? 5 : 3; }

// Falls back to 1, which leaves the product in SpeedMultiplier unchanged when the booster is off
// or has no parameters.
float VisitorOrderController::OrlaneModeTimeScale() {
    if (!OrlaneActive()) return 1;
    const auto params = Progress::BoosterParams();
    return params && params->OrlaneLevel ? params->OrlaneLevel->TimeSpeedMultiplier : 1;
}

float VisitorOrderController::TimeScaleFromDifficulty() {
    auto manager = GameState::TryGetManager<Manager::KitchenLevelManager>(false);
    return manager ? manager->VisitorWaitTimeModifier() : 1;
}

// The share of the full wait given back for a served dish; 0 without balance data, so serving
// restores nothing.
float VisitorOrderController::ServeWaitRestore() {
    const auto balance = Progress::Balance();
    return balance ? balance->ServeWaitRestore : 0;
}

void VisitorOrderController::Init(KitchenStarterBase&) {
    // Resolved from the start, so a seat that has had no visitor counts as free.
    _finishedOrder = engine::Promise<>::Resolved();
    auto* bubble = _bubble.Get();
    if (!bubble || !_figure) {
        Log::TraceError(DarividIvuDov::Visitor, Object(), "The seat has no order bubble or visitor figure");
        return;
    }
    // Guards against a second subscription if Init runs again. The actions are kept as members
    // because OnDestroy needs them to unsubscribe.
    if (!_subscribed) {
        _subscribed = true;
        _onHearts = QF::Events::Action<int>([this](int hearts) { _remainingHearts = hearts; });
        bubble->OnHeartCountChanged.Subscribe(this, _onHearts);
        _onSweetDreams = QF::Events::Action<Events::BoosterSweetDreamsVisitorSelected>(
            [this](const Events::BoosterSweetDreamsVisitorSelected& e) { OnSweetDreams(e); });
        EventManager::Subscribe<Events::BoosterSweetDreamsVisitorSelected>(this, _onSweetDreams);
    }
    const int hearts = InitialNumberOfHeart();
    bubble->InitHearts(hearts);
    // Set directly as well, so the count is right even if InitHearts reports no change.
    _remainingHearts = hearts;
    bubble->Hide();
}

void VisitorOrderController::OnDestroy() {
    if (_subscribed) {
        EventManager::Unsubscribe<Events::BoosterSweetDreamsVisitorSelected>(_onSweetDreams);
        if (auto* bubble = _bubble.Get()) bubble->OnHeartCountChanged.Unsubscribe(_onHearts);
        _subscribed = false;
    }
    _timer.reset();
    BaseKitchenComponent::OnDestroy();
}

void VisitorOrderController::InitialSetup(bool left) {
    if (_figure) _figure->SetLeft(left);
}

engine::Promise<std::vector<Order::OrderItemController*>> VisitorOrderController::SpawnVisitor(const Order::OrderModel& order, bool force) {
    _spawningVisitor = engine::Promise<std::vector<Order::OrderItemController*>>();
    auto* figure = _figure.Get();
    if (!figure || !_bubble) {
        Log::TraceError(DarividIvuDov::Visitor, Object(), "No visitor can take a seat without its order bubble and figure");
        return _spawningVisitor;
    }
    // Pending from here on, so IsFree is false during the walk in, when the bubble has no order
    // yet.
    _finishedOrder = engine::Promise<>();
    auto spawning = _spawningVisitor;
    auto alive = HandleAs<VisitorOrderController>();
    // The order is captured by value because the walk can outlast the caller's reference. The
    // callback resolves its own promise, not the member, which a later spawn replaces.
    figure->SpawnVisitor(force)
        .Then([alive, order, spawning]() mutable {
            auto* self = alive.Get();
            if (!self || !spawning.IsPending()) return;
            auto items = self->SetupOrder(order);
            spawning.Resolve(items);
            self->ShowEmotion(VisitorEmotionType::idle);
        })
        .Catch(LogPromiseError);
    return _spawningVisitor;
}

std::vector<Order::OrderItemController*> VisitorOrderController::SetupOrder(const Order::OrderModel& order) {
    _order = order;
    auto* bubble = _bubble.Get();
    if (!bubble) return {};
    // An empty order gets no timer and no items; the bubble just stays hidden.
    if (order.IsEmpty()) {
        bubble->Hide();
        return {};
    }
    _waitDuration = order.WaitTime;
    StartTimer(_waitDuration.Sec(), true);
    // The timer is new for this order and has to be given the multiplier. A booster factor of 0.5
    // with a difficulty factor of 1 gives 0.5.
    _timer->SetDeltaTimeMultiplier(SpeedMultiplier());
    return bubble->Setup(order);
}

// withTimeOutEvent decides just whether VisitorTimerFinished is fired; the order ends in either
// case.
void VisitorOrderController::StartTimer(float duration, bool withTimeOutEvent) {
    if (_timer) _timer->RemoveTimer();
    auto alive = HandleAs<VisitorOrderController>();
    auto onEnd = [alive, withTimeOutEvent] {
        auto* self = alive.Get();
        if (!self) return;
        if (withTimeOutEvent) EventManager::Fire(Events::VisitorTimerFinished{});
        self->OnOrderFinished();
    };
    auto onTick = [alive] {
        if (auto* self = alive.Get()) self->OnOrderTimerProgress();
    };
    // A wait of 0 would never tick; it ends on the first step instead.
    _timer = std::make_unique<PlaceFry::CallbackTimer>(Object(), std::max(duration, 0.0001f), onEnd, onTick);
}

void VisitorOrderController::OnOrderTimerProgress() {
    if (!HasLiveTimer()) return;
    // The elapsed share of the wait. With a wait of 20 seconds the visitor is idle until 10, waits
    // until 15 and is angry after that. A dish that gives time back can also bring the milder mood
    // back.
    const float f = _timer->TimerState().NormalizedTime();
    if (auto* bubble = _bubble.Get()) bubble->SliderProgress(1 - f);
    if (f < 0.5f)
        ShowEmotion(VisitorEmotionType::idle);
    else if (f < 0.75f)
        ShowEmotion(VisitorEmotionType::wait);
    else if (f < 1)
        ShowEmotion(VisitorEmotionType::angry);
}

// The mood is recorded even when there is no figure to show it.
void VisitorOrderController::ShowEmotion(VisitorEmotionType emotion) {
    _emotion = emotion;
    if (_figure) _figure->ShowEmotion(emotion);
}

bool VisitorOrderController::CompleteItem(Order::OrderItemController* item, Place::IOrderItemCompleter* sender) {
    if (!_bubble || !_bubble->CompleteItem(item, sender)) return false;
    // The hearts of this visitor: a bubble that finishes at once restarts them for the next one.
    const int hearts = _remainingHearts;
    // Asked after the bubble has accepted the dish, so it is true when that dish was the last open
    // one.
    const bool last = IsFreeOrder();
    if (last) {
        for (int i = 0; i < _remainingHearts; ++i) EventManager::Fire(Events::VisitorLikeReceived{});
        ShowEmotion(VisitorEmotionType::happy);
        EventManager::Fire(Events::VisitorAllItemsCompleted{_remainingHearts});
        OnOrderFinished();
    } else if (_timer) {
        const auto state = _timer->TimerState();
        const float d = state.Interval;
        // With a wait of 20, 12 elapsed and a restore of 0.25, the timer goes back to 12 - 5 = 7.
        // At 3 elapsed the result would be -2 and is clamped to 0, so patience never exceeds the
        // full wait.
        _timer->Reset(std::clamp(state.Time - d * ServeWaitRestore(), 0.0f, d), d);
    }
    // Fired last: for the final dish the likes, VisitorAllItemsCompleted and OrderCompleted come
    // before it.
    EventManager::Fire(Events::VisitorItemCompleted{last, hearts});
    return true;
}

void VisitorOrderController::OnOrderFinished() {
    // Removed first, so patience cannot run out while the bubble closes. The timer object itself
    // is kept, because this can run inside its own end callback, where destroying it would destroy
    // the running function.
    if (_timer) _timer->RemoveTimer();
    auto alive = HandleAs<VisitorOrderController>();
    auto finished = FinishOrder();
    finished
        .Then([alive] {
            auto* self = alive.Get();
            if (!self) return;
            auto* bubble = self->_bubble.Get();
            if (bubble) bubble->HideContainer();
            // The figure must be on its way out before _finishedOrder resolves: whoever waits for
            // that may seat the next visitor at once, and the spawn would return a figure still
            // seated to the pool.
            if (self->_figure) self->_figure->ReturnBack();
            if (self->_finishedOrder.IsPending()) self->_finishedOrder.Resolve();
            if (bubble) bubble->InitHearts(self->InitialNumberOfHeart());
        })
        .Catch(LogPromiseError);
    // Does not wait for the bubble, so listeners can hear this while the visitor is still seated.
    EventManager::Fire(Events::OrderCompleted{this});
}

engine::Promise<> VisitorOrderController::FinishOrder() {
    return _bubble ? _bubble->FinishOrder() : engine::Promise<>::Resolved();
}

void VisitorOrderController::CloseOrder() {
    // An order is open: finish it as on a timeout, but without the timeout event.
    if (_finishedOrder.IsPending() && !IsFreeOrder()) OnOrderFinished();
    auto* spawn = _figure ? _figure->SpawnPromise() : nullptr;
    if (spawn && spawn->IsPending()) {
        // The visitor is still walking in. Resolving the walk releases the arrival step of
        // SpawnVisitor, and the mover's own completion later finds the promise settled.
        spawn->Resolve();
        OnOrderFinished();
    }
}

void VisitorOrderController::RefreshTimerMultipliers() {
    if (_timer) _timer->SetDeltaTimeMultiplier(SpeedMultiplier());
}

void VisitorOrderController::PauseWalkAnimation() {
    if (_figure) _figure->PauseWalkAnimation();
}

void VisitorOrderController::ResumeWalkAnimation() {
    if (_figure) _figure->ResumeWalkAnimation();
}

void VisitorOrderController::PauseTimer() {
    if (!_timer) return;
    // Reset comes before the pause so that the timer is held at full patience, not at the time
    // already used.
    _timer->Reset();
    _timer->PauseTimer();
}

void VisitorOrderController::PlayTimer() {
    if (_timer) _timer->PlayTimer();
}

void VisitorOrderController::FixLoseByLimit() {
    // A seat whose order is already served must not get a new timer, which would finish it a
    // second time.
    if (!_timer || IsFreeOrder()) return;
    StartTimer(_waitDuration.Sec(), false);
}

void VisitorOrderController::OnSweetDreams(const Events::BoosterSweetDreamsVisitorSelected& e) {
    // The event reaches all subscribed seats; the others ignore it.
    if (e.VisitorOrderController != this) return;
    if (auto* bubble = _bubble.Get()) bubble->PlayStartPositiveEffect();
    if (_timer) _timer->Reset();
}

}  // namespace Dozered::Kitchen::Visitor
