#pragma once

#include <concepts>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/async/OperationCanceledException.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"

namespace engine {

// Awaits with cancellation reported as a result instead of an error: true (or
// an empty optional) when the wait or task ended by cancellation. Other errors
// pass through.
inline Task<bool> SuppressCancellationThrow(Task<void> task) {
    try {
        co_await task;
    } catch (const OperationCanceledException&) {
        co_return true;
    }
    co_return false;
}

template <typename T>
    requires(!std::is_void_v<T>)
Task<std::optional<T>> SuppressCancellationThrow(Task<T> task) {
    try {
        co_return co_await task;
    } catch (const OperationCanceledException&) {
        co_return std::nullopt;
    }
}

template <typename Wait>
    requires std::derived_from<Wait, FrameWait>
Task<bool> SuppressCancellationThrow(Wait wait) {
    try {
        co_await wait;
    } catch (const OperationCanceledException&) {
        co_return true;
    }
    co_return false;
}

}  // namespace engine
