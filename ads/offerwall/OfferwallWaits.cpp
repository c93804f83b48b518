/*
 * Polls a condition once per frame, or sleeps for a span of game time, and reports a fired token
 * as a result value that callers can branch on.
 */
#include "ads/offerwall/OfferwallWaits.h"

#include <chrono>

#include "engine/async/SuppressCancellationThrow.h"
#include "engine/async/Waits.h"
#include "engine/core/Engine.h"

namespace Dozered::Core::Controller::Offerwall {

engine::Task<WaitEnd> WaitWhileBusy(std::function<bool()> busy, engine::CancellationToken token,
                                    std::optional<double> limitSeconds) {
    double waited = 0;
    while (busy()) {
        // Checked between frames, after the condition, so the wait can overrun: a limit of 1 with
        // frames of 0.4 seconds ends at 1.2.
        if (limitSeconds && waited >= *limitSeconds) co_return WaitEnd::TimedOut;
        auto frame = engine::SuppressCancellationThrow(engine::NextFrame(token));
        const bool cancelled = co_await frame;
        if (cancelled) co_return WaitEnd::Cancelled;
        waited += engine::Engine::Current().Time().deltaTime;
    }
    co_return WaitEnd::Done;
}

engine::Task<bool> DelayUnlessCancelled(double seconds, engine::CancellationToken token) {
    auto delay = engine::SuppressCancellationThrow(
        engine::Delay(std::chrono::duration<double>(seconds), engine::DelayType::GameTime, std::move(token)));
    const bool cancelled = co_await delay;
    co_return !cancelled;
}

}  // namespace Dozered::Core::Controller::Offerwall
