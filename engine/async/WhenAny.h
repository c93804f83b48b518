#pragma once

#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/detail/Watchers.h"

namespace engine {

// Waits for the first of the tasks to finish, in the pass in which it does,
// and gives its index (and value). When that first one failed, the combined
// task fails with its error. The others run on; a later failure of one of them
// is reported to UnobservedErrors. An empty list fails with std::invalid_argument.
Task<size_t> WhenAny(std::vector<Task<void>> tasks);
template <typename T>
    requires(!std::is_void_v<T>)
Task<std::pair<size_t, T>> WhenAny(std::vector<Task<T>> tasks);

namespace detail {

template <typename T>
class WhenAnyState : public RaceState {
public:
    template <typename... Value>
    void Succeed(size_t index, Value&&... value) {
        SettleOnce([&] {
            _winner = index;
            if constexpr (!std::is_void_v<T>) _value.emplace(std::forward<Value>(value)...);
        });
    }

    auto Take() {
        RethrowIfFailed();
        if constexpr (std::is_void_v<T>) {
            return _winner;
        } else {
            return std::pair<size_t, T>(_winner, std::move(*_value));
        }
    }

private:
    size_t _winner = 0;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> _value;
};

template <typename Result, typename T>
Task<Result> RunWhenAny(std::vector<Task<T>> tasks) {
    if (tasks.empty()) throw std::invalid_argument("WhenAny needs at least one task");
    co_return co_await Race<Result>(std::move(tasks), std::make_shared<WhenAnyState<T>>());
}

}  // namespace detail

inline Task<size_t> WhenAny(std::vector<Task<void>> tasks) { return detail::RunWhenAny<size_t>(std::move(tasks)); }

template <typename T>
    requires(!std::is_void_v<T>)
Task<std::pair<size_t, T>> WhenAny(std::vector<Task<T>> tasks) {
    return detail::RunWhenAny<std::pair<size_t, T>>(std::move(tasks));
}

}  // namespace engine
