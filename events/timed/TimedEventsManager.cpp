/*
 * Runs the scheduler step, once a second while the updater ticks: a locked controller stops it, an
 * unfinished active event keeps its place, and a finished one is ended before the configured
 * events are tried in the same step.
 */
#include "events/timed/TimedEventsManager.h"

namespace QF::TimedEventsManager {

TimedEventsManager::TimedEventsManager(ITimedEventController& controller, const IEventManagerTimeProvider& timeProvider)
    : _controller(controller),
      _timeProvider(timeProvider),
      _updater(QF::Events::Action<>([this] { Update(); }), 1.0f, -1.0f) {}

void TimedEventsManager::Start() {
    _updater.Stop();
    _updater.Start();
}

void TimedEventsManager::Stop() { _updater.Stop(); }

bool TimedEventsManager::ActiveEventShouldEnd() const {
    return _controller.ActiveEventEndTime() <= _timeProvider.InterpolatedTime();
}

void TimedEventsManager::Update() {
    if (!_controller.IsUnlocked()) return;
    if (_controller.HasActiveEvent()) {
        if (!ActiveEventShouldEnd()) return;
        _controller.EndActiveEvent();
    }
    TryStartNewEvent();
}

// List order is the priority: a refused event lets the next one try, and the first accepted one
// ends the search.
void TimedEventsManager::TryStartNewEvent() {
    const auto* events = _controller.EventsInfo();
    if (!events) return;
    const DateTime now = _timeProvider.InterpolatedTime();
    for (const ITimedEventInfo* info : *events)
        if (info && info->StartTime() <= now && now <= info->EndTime() && _controller.TryStartEvent(*info)) return;
}

}  // namespace QF::TimedEventsManager
