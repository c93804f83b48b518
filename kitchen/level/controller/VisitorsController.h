#pragma once

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller {

// Key "visitors". Loads and caches visitor view assets.
class VisitorsController : public Core::State::BaseStateController<> {
public:
    explicit VisitorsController(Core::State::GameState& owner);
};

}  // namespace Dozered::Core::Controller
