#pragma once

#include "config/controller/DefsController.h"
#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller {

// Key "network". Polls internet reachability.
class NetworkController : public Core::State::BaseStateController<> {
public:
    NetworkController(Core::State::GameState& owner, DefsController& defs);

private:
    DefsController* _defs;
};

}  // namespace Dozered::Core::Controller
