#pragma once

#include <chrono>
#include <optional>

#include "engine/async/CancellationTokenSource.h"

namespace engine {

// A reusable time-out: Timeout gives a token that fires once the span has
// passed (counted like a delay on the controller's clock, tested in the update
// pass before the waits); Reset stops the count. After a time-out the next
// Timeout starts over with a fresh token. Main thread; needs a running engine.
class TimeoutController {
public:
    explicit TimeoutController(DelayType type = DelayType::GameTime) : _type(type) {}

    CancellationToken Timeout(std::chrono::duration<double> span);
    // True when the last Timeout ran out (until the next one starts).
    bool IsTimeout() const { return _source && _source->IsCancellationRequested(); }
    void Reset();

private:
    DelayType _type;
    std::optional<CancellationTokenSource> _source;
};

}  // namespace engine
