#pragma once

#include <exception>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/detail/ResumeSlot.h"
#include "engine/async/detail/SlotAwaiter.h"

namespace engine::detail {

// A combinator watches each of its tasks through a small flow of its own. When
// the combinator is done, the watchers that still run (the one that just ended
// the race among them) are let go: their tasks run on, and what they end with
// later is reported like any unobserved error.
// What the watchers of one combinator share: the first outcome settles it and
// fires `done`; a failure that comes after is reported as unobserved.
class RaceState {
public:
    void Fail(std::exception_ptr error);

    const std::shared_ptr<ResumeSlot> done = std::make_shared<ResumeSlot>();

protected:
    // Runs `settle` under the lock when nothing has settled yet, then fires done.
    template <typename Settle>
    void SettleOnce(Settle&& settle) {
        {
            std::lock_guard lock(_mutex);
            if (_settled) return;
            _settled = true;
            settle();
        }
        done->Fire();
    }
    void RethrowIfFailed() const {
        if (_error) std::rethrow_exception(_error);
    }

    std::mutex _mutex;
    bool _settled = false;
    std::exception_ptr _error;
};

// TaskRef is Task<T>, owned by the watcher, or Task<T>&, borrowed. The state
// takes Succeed(index[, value]) and Fail(error).
template <typename T, typename TaskRef, typename State>
Task<void> Watch(TaskRef task, std::shared_ptr<State> state, size_t index) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            state->Succeed(index);
        } else {
            state->Succeed(index, co_await task);
        }
    } catch (...) {
        state->Fail(std::current_exception());
    }
}

inline void LetUnfinishedRunOn(std::vector<Task<void>>& watchers) {
    for (Task<void>& watcher : watchers)
        if (!watcher.IsCompleted()) std::move(watcher).Forget();
}

// Watches every task, waits until the state settles, lets the watchers that
// still run go on by themselves and gives the state's outcome.
template <typename Result, typename T, typename State>
Task<Result> Race(std::vector<Task<T>> tasks, std::shared_ptr<State> state) {
    std::vector<Task<void>> watchers;
    watchers.reserve(tasks.size());
    for (size_t i = 0; i < tasks.size(); ++i) watchers.push_back(Watch<T, Task<T>>(std::move(tasks[i]), state, i));
    co_await SlotAwaiter(state->done);
    LetUnfinishedRunOn(watchers);
    co_return state->Take();
}

}  // namespace engine::detail
