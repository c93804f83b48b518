#pragma once

#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/DelayType.h"
#include "engine/async/Task.h"
#include "engine/async/TimeoutException.h"
#include "engine/async/detail/SlotAwaiter.h"
#include "engine/async/detail/Watchers.h"

namespace engine {

// Waits for the task at most the span, counted like a delay on the given clock
// (tested in the update pass, before the waits). When the time runs out first,
// the wait fails with TimeoutException and the task itself is not stopped:
//   WithTimeout(std::move(task), ...)  takes the task; it runs on by itself,
//                                      and a later failure is reported to
//                                      UnobservedErrors
//   WithTimeout(task, ...)             borrows it; it stays with its owner,
//                                      who may wait for it again
// Otherwise the wait ends with the task's value or error, in the same pass.
// To stop the task as well, give it a token from a TimeoutController instead.
template <typename T>
Task<T> WithTimeout(Task<T>&& task, std::chrono::duration<double> span, DelayType type);
template <typename T>
Task<T> WithTimeout(Task<T>& task, std::chrono::duration<double> span, DelayType type);

namespace detail {

template <typename T>
class TimeoutState : public RaceState {
public:
    template <typename... Value>
    void Succeed(size_t, Value&&... value) {
        SettleOnce([&] {
            if constexpr (!std::is_void_v<T>) _value.emplace(std::forward<Value>(value)...);
        });
    }
    void TimeOut() {
        SettleOnce([&] { _timedOut = true; });
    }

    bool TimedOut() const { return _timedOut; }
    T Take() {
        RethrowIfFailed();
        if constexpr (!std::is_void_v<T>) return std::move(*_value);
    }

private:
    bool _timedOut = false;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> _value;
};

template <typename T, typename TaskRef>
Task<T> RunWithTimeout(TaskRef task, std::chrono::duration<double> span, DelayType type) {
    auto state = std::make_shared<TimeoutState<T>>();
    CancellationTokenSource timer;
    timer.CancelAfter(span, type);
    auto expiry = timer.Token().Register([state] { state->TimeOut(); });
    Task<void> watcher = Watch<T, TaskRef>(std::forward<TaskRef>(task), state, 0);
    co_await SlotAwaiter(state->done);
    if (state->TimedOut()) {
        if constexpr (std::is_reference_v<TaskRef>) {
            watcher.Reset();  // stops waiting; the task stays with its owner
        } else {
            std::move(watcher).Forget();
        }
        throw TimeoutException();
    }
    if (!watcher.IsCompleted()) std::move(watcher).Forget();  // it is just finishing
    co_return state->Take();
}

}  // namespace detail

template <typename T>
Task<T> WithTimeout(Task<T>&& task, std::chrono::duration<double> span, DelayType type) {
    return detail::RunWithTimeout<T, Task<T>>(std::move(task), span, type);
}

template <typename T>
Task<T> WithTimeout(Task<T>& task, std::chrono::duration<double> span, DelayType type) {
    return detail::RunWithTimeout<T, Task<T>&>(task, span, type);
}

}  // namespace engine
