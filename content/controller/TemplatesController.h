#pragma once

#include "core/state/BaseStateController.h"

namespace Dozered::Core::Controller {

// Key "prefabs". Kitchen template assets, cached by asset type.
class TemplatesController : public Core::State::BaseStateController<> {
public:
    explicit TemplatesController(Core::State::GameState& owner);
};

}  // namespace Dozered::Core::Controller
