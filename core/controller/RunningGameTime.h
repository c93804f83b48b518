#pragma once

#include <chrono>
#include <optional>

namespace Dozered::Core::Controller {

// The running game state's time (its time controller's interpolated time), or
// nothing while no game state with a time controller runs. The composition
// hands it to the configuration's clock.
std::optional<std::chrono::system_clock::time_point> RunningGameTime();

}  // namespace Dozered::Core::Controller
