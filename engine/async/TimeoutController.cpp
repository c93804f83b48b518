/*
 * Restarts the timer of one cancellation source, and replaces the source only after it was
 * cancelled, since cancellation is permanent.
 */
#include "engine/async/TimeoutController.h"

namespace engine {

CancellationToken TimeoutController::Timeout(std::chrono::duration<double> span) {
    if (!_source || _source->IsCancellationRequested()) _source.emplace();
    _source->CancelAfter(span, _type);
    return _source->Token();
}

void TimeoutController::Reset() {
    if (_source) _source->StopTimer();
}

}  // namespace engine
