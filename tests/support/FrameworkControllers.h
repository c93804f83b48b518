#pragma once

#include "config/controller/ConfigControllers.h"
#include "content/controller/ContentControllers.h"
#include "core/controller/CoreControllers.h"
#include "core/state/GameState.h"
#include "util/controller/UtilControllers.h"

namespace testkit {

// The framework's controllers (the game state's own, the configuration's, the
// content's and util's), in the order the game registers them.
inline void RegisterFrameworkControllers(Dozered::Core::State::GameState& state) {
    Dozered::Core::Controller::RegisterCoreControllers(state);
    Dozered::Core::Controller::RegisterConfigControllers(state);
    Dozered::Core::Controller::RegisterContentControllers(state);
    Dozered::Core::Controller::RegisterUtilControllers(state);
}

}  // namespace testkit
