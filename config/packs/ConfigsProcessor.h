#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "config/packs/ConfigsTaskQueue.h"
#include "engine/async/ThreadPool.h"
#include "foundation/engine/CustomTimer.h"
#include "foundation/logging/Log.h"

namespace QF::Configs::Impl {

// Runs a cycle's queue: every background step on one thread-pool work item,
// the main-thread steps from ProcessOnMainThread at most once per 0.33 s of
// unscaled time. The worker hands the result to the callback (the loader's
// merge) and then publishes it.
template <typename T>
class ConfigsProcessor : public std::enable_shared_from_this<ConfigsProcessor<T>> {
public:
    using Queue = ConfigsTaskQueue<T>;
    using Result = typename Queue::Result;
    using Callback = std::function<void(const Result&)>;

    static constexpr float MainThreadInterval = 0.33f;

    ConfigsProcessor(std::shared_ptr<Queue> queue, Callback callback)
        : _queue(std::move(queue)), _callback(std::move(callback)), _mainThreadTimer(MainThreadInterval) {}

    void ScheduleOnBackgroundThread(engine::ThreadPool& pool = engine::ThreadPool::Shared()) {
        pool.Enqueue([self = this->shared_from_this()] { self->RunWorker(); });
    }

    // Main thread, every frame.
    void ProcessOnMainThread() {
        if (_mainThreadTimer.UnscaledDeltaTick()) _queue->ProcessOnMainThread();
    }

    // The worker ends at its next check without a result.
    void Stop() { _isStopped.store(true); }

    // nullptr until the cycle ended.
    std::shared_ptr<const Result> GetResult() const {
        std::lock_guard lock(_resultLock);
        return _result;
    }

private:
    void RunWorker() {
        bool callbackRan = false;
        try {
            std::optional<Result> result;
            do {
                const bool stepped = _queue->ProcessOnBackgroundThread();
                if (_isStopped.load()) return;
                result = _queue->TryGetResult();
                // Waiting for a throttled main-thread step: don't spin.
                if (!result && !stepped) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            } while (!result);
            callbackRan = true;
            _callback(*result);
            Publish(std::move(*result));
        } catch (...) {
            QF::Utils::Logger::Log::TraceException(std::current_exception(), true);
            Result failed = Result::Failed();
            if (!callbackRan) {
                try {
                    _callback(failed);
                } catch (...) {
                    QF::Utils::Logger::Log::TraceException(std::current_exception(), true);
                }
            }
            Publish(std::move(failed));
        }
    }

    void Publish(Result result) {
        std::lock_guard lock(_resultLock);
        _result = std::make_shared<const Result>(std::move(result));
    }

    std::shared_ptr<Queue> _queue;
    Callback _callback;
    QF::Utils::CustomTimer _mainThreadTimer;
    std::atomic<bool> _isStopped{false};
    mutable std::mutex _resultLock;
    std::shared_ptr<const Result> _result;
};

}  // namespace QF::Configs::Impl
