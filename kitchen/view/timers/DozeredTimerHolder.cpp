/*
 * Drives one pooled timer view from the events of a dozered place. PostInit moves the object under
 * the pools' parent and subscribes to the place. A start event then picks the timer kind, updates
 * borrow a view on demand and set its bar, and a stop or state change gives the view back.
 */
#include "kitchen/view/timers/DozeredTimerHolder.h"

#include "engine/core/GameObject.h"

namespace Dozered::Kitchen::View {

void DozeredTimerHolder::TryFindIDozered() {
    // An already assigned place is kept. The search goes through the parents, so it has to run
    // before PostInit moves the object elsewhere.
    if (Dozered || !Object()) return;
    if (auto* place = Object()->GetComponentInParent<BaseDozeredPlace>()) Dozered = place->HandleAs<BaseDozeredPlace>();
}

void DozeredTimerHolder::PostInit(KitchenStarterBase& starter) {
    if (!Object() || !Object()->ActiveInHierarchy()) return;
    _timersPools = starter.TimerPoolsHolder();
    if (_timersPools)
        if (auto* parent = _timersPools->ParentForControllers()) {
            // Keeps its place on screen under the pools' parent.
            const engine::Vector3 world = GetTransform().Position();
            Object()->SetParent(parent);
            GetTransform().SetPosition(world);
        }
    // Without a place there is nothing to follow, and a place already followed is not subscribed
    // to twice.
    BaseDozeredPlace* place = Dozered.Get();
    if (!place || _subscribedTo) return;
    _onStarted = QF::Events::Action<BaseDozeredPlace*>::Bind(this, &DozeredTimerHolder::OnStarted);
    _onStopped = QF::Events::Action<BaseDozeredPlace*>([this](BaseDozeredPlace*) { ReturnView(); });
    _onUpdate = QF::Events::Action<DozeredTimerState>::Bind(this, &DozeredTimerHolder::OnUpdate);
    _onState = QF::Events::Action<FoodPlaceState>([this](const FoodPlaceState&) { ReturnView(); });
    place->OnDozeredStarted.Subscribe(this, _onStarted);
    place->OnDozeredUpdate.Subscribe(this, _onUpdate);
    place->OnDozeredStopped.Subscribe(this, _onStopped);
    place->OnStateChanged.Subscribe(this, _onState);
    // Kept apart from the public Dozered handle, so OnDestroy unsubscribes from the place actually
    // subscribed to even if Dozered is reassigned.
    _subscribedTo = Dozered;
}

void DozeredTimerHolder::OnDestroy() {
    if (auto* place = _subscribedTo.Get()) {
        place->OnDozeredStarted.Unsubscribe(_onStarted);
        place->OnDozeredUpdate.Unsubscribe(_onUpdate);
        place->OnDozeredStopped.Unsubscribe(_onStopped);
        place->OnStateChanged.Unsubscribe(_onState);
    }
    _subscribedTo.Reset();
}

Pools::DozeredTimerView* DozeredTimerHolder::View() {
    // The view is fetched on the first update after a return and then reused, so later updates
    // cost no pool request.
    if (!_view && _timersPools)
        if (auto* view = _timersPools->GetTimer(_type, Object())) _view = view->HandleAs<Pools::DozeredTimerView>();
    return _view.Get();
}

void DozeredTimerHolder::OnStarted(BaseDozeredPlace* place) {
    // The kind comes from the state the place is heading for, or Regular when there is none.
    // Returning the old view makes the next update fetch one of the new kind.
    const Models::StateModel* next = place ? place->NextStateModel() : nullptr;
    _type = next ? next->TimerType : Models::TimerType::Regular;
    ReturnView();
}

void DozeredTimerHolder::OnUpdate(const DozeredTimerState& state) {
    if (auto* view = View()) view->UpdateProgressBar(state.TimerState.Time / state.TimerState.Interval);
}

void DozeredTimerHolder::ReturnView() {
    // Resetting the handle makes a repeated call harmless, as when a stop and a state change both
    // arrive.
    if (auto* view = _view.Get()) view->ReturnToPool();
    _view.Reset();
}

}  // namespace Dozered::Kitchen::View
