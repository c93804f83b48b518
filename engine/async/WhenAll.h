#pragma once

#include <concepts>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/detail/Watchers.h"

namespace engine {

// Waits for all tasks; they run at the same time (each started when it was
// called). The result holds their values in the order of the tasks, whatever
// order they finished in, and comes in the pass in which the last one
// finished. At the first failure (or cancellation) the combined task fails at
// once with that error; the others run on, and a later failure of one of them
// is reported to UnobservedErrors. An empty list completes at once.
template <typename T>
    requires(!std::is_void_v<T>)
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks);
Task<void> WhenAll(std::vector<Task<void>> tasks);
template <typename... Tasks>
    requires(std::same_as<Tasks, Task<void>> && ...)
Task<void> WhenAll(Tasks... tasks) {
    std::vector<Task<void>> list;
    (list.push_back(std::move(tasks)), ...);
    return WhenAll(std::move(list));
}

namespace detail {

template <typename T>
class WhenAllState : public RaceState {
public:
    explicit WhenAllState(size_t count) : _remaining(count), _values(count) {
        if (count == 0) done->Fire();
    }

    template <typename... Value>
    void Succeed(size_t index, Value&&... value) {
        bool last;
        {
            std::lock_guard lock(_mutex);
            if constexpr (!std::is_void_v<T>) _values[index].emplace(std::forward<Value>(value)...);
            last = !_settled && --_remaining == 0;
            if (last) _settled = true;
        }
        if (last) done->Fire();
    }

    // After done fired: the values in order, or the first error thrown.
    auto Take() {
        RethrowIfFailed();
        if constexpr (!std::is_void_v<T>) {
            std::vector<T> values;
            values.reserve(_values.size());
            for (auto& value : _values) values.push_back(std::move(*value));
            return values;
        }
    }

private:
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;
    size_t _remaining;
    std::vector<std::optional<Stored>> _values;
};

template <typename Result, typename T>
Task<Result> RunWhenAll(std::vector<Task<T>> tasks) {
    auto state = std::make_shared<WhenAllState<T>>(tasks.size());
    return Race<Result>(std::move(tasks), std::move(state));
}

}  // namespace detail

template <typename T>
    requires(!std::is_void_v<T>)
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    return detail::RunWhenAll<std::vector<T>>(std::move(tasks));
}

inline Task<void> WhenAll(std::vector<Task<void>> tasks) { return detail::RunWhenAll<void>(std::move(tasks)); }

}  // namespace engine
