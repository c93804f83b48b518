/*
 * Runs an action periodically as a coroutine that awaits game-time delays. Start puts a
 * cancellation source into the shared control block and gives its token to the loop; Stop cancels
 * and drops that source, and a loop that ends by itself clears it through EndLoop. The loop works
 * on copies and a weak pointer, so it may outlive the updater.
 */
#include "foundation/engine/IntervalAsyncUpdater.h"

#include <chrono>
#include <stdexcept>

#include "engine/async/DelayType.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/Waits.h"
#include "foundation/logging/Log.h"
#include "foundation/util/ApplicationUtils.h"
#include "foundation/util/TimeDelta.h"

namespace QF::Utils::AsyncUpdater {
namespace {

std::chrono::duration<double> Seconds(TimeSpan span) { return std::chrono::duration<double>(span); }

}  // namespace

TimeSpan SafeConverter::ToTimeSpan(float seconds) {
    try {
        return TimeDelta::FromSec(seconds).Span();
    } catch (const std::overflow_error&) {
        return TimeSpan::max();
    }
}

BaseAsyncUpdater::BaseAsyncUpdater(QF::Events::Action<> updateAction) : _updateAction(std::move(updateAction)) {}

BaseAsyncUpdater::~BaseAsyncUpdater() { Stop(); }

void BaseAsyncUpdater::Start() {
    Stop();
    // Set before the loop starts, because the loop may run and even end inside the AsyncUpdate
    // call, and EndLoop must then find this source to clear it.
    _control->source = std::make_shared<engine::CancellationTokenSource>();
    _loop = AsyncUpdate(_control->source->Token());
}

void BaseAsyncUpdater::Stop() {
    if (_control->source) {
        _control->source->Cancel();
        _control->source.reset();
    }
    // The flow may be the caller (an action that stops its own updater): let it end by itself.
    std::move(_loop).Forget();
}

void BaseAsyncUpdater::Update() const {
    if (_updateAction) _updateAction();
}

void BaseAsyncUpdater::EndLoop(const std::weak_ptr<Control>& control, const engine::CancellationToken& token) {
    const auto shared = control.lock();
    // Comparing tokens protects a newer loop: if the action restarts the updater and then throws,
    // the old loop arrives here with its old token and leaves the new source in place.
    if (shared && shared->source && shared->source->Token() == token) shared->source.reset();
}

IntervalAsyncUpdater::IntervalAsyncUpdater(QF::Events::Action<> updateAction, float interval, float startDelay)
    : BaseAsyncUpdater(std::move(updateAction)),
      _interval(SafeConverter::ToTimeSpan(interval)),
      _startDelay(SafeConverter::ToTimeSpan(startDelay)) {}

engine::Task<> IntervalAsyncUpdater::AsyncUpdate(engine::CancellationToken cancellationToken) {
    return TickLoop(_updateAction, _interval, _startDelay, std::move(cancellationToken), _control);
}

engine::Task<> IntervalAsyncUpdater::TickLoop(QF::Events::Action<> action, TimeSpan interval, TimeSpan startDelay,
                                              engine::CancellationToken token, std::weak_ptr<Control> control) {
    try {
        // With a zero or negative delay there is no wait, so the first call of the action can
        // happen before Start returns.
        if (startDelay > TimeSpan::zero())
            co_await engine::Delay(Seconds(startDelay), engine::DelayType::GameTime, token);
        while (ApplicationUtils::IsPlaying(false)) {
            if (action) action();
            co_await engine::Delay(Seconds(interval), engine::DelayType::GameTime, token);
        }
    } catch (...) {
        // A cancelled wait ends the loop quietly; anything else ends it too, but not silently.
        if (engine::IsCancellation(std::current_exception())) co_return;
        Logger::Log::TraceException(std::current_exception(), true);
    }
    EndLoop(control, token);
}

}  // namespace QF::Utils::AsyncUpdater
