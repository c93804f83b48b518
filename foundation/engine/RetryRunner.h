#pragma once

#include <cmath>
#include <functional>
#include <utility>

#include "engine/async/CancellationTokenOnDestroy.h"
#include "engine/async/DelayType.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "foundation/engine/EngineContext.h"

namespace QF::Utils::Execution {

template <typename T>
class IRunner {
public:
    virtual ~IRunner() = default;
    // Reports an attempt's result; a rejected one is retried while retries are left.
    virtual void OnIterationFinished(T iterationResult) = 0;
    // Reports a result that must not be retried.
    virtual void ForceFinish(T result) = 0;
};

// Repeats an attempt with growing waits (e^n seconds of game time after the
// n-th rejection, n from 0) until the check accepts its result or the retries
// run out; then hands the result over. The waits run with the engine context
// and end with it.
template <typename T>
class RetryRunner : public IRunner<T> {
public:
    using Runner = std::function<void(IRunner<T>&)>;
    using Check = std::function<bool(const T&)>;
    using ResultCallback = std::function<void(T)>;

    explicit RetryRunner(EngineContext& engineContext) : _engineContext(engineContext.HandleAs<EngineContext>()) {
        Reset();
    }
    RetryRunner(const RetryRunner&) = delete;
    RetryRunner& operator=(const RetryRunner&) = delete;

    void Handle(Runner runner, Check check, ResultCallback resultCallback, bool alwaysTriggerLastIteration = true,
                int retryCount = 4) {
        Reset();
        _runner = std::move(runner);
        _check = std::move(check);
        _resultCallback = std::move(resultCallback);
        _alwaysTriggerLastIteration = alwaysTriggerLastIteration;
        _retryCount = retryCount;
        _isFinished = false;
        _runner(*this);
    }

    void Run() {
        _isFinished = false;
        _runner(*this);
    }

    void OnIterationFinished(T iterationResult) override { Report(std::move(iterationResult), false); }
    void ForceFinish(T result) override { Report(std::move(result), true); }

    void Reset() {
        _retryRoutine.Reset();
        _retryIteration = -1;
        _isFinished = true;
    }

    bool IsFinished() const { return _isFinished; }
    int RetryIteration() const { return _retryIteration; }

private:
    void Report(T result, bool forced) {
        if (_check(result)) {
            Finish(std::move(result));
            return;
        }
        ++_retryIteration;
        const float delay = std::exp(static_cast<float>(_retryIteration));
        if (!forced && _retryIteration < _retryCount) {
            _retryRoutine = WaitThenRun(delay);
            return;
        }
        if (_alwaysTriggerLastIteration) Finish(std::move(result));
    }

    void Finish(T result) {
        Reset();
        if (_resultCallback) _resultCallback(std::move(result));
    }

    engine::Task<> WaitThenRun(float seconds) {
        EngineContext* context = _engineContext.Get();
        if (!context) co_return;  // no context left to wait on
        co_await engine::Delay(std::chrono::duration<double>(seconds), engine::DelayType::GameTime,
                               engine::GetCancellationTokenOnDestroy(*context));
        // Let go of this flow first: the attempt may reset the runner, which would destroy a waiting flow.
        std::move(_retryRoutine).Forget();
        Run();
    }

    engine::Handle<EngineContext> _engineContext;
    Runner _runner;
    Check _check;
    ResultCallback _resultCallback;
    bool _alwaysTriggerLastIteration = true;
    int _retryCount = 4;
    int _retryIteration = -1;
    engine::Task<> _retryRoutine;
    bool _isFinished = true;
};

}  // namespace QF::Utils::Execution
