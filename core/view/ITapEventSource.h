#pragma once

#include "engine/input/PointerEventData.h"
#include "foundation/events/EventBus.h"

namespace Dozered::Common {

// A component that raises one event per tap on its object (the kitchen's tap
// listener is one): what a tap sound player listens to.
class ITapEventSource {
public:
    virtual ~ITapEventSource() = default;
    virtual QF::Events::EventBus<engine::input::PointerEventData>& TapEvent() = 0;
};

}  // namespace Dozered::Common
