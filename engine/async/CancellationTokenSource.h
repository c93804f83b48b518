#pragma once

#include <chrono>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/DelayType.h"

namespace engine {

namespace detail {
class CancelTimer;
}

// The sending side of a cancellation. Destroying a source does not cancel
// it; its tokens simply never fire afterwards (unless they already did).
// Cancel may be called from any thread; CancelAfter only on the main thread.
class CancellationTokenSource {
public:
    CancellationTokenSource();
    ~CancellationTokenSource();
    CancellationTokenSource(CancellationTokenSource&&) noexcept;
    CancellationTokenSource& operator=(CancellationTokenSource&&) noexcept;

    // A source that fires as soon as any of the tokens fires (at once when
    // one already has). Cancelling it leaves the tokens alone.
    static CancellationTokenSource CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens);

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const { return Token().IsCancellationRequested(); }
    // Fires the token: its callbacks run now, on this thread; the waits that
    // carry it end in their next pass.
    void Cancel();
    // Fires the token once the span has passed on the given clock, counted
    // like a delay and tested in the update pass before the waits. A later
    // call starts the count again. Needs a running engine.
    void CancelAfter(std::chrono::duration<double> span, DelayType type);

private:
    friend class TimeoutController;
    void StopTimer();

    std::shared_ptr<detail::CancellationState> _state;
    std::vector<CancellationTokenRegistration> _links;
    std::unique_ptr<detail::CancelTimer> _timer;
};

}  // namespace engine
