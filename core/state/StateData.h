#pragma once

#include <cstdint>
#include <memory>

#include "core/controller/BaseState.h"
#include "core/state/OrderedMap.h"

namespace Dozered::Core::State {

// One save document: the writing client's version and every controller's
// record under its key, in controller registration order.
class StateData {
public:
    int64_t ClientVersion = 0;       // "client_ver": major*10^8 + minor*10^6 + revision*10^3 + QA
    bool ChangedExternally = false;  // "ext_changed"
    OrderedMap<std::shared_ptr<Controller::State::BaseState>> ControllerStates;  // "states"
};

}  // namespace Dozered::Core::State
