#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "foundation/events/EventBus.h"
#include "kitchen/play/models/FoodModel.h"

namespace Dozered::Kitchen::View {

// What a dozered place says when its food changes state.
struct FoodPlaceState {
    const void* Place = nullptr;
    PlaceFry::DozeredState State = PlaceFry::DozeredState::Free;
};

// The holder of a dozered place's timer views and booster effects; it leads
// them to their place's state changes.
class DozeredTimerHolder : public engine::Component {
public:
    // The place's state bus; none until a dozered place is attached.
    QF::Events::EventBus<FoodPlaceState>* Dozered = nullptr;

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<DozeredTimerHolder>(*this); }
};

}  // namespace Dozered::Kitchen::View
