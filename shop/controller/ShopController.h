#pragma once

#include "core/state/BaseStateController.h"
#include "kitchen/level/controller/ProgressController.h"

namespace Dozered::Core::Controller {

// Key "shop". The shop configuration.
class ShopController : public Core::State::BaseStateController<> {
public:
    ShopController(Core::State::GameState& owner, ProgressController& progress);

private:
    ProgressController* _progress;
};

}  // namespace Dozered::Core::Controller
