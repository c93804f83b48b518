#pragma once

#include <chrono>
#include <vector>

#include "foundation/engine/IntervalAsyncUpdater.h"

// A small scheduler of timed events: it ends the active event once its end
// time has come and starts the first configured event whose window holds the
// present. It knows nothing of the game; its controller and clock are given.
namespace QF::TimedEventsManager {

using DateTime = std::chrono::system_clock::time_point;

class ITimedEventInfo {
public:
    virtual ~ITimedEventInfo() = default;
    virtual DateTime StartTime() const = 0;
    virtual DateTime EndTime() const = 0;
};

class ITimedEventController {
public:
    virtual ~ITimedEventController() = default;
    virtual bool HasActiveEvent() const = 0;
    // None while no configuration is loaded.
    virtual const std::vector<const ITimedEventInfo*>* EventsInfo() const = 0;
    virtual DateTime ActiveEventEndTime() const = 0;
    virtual bool IsUnlocked() const = 0;
    // Whether the event was started.
    virtual bool TryStartEvent(const ITimedEventInfo& info) = 0;
    virtual void EndActiveEvent() = 0;
};

class IEventManagerTimeProvider {
public:
    virtual ~IEventManagerTimeProvider() = default;
    virtual DateTime InterpolatedTime() const = 0;
};

class TimedEventsManager {
public:
    TimedEventsManager(ITimedEventController& controller, const IEventManagerTimeProvider& timeProvider);

    // (Re)starts the 1 s tick; its first step runs at once.
    void Start();
    void Stop();
    bool IsRunning() const { return _updater.IsActive(); }
    // One scheduler step.
    void Update();
    bool ActiveEventShouldEnd() const;

private:
    void TryStartNewEvent();

    ITimedEventController& _controller;
    const IEventManagerTimeProvider& _timeProvider;
    Utils::AsyncUpdater::IntervalAsyncUpdater _updater;
};

}  // namespace QF::TimedEventsManager
