#pragma once

#include <chrono>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/async/CancellationToken.h"
#include "engine/async/DelayType.h"
#include "engine/async/TaskScheduler.h"
#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/detail/DelayClock.h"
#include "engine/async/detail/ResumeSlot.h"

namespace engine {

// Waits of a flow on the frame loop. Awaited in a Task on the main thread of
// a running engine; frame N is the frame whose count is N (Time().frameCount;
// between two frames it is the count of the frame that just ran).
//
//   NextFrame()         the update pass of frame N+1, awaited in frame N
//   DelayFrame(n)       the update pass of frame N+n; n = 0 goes on at once
//   EndOfFrame()        the next end-of-frame pass: this frame's when awaited
//                       before it (in a Start, an Update, a LateUpdate or the
//                       update pass), else frame N+1's
//   Delay(span, type)   the update pass of the first frame after N in which
//                       the frame times since N (scaled for GameTime, unscaled
//                       for RealTime) add up to the span; never in frame N, so
//                       a span of 0 is frame N+1; with GameTime it stands still
//                       while the time scale is 0; a negative span fails
//   WaitUntil(pred)     the first update pass, after the wait began, in which
//   WaitWhile(pred)     the predicate holds (does not hold); it is tested once
//                       per pass, never at the moment of the await, so a
//                       condition that already holds still waits for the next
//                       pass (this frame's when awaited before it); a predicate
//                       that throws fails the flow; it must not destroy the
//                       flow that waits on it
//
// Each wait takes an optional token. It is looked at in every pass in which the
// wait is tested, before its own condition, so a wait whose token fired ends in
// its next pass with OperationCanceledException; a token that fired before the
// await makes the await throw at once. The waits of one pass resume in the
// order they began waiting; a flow that waits again is tested from the next
// pass on. See TaskScheduler for the passes themselves.
//
// To bound a wait in time, give it a token from a TimeoutController or from
// CancellationTokenSource::CancelAfter; for a task use WithTimeout.
class FrameWait : public WaitNode {
public:
    FrameWait(TaskScheduler::Pass pass, CancellationToken token) : _pass(pass), _token(std::move(token)) {}

    bool await_ready() {
        // The common case inline: on the main thread of a running engine.
        TaskScheduler* scheduler = TaskScheduler::TryCurrent();
        if (_error || !scheduler || !MainThreadDispatcher::OnMainThread() || scheduler->IsClosing())
            return ReadyOrFailed(scheduler);
        _cancelled = _token.IsCancellationRequested();
        if (_cancelled) return true;
        Begin(scheduler->Time().frameCount);
        return IsOverAtStart();
    }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> flow) {
        _flow = detail::FlowRef{flow, &flow.promise().Gate()};
        TaskScheduler::TryCurrent()->Add(*this, _pass);
    }
    void await_resume() {
        if (_error || _cancelled) ThrowEnd();
    }

protected:
    void Fail(std::exception_ptr error) { _error = std::move(error); }
    // Called when the wait begins, in frame `frame`.
    virtual void Begin(int64_t frame) = 0;
    virtual bool IsOverAtStart() const { return false; }
    // Tested once per pass while waiting.
    virtual bool Tick(const FrameTime& time) = 0;

private:
    bool ReadyOrFailed(TaskScheduler* scheduler);
    [[noreturn]] void ThrowEnd();
    bool Poll(const FrameTime& time) final;
    void Complete() final;

    // The small fields first, beside the node's own.
    TaskScheduler::Pass _pass;
    bool _cancelled = false;
    CancellationToken _token;
    detail::FlowRef _flow;
    std::exception_ptr _error;
};

class FrameCountWait final : public FrameWait {
public:
    FrameCountWait(int frames, CancellationToken token)
        : FrameWait(TaskScheduler::Pass::Update, std::move(token)), _frames(frames) {
        if (frames < 0) FailNegative();
    }

private:
    void FailNegative();
    void Begin(int64_t frame) override { _target = frame + _frames; }
    bool IsOverAtStart() const override { return _frames == 0; }
    bool Tick(const FrameTime& time) override { return time.frameCount >= _target; }

    int _frames;
    int64_t _target = 0;
};

class EndOfFrameWait final : public FrameWait {
public:
    explicit EndOfFrameWait(CancellationToken token) : FrameWait(TaskScheduler::Pass::EndOfFrame, std::move(token)) {}

private:
    void Begin(int64_t) override {}
    bool Tick(const FrameTime&) override { return true; }
};

class DelayWait final : public FrameWait {
public:
    DelayWait(std::chrono::duration<double> span, DelayType type, CancellationToken token);

private:
    void Begin(int64_t frame) override { _clock.Start(frame); }
    bool Tick(const FrameTime& time) override { return _clock.Advance(time); }

    detail::DelayClock _clock;
};

template <typename Predicate>
class ConditionWait final : public FrameWait {
public:
    ConditionWait(Predicate predicate, bool until, CancellationToken token)
        : FrameWait(TaskScheduler::Pass::Update, std::move(token)), _predicate(std::move(predicate)), _until(until) {}

private:
    void Begin(int64_t) override {}
    bool Tick(const FrameTime&) override { return static_cast<bool>(_predicate()) == _until; }

    Predicate _predicate;
    bool _until;
};

inline FrameCountWait NextFrame(CancellationToken token = {}) { return FrameCountWait(1, std::move(token)); }
inline FrameCountWait DelayFrame(int frames, CancellationToken token = {}) {
    return FrameCountWait(frames, std::move(token));
}
inline EndOfFrameWait EndOfFrame(CancellationToken token = {}) { return EndOfFrameWait(std::move(token)); }
inline DelayWait Delay(std::chrono::duration<double> span, DelayType type, CancellationToken token = {}) {
    return DelayWait(span, type, std::move(token));
}
template <typename Predicate>
ConditionWait<std::decay_t<Predicate>> WaitUntil(Predicate&& predicate, CancellationToken token = {}) {
    return ConditionWait<std::decay_t<Predicate>>(std::forward<Predicate>(predicate), true, std::move(token));
}
template <typename Predicate>
ConditionWait<std::decay_t<Predicate>> WaitWhile(Predicate&& predicate, CancellationToken token = {}) {
    return ConditionWait<std::decay_t<Predicate>>(std::forward<Predicate>(predicate), false, std::move(token));
}

}  // namespace engine
