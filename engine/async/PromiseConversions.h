#pragma once

#include <exception>
#include <type_traits>
#include <utility>

#include "engine/async/Promise.h"
#include "engine/async/Task.h"

namespace engine {

// A task that finishes when the promise settles: with its value, or failing
// with its error. The flow that awaits it resumes inside Resolve or Reject.
template <typename T>
Task<T> ToTask(Promise<T> promise) {
    co_return co_await promise;
}

namespace detail {

template <typename T>
Task<void> SettleFromTask(Task<T> task, Promise<T> promise) {
    std::exception_ptr error;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
        } else {
            auto value = co_await task;
            promise.Resolve(std::move(value));
            co_return;
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        promise.Reject(error);
    } else if constexpr (std::is_void_v<T>) {
        promise.Resolve();
    }
}

}  // namespace detail

// A promise that settles when the task finishes: resolved with its value, or
// rejected with its error (a cancellation too). The task runs on by itself.
// Call on the main thread.
template <typename T>
Promise<T> ToPromise(Task<T> task) {
    Promise<T> promise;
    detail::SettleFromTask(std::move(task), promise).Forget();
    return promise;
}

}  // namespace engine
