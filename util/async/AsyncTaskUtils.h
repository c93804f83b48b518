#pragma once

#include <exception>
#include <utility>

#include "engine/async/Promise.h"
#include "engine/async/PromiseConversions.h"
#include "engine/async/Task.h"
#include "foundation/logging/Log.h"

namespace Dozered::Utils {

// Bridges between promises and awaitable tasks.
class AsyncTaskUtils {
public:
    // Completes with the promise's value, or fails with its error.
    template <typename T>
    static engine::Task<T> ConvertToTask(engine::Promise<T> promise) {
        return engine::ToTask(std::move(promise));
    }

    // Awaits the task; a failure is logged when `log` is true and then passed on.
    template <typename T>
    static engine::Task<T> SafeFail(engine::Task<T> task, bool log) {
        std::exception_ptr error;
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                co_return;
            } else {
                co_return co_await task;
            }
        } catch (...) {
            error = std::current_exception();
        }
        if (log) QF::Utils::Logger::Log::TraceException(error, true);
        std::rethrow_exception(error);
    }
};

}  // namespace Dozered::Utils
