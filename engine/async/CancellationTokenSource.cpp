/*
 * Owns a cancellation state and fires it directly, through linked tokens or after a time span.
 * Links and timer refer to the state weakly, so they do not keep it alive and do nothing once it
 * is gone. For a time span, a timer joins the scheduler's timer pass, where its clock is advanced
 * until the span is over.
 */
#include "engine/async/CancellationTokenSource.h"

#include "engine/async/TaskScheduler.h"
#include "engine/async/detail/CancellationState.h"
#include "engine/async/detail/DelayClock.h"

namespace engine {
namespace detail {

class CancelTimer : public WaitNode {
public:
    explicit CancelTimer(std::weak_ptr<CancellationState> state) : _state(std::move(state)) {}

    void Start(std::chrono::duration<double> span, DelayType type) {
        DelayClock clock(span, type);
        TaskScheduler& scheduler = TaskScheduler::Current();
        // Replacing the clock drops the time counted so far, so a second call waits for its full
        // span.
        _clock = clock;
        _clock.Start(scheduler.Time().frameCount);
        scheduler.Add(*this, TaskScheduler::Pass::Timers);
    }

protected:
    bool Poll(const FrameTime& time) override { return _clock.Advance(time); }
    void Complete() override {
        // The local owner keeps the state alive while its callbacks run, even if one of them
        // destroys the source.
        if (auto state = _state.lock()) state->Cancel();
    }

private:
    std::weak_ptr<CancellationState> _state;
    DelayClock _clock;
};

}  // namespace detail

CancellationTokenSource::CancellationTokenSource() : _state(std::make_shared<detail::CancellationState>()) {}

// Defaulted here because the header only declares CancelTimer, and deleting it through the
// unique_ptr needs the full type.
CancellationTokenSource::~CancellationTokenSource() = default;
CancellationTokenSource::CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
CancellationTokenSource& CancellationTokenSource::operator=(CancellationTokenSource&&) noexcept = default;

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(
    std::initializer_list<CancellationToken> tokens) {
    CancellationTokenSource source;
    std::weak_ptr<detail::CancellationState> weak = source._state;
    for (const CancellationToken& token : tokens) {
        // The source keeps the registrations, so its links end with it. For a token that has
        // already fired, Register runs the callback at once and the stored registration is empty.
        source._links.push_back(token.Register([weak] {
            if (auto state = weak.lock()) state->Cancel();
        }));
    }
    return source;
}

void CancellationTokenSource::Cancel() {
    // A moved-from source has no state, and the call does nothing.
    if (!_state) return;
    auto state = _state;  // a callback may destroy this source
    state->Cancel();
}

void CancellationTokenSource::CancelAfter(std::chrono::duration<double> span, DelayType type) {
    if (!_state || _state->IsCancellationRequested()) return;
    // Made on first use and then kept, so later calls restart the same timer.
    if (!_timer) _timer = std::make_unique<detail::CancelTimer>(_state);
    _timer->Start(span, type);
}

void CancellationTokenSource::StopTimer() {
    if (_timer) _timer->Unregister();
}

}  // namespace engine
