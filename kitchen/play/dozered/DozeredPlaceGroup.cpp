/*
 * Ties a group of places to the dozered component on each place's object and passes their start,
 * stop and ready moments on as events of the group. Setup binds the actions, hands the machine to
 * the components it finds and subscribes to them. The handles it stores are what the multiplier
 * call and OnDestroy walk later.
 */
#include "kitchen/play/dozered/DozeredPlaceGroup.h"

#include "engine/core/GameObject.h"
#include "foundation/logging/Log.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Kitchen {

void DozeredPlaceGroup::Setup(const Models::MachineModel& machine, const std::optional<Models::FoodModel>& initialFood,
                              bool autoFillWithInitialFood, bool) {
    PlaceGroup::Setup(machine, initialFood, autoFillWithInitialFood, false);
    _onStarted = QF::Events::Action<BaseDozeredPlace*>::Bind(this, &DozeredPlaceGroup::Started);
    _onStopped = QF::Events::Action<BaseDozeredPlace*>::Bind(this, &DozeredPlaceGroup::Stopped);
    _onState = QF::Events::Action<FoodPlaceState>::Bind(this, &DozeredPlaceGroup::StateChanged);
    // Listened to, not relayed: the timer views follow each place directly.
    _onUpdate = QF::Events::Action<DozeredTimerState>([](const DozeredTimerState&) {});
    for (FoodPlace* place : AvailablePlaces()) {
        auto* dozered = place->Object() ? place->Object()->GetComponent<BaseDozeredPlace>() : nullptr;
        if (!dozered) {
            // A place without the component is logged and left out while the rest are still set
            // up. FryPlaces can therefore be shorter than AvailablePlaces, and an index into one
            // need not fit the other.
            QF::Utils::Logger::Log::TraceError(DarividIvuDov::Kitchen,
                                                "DozeredPlaceGroup.Setup: Place does not contain PlaceFryBase component.");
            continue;
        }
        dozered->Setup(machine);
        FryPlaces.push_back(dozered);
        dozered->OnDozeredStarted.Subscribe(this, _onStarted);
        dozered->OnDozeredStopped.Subscribe(this, _onStopped);
        dozered->OnStateChanged.Subscribe(this, _onState);
        dozered->OnDozeredUpdate.Subscribe(this, _onUpdate);
        // The handle gives null once the component is gone, which the raw pointer in FryPlaces
        // cannot tell; the later loops test for that.
        _subscribed.push_back(dozered->HandleAs<BaseDozeredPlace>());
    }
}

void DozeredPlaceGroup::StateChanged(const FoodPlaceState& state) {
    // Other states, such as the place becoming free, are dropped here.
    if (state.State == PlaceFry::DozeredState::Ready) OnDozeredFinished.Fire(state.Place);
}

void DozeredPlaceGroup::SetDozeredTimeMultiplier(float multiplier) {
    for (auto& handle : _subscribed)
        if (auto* place = handle.Get()) place->SetDozeredTimeMultiplier(multiplier);
}

void DozeredPlaceGroup::OnDestroy() {
    for (auto& handle : _subscribed) {
        auto* place = handle.Get();
        // A component destroyed before the group took its event buses with it, so nothing is left
        // to unsubscribe.
        if (!place) continue;
        place->OnDozeredStarted.Unsubscribe(_onStarted);
        place->OnDozeredStopped.Unsubscribe(_onStopped);
        place->OnStateChanged.Unsubscribe(_onState);
        place->OnDozeredUpdate.Unsubscribe(_onUpdate);
    }
    _subscribed.clear();
    FryPlaces.clear();
    PlaceGroup::OnDestroy();
}

}  // namespace Dozered::Kitchen
