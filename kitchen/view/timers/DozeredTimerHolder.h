#pragma once

#include "engine/core/Handle.h"
#include "kitchen/play/common/BaseKitchenComponent.h"
#include "kitchen/play/dozered/BaseDozeredPlace.h"
#include "kitchen/play/pool/FoodPools.h"

namespace Dozered::Kitchen::View {

using FoodPlaceState = Kitchen::FoodPlaceState;

// Shows a dozered place's stage timer: one pooled view of the stage's timer
// kind from the first update after a start until the stop or the next state.
class DozeredTimerHolder : public BaseKitchenComponent {
public:
    engine::Handle<BaseDozeredPlace> Dozered;

    void Init(KitchenStarterBase&) override {}
    void PostInit(KitchenStarterBase& starter) override;
    // Scene set-up: the dozered place on this object or above it.
    void TryFindIDozered();

    // The current view, taken from the pool of the current kind when there is none.
    Pools::DozeredTimerView* View();
    Pools::DozeredTimerView* CurrentView() const { return _view.Get(); }
    Models::TimerType Type() const { return _type; }

protected:
    void OnDestroy() override;

private:
    void OnStarted(BaseDozeredPlace* place);
    void OnUpdate(const DozeredTimerState& state);
    void ReturnView();

    Pools::TimerPoolsHolder* _timersPools = nullptr;
    engine::Handle<Pools::DozeredTimerView> _view;
    Models::TimerType _type = Models::TimerType::Regular;
    engine::Handle<BaseDozeredPlace> _subscribedTo;
    QF::Events::Action<BaseDozeredPlace*> _onStarted, _onStopped;
    QF::Events::Action<DozeredTimerState> _onUpdate;
    QF::Events::Action<FoodPlaceState> _onState;
};

}  // namespace Dozered::Kitchen::View
