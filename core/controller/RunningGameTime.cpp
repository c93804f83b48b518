/*
 * Asks the running game state for its time controller and passes on the interpolated time, or
 * nullopt when there is none.
 */
#include "core/controller/RunningGameTime.h"

#include "core/controller/TimeController.h"
#include "core/state/GameState.h"

namespace Dozered::Core::Controller {

std::optional<std::chrono::system_clock::time_point> RunningGameTime() {
    auto* time = Core::State::GameState::TryGet<TimeController>();
    if (!time) return std::nullopt;
    return time->InterpolatedTime();
}

}  // namespace Dozered::Core::Controller
