#pragma once

#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "foundation/events/Delegate.h"
#include "foundation/util/TimeSpan.h"

namespace QF::Utils::AsyncUpdater {

// Seconds as a time span for the periodic ticks: whole milliseconds, halves
// away from zero; a value too large gives the largest span; NaN throws
// std::invalid_argument.
class SafeConverter {
public:
    static TimeSpan ToTimeSpan(float seconds);
};

// A periodic action on the main thread, run by a loop of awaitable waits that
// is cancelled by Stop and by the updater's destruction.
class BaseAsyncUpdater {
public:
    virtual ~BaseAsyncUpdater();
    BaseAsyncUpdater(const BaseAsyncUpdater&) = delete;
    BaseAsyncUpdater& operator=(const BaseAsyncUpdater&) = delete;

    // Stops a running loop and starts a new one; it runs up to its first wait before Start returns.
    void Start();
    void Stop();
    // From Start until Stop, or until the loop ended by an error of the action
    // (which is logged) or the end of play: a loop that no longer ticks never
    // reports itself active, so a caller that starts it when inactive can.
    bool IsActive() const { return _control->source != nullptr; }
    // Calls the action once, directly.
    void Update() const;

protected:
    explicit BaseAsyncUpdater(QF::Events::Action<> updateAction);

    // What the loop shares with its updater: the source of the running loop
    // (empty when none runs). The loop holds it weakly, so it never touches a
    // destroyed updater.
    struct Control {
        std::shared_ptr<engine::CancellationTokenSource> source;
    };

    // The loop itself; it must not touch the updater once it has started.
    virtual engine::Task<> AsyncUpdate(engine::CancellationToken cancellationToken) = 0;
    // Marks the loop of `token` as ended, unless a newer loop runs.
    static void EndLoop(const std::weak_ptr<Control>& control, const engine::CancellationToken& token);

    QF::Events::Action<> _updateAction;
    std::shared_ptr<Control> _control = std::make_shared<Control>();

private:
    engine::Task<> _loop;
};

// Calls its action after a start delay, then again each interval after the
// previous call returned, in scaled game time: nothing while the time scale is
// 0 or the application is in the background, and missed periods are not made up.
class IntervalAsyncUpdater : public BaseAsyncUpdater {
public:
    // Interval and start delay in seconds; a negative start delay means none.
    IntervalAsyncUpdater(QF::Events::Action<> updateAction, float interval, float startDelay);

    TimeSpan Interval() const { return _interval; }
    TimeSpan StartDelay() const { return _startDelay; }

protected:
    engine::Task<> AsyncUpdate(engine::CancellationToken cancellationToken) override;

private:
    // Works on copies only, so that it never reaches a destroyed updater.
    static engine::Task<> TickLoop(QF::Events::Action<> action, TimeSpan interval, TimeSpan startDelay,
                                   engine::CancellationToken token, std::weak_ptr<Control> control);

    TimeSpan _interval;
    TimeSpan _startDelay;
};

}  // namespace QF::Utils::AsyncUpdater
