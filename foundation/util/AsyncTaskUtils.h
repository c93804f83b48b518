#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/async/Promise.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "foundation/engine/Result.h"
#include "foundation/logging/Log.h"

namespace Dozered::Utils {

// Bridges from promises to awaitable tasks, and the two guarded ways of
// awaiting that flows use at their boundaries. Main thread only.
class AsyncTaskUtils {
public:
    // (success, error): success exactly when error is null.
    using Outcome = std::pair<bool, std::exception_ptr>;

    // Completes at the first update-stage poll after the promise settled (never
    // at once, even for a promise settled already); a rejection becomes
    // (false, error) instead of failing the task.
    static engine::Task<Outcome> ConvertToTask(engine::Promise<void> promise) {
        struct Record {
            bool isComplete = false;
            std::exception_ptr exception;
        };
        auto record = std::make_shared<Record>();
        promise.Then([record] { record->isComplete = true; }).Catch([record](std::exception_ptr error) {
            record->exception = std::move(error);
            record->isComplete = true;
        });
        // Awaited as a named wait: g++ 12 destroys a temporary awaited inside a
        // co_await expression twice when the suspended flow is destroyed.
        auto completed = engine::WaitUntil([record] { return record->isComplete; });
        co_await completed;
        co_return Outcome{record->exception == nullptr, record->exception};
    }

    // The same with the promise's value or error in a Result.
    template <typename T>
        requires(!std::is_void_v<T>)
    static engine::Task<QF::Utils::Result<T>> ConvertToTask(engine::Promise<T> promise) {
        struct Record {
            bool isComplete = false;
            std::optional<QF::Utils::Result<T>> result;
        };
        auto record = std::make_shared<Record>();
        promise
            .Then([record](const T& value) {
                record->result.emplace(QF::Utils::Result<T>::Of(value));
                record->isComplete = true;
            })
            .Catch([record](std::exception_ptr error) {
                record->isComplete = true;
                record->result.emplace(QF::Utils::Result<T>::Of(std::move(error)));
            });
        // Awaited as a named wait: g++ 12 destroys a temporary awaited inside a
        // co_await expression twice when the suspended flow is destroyed.
        auto completed = engine::WaitUntil([record] { return record->isComplete; });
        co_await completed;
        co_return std::move(*record->result);
    }

    // Awaits the task; any failure (a cancellation too) is logged as important
    // and swallowed: the typed form then gives T's default value.
    template <typename T>
    static engine::Task<T> SafeInvoke(engine::Task<T> task) {
        return Guarded(std::move(task), [](std::exception_ptr error) -> T {
            QF::Utils::Logger::Log::TraceException(error, true);
            if constexpr (!std::is_void_v<T>) return T{};
        });
    }

    // Awaits the task; a failure is logged as important when logException is
    // true and then passed on as the same exception object.
    template <typename T>
    static engine::Task<T> SafeFail(engine::Task<T> task, bool logException) {
        return Guarded(std::move(task), [logException](std::exception_ptr error) -> T {
            if (logException) QF::Utils::Logger::Log::TraceException(error, true);
            std::rethrow_exception(error);
        });
    }

private:
    // The task's value; on any failure, what onError makes of the error.
    template <typename T, typename OnError>
    static engine::Task<T> Guarded(engine::Task<T> task, OnError onError) {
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
        if constexpr (std::is_void_v<T>) {
            onError(error);
        } else {
            co_return onError(error);
        }
    }
};

}  // namespace Dozered::Utils
