/*
 * Decides how a frame wait starts and ends: ReadyOrFailed ends it at once or begins it, Poll tests
 * it once per pass, and Complete resumes the flow. Errors and cancellation are only recorded on
 * the way; ThrowEnd raises them.
 */
#include "engine/async/Waits.h"

#include <stdexcept>

#include "engine/async/OperationCanceledException.h"
#include "engine/async/Task.h"

namespace engine {

bool FrameWait::ReadyOrFailed(TaskScheduler* scheduler) {
    _cancelled = false;
    if (_error) return true;
    if (!detail::OnMainThread()) {
        _error = std::make_exception_ptr(std::logic_error("frame waits are awaited on the main thread"));
        return true;
    }
    if (!scheduler) {
        _error = std::make_exception_ptr(std::logic_error("frame waits need a running engine"));
        return true;
    }
    // An engine on its way out starts no new waits.
    if (scheduler->IsClosing() || _token.IsCancellationRequested()) {
        _cancelled = true;
        return true;
    }
    Begin(scheduler->Time().frameCount);
    return IsOverAtStart();
}

void FrameWait::ThrowEnd() {
    // A stored error takes precedence over cancellation.
    if (_error) std::rethrow_exception(_error);
    throw OperationCanceledException(_token);
}

bool FrameWait::Poll(const FrameTime& time) {
    // Quietly: a callback run from here could destroy this very wait.
    if (_token.IsCancellationRequestedQuietly()) {
        _cancelled = true;
        return true;
    }
    // An exception leaving Poll would break off the scheduler's pass with other nodes untested;
    // stored, it ends only this wait.
    try {
        return Tick(time);
    } catch (...) {
        _error = std::current_exception();
        return true;
    }
}

void FrameWait::Complete() {
    // The scheduler has unregistered this node by now. The resumed flow may destroy it, so no
    // member may be touched after resume.
    if (_flow.gate->TryEnter()) _flow.frame.resume();
}

void FrameCountWait::FailNegative() {
    Fail(std::make_exception_ptr(std::invalid_argument("a frame count to wait must be 0 or more")));
}

DelayWait::DelayWait(std::chrono::duration<double> span, DelayType type, CancellationToken token)
    : FrameWait(TaskScheduler::Pass::Update, std::move(token)) {
    try {
        _clock = detail::DelayClock(span, type);
    } catch (...) {
        Fail(std::current_exception());
    }
}

}  // namespace engine
