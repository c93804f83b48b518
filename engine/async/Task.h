#pragma once

#include <atomic>
#include <concepts>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/detail/DetachedTasks.h"
#include "engine/async/detail/ResumeGate.h"
#include "engine/async/detail/ResumeSlot.h"
#include "engine/async/detail/SpinLock.h"

namespace engine {

// An asynchronous flow written as a coroutine: `Task<int> Load() { ...
// co_await Delay(...); ... co_return 42; }`. The rules every flow relies on:
//
// - A task starts running when it is called and runs until its first wait,
//   before the call returns.
// - `co_await task` gives its value, or throws the error it ended with, the
//   same exception object. A task gives its result once.
// - The flow resumes where the thing it awaits ended: after a frame wait in
//   the frame loop's pass (see Waits.h), after a task right where that task
//   finished. One exception: a flow that awaits a task on the main thread
//   always resumes on the main thread; when that task finished on a worker,
//   the flow resumes in the next update pass.
// - A Task owns its flow. Destroying a Task whose flow is still waiting
//   destroys the flow: its locals are freed and nothing after the wait runs,
//   so an owner that dies takes its flows with it. A flow running on a worker
//   is waited for until it reaches its next wait. A flow awaiting a task that
//   is destroyed (held elsewhere) gets OperationCanceledException.
// - `std::move(task).Forget()` lets the flow run on by itself (from any
//   thread); if it fails, the error goes to UnobservedErrors (cancellations do
//   not). A task dropped while holding an error nobody read reports it the
//   same way. A forgotten flow belongs to the engine that runs when it is
//   forgotten and is destroyed with it when still waiting then.
//
// Destroy a task on the thread that awaits it (the main thread for game flows).
// A flow must not destroy its own task while it runs: that stops the program
// with a message instead of freeing the frame under its feet.
template <typename T = void>
class Task;

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

namespace detail {

inline bool OnMainThread() noexcept { return MainThreadDispatcher::OnMainThread(); }

class TaskPromiseBase;

// Where a task's completion goes: the awaiter of the flow that waits for it.
class TaskAwaiterBase {
public:
    explicit TaskAwaiterBase(TaskPromiseBase* task) noexcept : _task(task) {}
    TaskAwaiterBase(const TaskAwaiterBase&) = delete;
    TaskAwaiterBase& operator=(const TaskAwaiterBase&) = delete;
    ~TaskAwaiterBase() {
        if (_orphanNotice || _registered || _mainSlot) Release();
    }

    bool await_ready() const noexcept;  // below, with the promise
    template <typename P>
    bool await_suspend(std::coroutine_handle<P> waiter) {
        return Suspend(FlowRef{waiter, &waiter.promise().Gate()});
    }

protected:
    // Throws when the task is gone or empty; otherwise the task's promise.
    TaskPromiseBase& Resumed() {
        if (_completionPending || _taskGone || !_task) return ResumedSlow();
        _registered = false;
        return *_task;
    }
    TaskPromiseBase& ResumedSlow();
    TaskPromiseBase* _task;

private:
    friend class TaskPromiseBase;
    struct OrphanNotice {
        bool waiterGone = false;
    };
    template <typename U>
    friend class engine::Task;

    bool Suspend(FlowRef waiter);
    void Release() noexcept;
    // Called by the finishing task under its lock: where to go next.
    std::coroutine_handle<> TakeForCompletion() noexcept;
    void Orphan(OrphanNotice* notice) noexcept;
    void ResumeOrphaned() noexcept;

    FlowRef _waiter;
    bool _waiterOnMain = false;
    bool _registered = false;
    // The task finished on a worker and the flow is on its way back to the
    // main thread; the task keeps pointing at us until the flow takes the result.
    bool _completionPending = false;
    bool _taskGone = false;
    OrphanNotice* _orphanNotice = nullptr;
    std::shared_ptr<ResumeSlot> _mainSlot;
};

// Wraps every awaiter a flow uses, so that the flow's gate knows when the
// flow has really suspended (and may be resumed or destroyed elsewhere).
template <typename Inner>
class GatedAwaiter {
public:
    // Built in place from what make() returns (awaiters need not be movable).
    template <typename Make>
    GatedAwaiter(std::in_place_t, Make&& make) : _inner(std::forward<Make>(make)()) {}
    GatedAwaiter(const GatedAwaiter&) = delete;
    GatedAwaiter& operator=(const GatedAwaiter&) = delete;

    bool await_ready() { return _inner.await_ready(); }
    template <typename P>
    bool await_suspend(std::coroutine_handle<P> flow) {
        ResumeGate& gate = flow.promise().Gate();
        using R = decltype(_inner.await_suspend(flow));
        if constexpr (std::is_void_v<R>) {
            _inner.await_suspend(flow);
        } else {
            static_assert(std::is_same_v<R, bool>, "awaiters of flows suspend with void or bool");
            if (!_inner.await_suspend(flow)) return false;
        }
        gate.Suspend();  // from here on the frame may be resumed or freed by others
        return true;
    }
    decltype(auto) await_resume() { return _inner.await_resume(); }

private:
    Inner _inner;
};

template <typename A>
concept HasMemberCoAwait = requires(A&& a) { std::forward<A>(a).operator co_await(); };

class TaskPromiseBase {
public:
    TaskPromiseBase() noexcept = default;
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;
    ~TaskPromiseBase() {
        if (_error) ReportIfUnobserved();
    }

    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
            return self.promise().OnFinalSuspend(self);
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { _error = std::current_exception(); }

    template <typename A>
    auto await_transform(A&& awaitable) {
        if constexpr (HasMemberCoAwait<A>) {
            using Inner = decltype(std::forward<A>(awaitable).operator co_await());
            return GatedAwaiter<Inner>(std::in_place,
                                       [&]() -> Inner { return std::forward<A>(awaitable).operator co_await(); });
        } else {
            // The awaiter itself: a temporary of the co_await expression or a
            // variable of the flow, alive until the wait is over.
            return GatedAwaiter<A&&>(std::in_place, [&]() -> A&& { return std::forward<A>(awaitable); });
        }
    }

    ResumeGate& Gate() noexcept { return _gate; }
    // Frames come from a small per-thread store of freed ones.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
    bool IsDone() const noexcept { return _done.load(std::memory_order_acquire); }
    TaskStatus Status() const noexcept;
    // Hands the finished task's error to its reader.
    void RethrowIfFailed() {
        _observed = true;
        if (_error) std::rethrow_exception(_error);
    }
    void TakeOnce() {
        if (_consumed) throw std::logic_error("a task gives its result once");
        _consumed = true;
    }

private:
    friend class TaskAwaiterBase;
    template <typename U>
    friend class engine::Task;

    void ReportIfUnobserved() noexcept;
    std::coroutine_handle<> OnFinalSuspend(std::coroutine_handle<> frame) noexcept;
    // False when the task already finished.
    bool Detach(std::coroutine_handle<> frame);
    // Destroys the flow for its owner (see Task).
    void DestroyByOwner(std::coroutine_handle<> frame) noexcept {
        // A finished task handed its result over and forgot its waiter under
        // the lock before it finished; nothing can reach it any more.
        if (_gate.Close() && !_waiter) {
            frame.destroy();
            return;
        }
        DestroyWaited(frame);
    }
    void DestroyWaited(std::coroutine_handle<> frame) noexcept;

    // Small, so that many waiting flows stay in few cache lines: the frame
    // handle is passed in by whoever holds it, and only a forgotten task
    // carries its registry entry.
    ResumeGate _gate;
    std::atomic<bool> _done{false};
    SpinLock _lock;
    bool _observed = false;
    bool _consumed = false;
    TaskAwaiterBase* _waiter = nullptr;
    std::exception_ptr _error;
    std::unique_ptr<DetachedLink> _link;
};

inline bool TaskAwaiterBase::await_ready() const noexcept { return !_task || _task->IsDone(); }

template <typename T>
class TaskPromise : public TaskPromiseBase {
public:
    Task<T> get_return_object() noexcept;
    template <typename U>
        requires std::constructible_from<T, U&&>
    void return_value(U&& value) {
        _value.emplace(std::forward<U>(value));
    }
    T TakeValue() {
        RethrowIfFailed();
        TakeOnce();
        return std::move(*_value);
    }

private:
    std::optional<T> _value;
};

template <>
class TaskPromise<void> : public TaskPromiseBase {
public:
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
    void TakeValue() {
        RethrowIfFailed();
        TakeOnce();
    }
};

template <typename T>
class TaskAwaiter : public TaskAwaiterBase {
public:
    explicit TaskAwaiter(TaskPromise<T>* task) noexcept : TaskAwaiterBase(task) {}
    T await_resume() { return static_cast<TaskPromise<T>&>(Resumed()).TakeValue(); }
};

}  // namespace detail

template <typename T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;

    // An empty task: awaiting it throws std::logic_error.
    Task() noexcept = default;
    Task(Task&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            _frame = std::exchange(other._frame, {});
        }
        return *this;
    }
    ~Task() { Reset(); }

    bool IsValid() const noexcept { return static_cast<bool>(_frame); }
    // Finished, whatever the outcome.
    bool IsCompleted() const noexcept { return _frame && _frame.promise().IsDone(); }
    TaskStatus Status() const noexcept { return _frame ? _frame.promise().Status() : TaskStatus::Pending; }

    // The value, or the error rethrown; for callers that are not flows.
    T GetResult() {
        if (!IsCompleted()) throw std::logic_error("the task has not finished");
        return _frame.promise().TakeValue();
    }

    // Lets the flow run on by itself.
    void Forget() && {
        if (!_frame) return;
        auto frame = std::exchange(_frame, {});
        if (!frame.promise().Detach(frame)) frame.promise().DestroyByOwner(frame);
    }

    // Destroys the flow now (see above); the task is empty afterwards.
    void Reset() noexcept {
        if (_frame) {
            const auto frame = std::exchange(_frame, {});
            frame.promise().DestroyByOwner(frame);
        }
    }

    detail::TaskAwaiter<T> operator co_await() const noexcept { return detail::TaskAwaiter<T>(Promise()); }

private:
    friend class detail::TaskPromise<T>;
    explicit Task(std::coroutine_handle<promise_type> frame) noexcept : _frame(frame) {}
    promise_type* Promise() const noexcept { return _frame ? &_frame.promise() : nullptr; }

    std::coroutine_handle<promise_type> _frame;
};

namespace detail {

template <typename T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

}  // namespace detail

}  // namespace engine
