#pragma once

#include <functional>
#include <optional>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace Dozered::Core::Controller::Offerwall {

// How a wait of the offerwall ended: its condition ended, its token fired, or its bound ran out.
enum class WaitEnd { Done, Cancelled, TimedOut };

// Waits frame by frame while `busy` holds; a fired token ends the wait as
// Cancelled instead of an error. With a limit, at most that many seconds of
// scaled frame time.
engine::Task<WaitEnd> WaitWhileBusy(std::function<bool()> busy, engine::CancellationToken token,
                                    std::optional<double> limitSeconds = std::nullopt);

// A delay of scaled frame time; false when the token ended it.
engine::Task<bool> DelayUnlessCancelled(double seconds, engine::CancellationToken token);

}  // namespace Dozered::Core::Controller::Offerwall
