#pragma once

#include <vector>

#include "kitchen/play/dozered/BaseDozeredPlace.h"
#include "kitchen/play/place/PlaceGroup.h"

namespace Dozered::Kitchen {

// The places of a dozered machine: each has its dozered place, whose start,
// stop and ready moments the group relays.
class DozeredPlaceGroup : public PlaceGroup {
public:
    QF::Events::EventBus<BaseDozeredPlace*> OnDozeredStarted;
    QF::Events::EventBus<BaseDozeredPlace*> OnDozeredStopped;
    QF::Events::EventBus<BaseDozeredPlace*> OnDozeredFinished;
    std::vector<BaseDozeredPlace*> FryPlaces;

    // The portions always come from the machine's own upgrade; usePlateUpgrade is not used.
    void Setup(const Models::MachineModel& machine, const std::optional<Models::FoodModel>& initialFood, bool autoFillWithInitialFood,
               bool usePlateUpgrade) override;
    void SetDozeredTimeMultiplier(float multiplier);

protected:
    void OnDestroy() override;

private:
    void Started(BaseDozeredPlace* place) { OnDozeredStarted.Fire(place); }
    void Stopped(BaseDozeredPlace* place) { OnDozeredStopped.Fire(place); }
    void StateChanged(const FoodPlaceState& state);

    std::vector<engine::Handle<BaseDozeredPlace>> _subscribed;
    QF::Events::Action<BaseDozeredPlace*> _onStarted, _onStopped;
    QF::Events::Action<FoodPlaceState> _onState;
    QF::Events::Action<DozeredTimerState> _onUpdate;
};

}  // namespace Dozered::Kitchen
