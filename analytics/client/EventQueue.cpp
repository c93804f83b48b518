#include "analytics/client/EventQueue.h"

#include <cmath>

#include "foundation/util/SaturatingTime.h"

namespace QF::Analytics {

EventQueue::EventQueue(const CustomAnalyticsSettings& settings, AnalyticsStateManager& stateManager)
    : _settings(settings), _stateManager(stateManager), _log(settings.LogFormatCallback, settings.LogExceptionCallback) {}

AnalyticsEventState EventQueue::CreateEvent(const std::string& eventName, const Guid& sessionId,
                                            const std::optional<Guid>& userId, const TextMap& userProperties,
                                            const TextMap& eventProperties) const {
    AnalyticsEventState event;
    event.Id = Guid::NewGuid();
    event.EventName = eventName;
    event.SessionId = sessionId;
    event.UserId = userId;
    event.EventTime = _settings.UtcNow();
    event.UserProperties = userProperties;
    event.EventProperties = eventProperties;
    event.LastRequestTime = event.EventTime;
    return event;
}

void EventQueue::Enqueue(const std::string& eventName, const Guid& sessionId, const std::optional<Guid>& userId,
                         const TextMap& userProperties, const TextMap& eventProperties) {
    try {
        AnalyticsEventState event = CreateEvent(eventName, sessionId, userId, userProperties, eventProperties);
        Enqueue(event);
        _stateManager.SaveEvent(event.Id, event);
    } catch (...) {
        _log.CurrentException();
    }
}

void EventQueue::Enqueue(const std::optional<AnalyticsEventState>& event) {
    if (!event) {
        _log.Error("EventQueue.Enqueue: event is null");
        return;
    }
    if (auto found = _events.find(event->Id); found != _events.end()) {
        found->second->state = EventUseState{event, false};
        return;
    }
    _order.push_back(Entry{event->Id, EventUseState{event, false}});
    _events[event->Id] = std::prev(_order.end());
}

EventQueue::Duration EventQueue::GetNextRequestDelay(int retryCount, bool isConnectionError) const {
    if (retryCount <= 0) return Duration::zero();
    auto base = isConnectionError ? _settings.BaseRetryConnectionDelay : _settings.BaseRetryCommonDelay;
    double seconds = std::exp(static_cast<double>(retryCount)) * static_cast<double>(base.count());
    // Many retries make the delay astronomical (or infinite): it stays at the longest one.
    return QF::Utils::SaturatingCast<Duration>(std::chrono::duration<double>(seconds));
}

bool EventQueue::IsEventReadyForTime(const AnalyticsEventState& event, UtcTime time) const {
    auto delay = GetNextRequestDelay(GetCurrentSessionRetryCount(event.Id), event.IsLastConnectionError);
    return QF::Utils::SaturatingAdd(event.LastRequestTime, delay) <= time;
}

int EventQueue::GetUnusedCount(UtcTime time, const IdSet& skip) const {
    int count = 0;
    for (const Entry& entry : _order)
        if (!entry.state.IsUsed && !skip.contains(entry.id) && entry.state.Event &&
            IsEventReadyForTime(*entry.state.Event, time))
            ++count;
    return count;
}

std::vector<AnalyticsEventState> EventQueue::TryDequeue(UtcTime time, int maxCount, const IdSet& skip) {
    std::vector<Entry*> chosen;
    try {
        for (Entry& entry : _order) {
            if (static_cast<int>(chosen.size()) >= maxCount) break;
            if (skip.contains(entry.id) || entry.state.IsUsed) continue;
            if (!entry.state.Event) {
                _log.Warning("EventQueue.TryDequeue: event state is null for {0}", entry.id);
                continue;
            }
            if (IsEventReadyForTime(*entry.state.Event, time)) chosen.push_back(&entry);
        }
    } catch (...) {
        _log.CurrentException();
    }
    std::vector<AnalyticsEventState> batch;
    batch.reserve(chosen.size());
    for (Entry* entry : chosen) {
        entry->state.IsUsed = true;
        batch.push_back(*entry->state.Event);
    }
    return batch;
}

AnalyticsEventState* EventQueue::Lookup(const Guid& id) {
    auto found = _events.find(id);
    if (found == _events.end() || !found->second->state.Event) return nullptr;
    return &*found->second->state.Event;
}

void EventQueue::ReturnToQueue(const Guid& id) {
    _log.Log("EventQueue.ReturnToQueue: {0}", id);
    try {
        auto found = _events.find(id);
        if (found == _events.end()) return;
        EventUseState& state = found->second->state;
        state.IsUsed = false;
        if (state.Event) _stateManager.SaveEvent(id, *state.Event);
    } catch (...) {
        _log.CurrentException();
    }
}

void EventQueue::Discard(const Guid& id) {
    _log.Log("EventQueue.Discard: {0}", id);
    try {
        _stateManager.DeleteEvent(id);
        if (auto found = _events.find(id); found != _events.end()) {
            _order.erase(found->second);
            _events.erase(found);
        }
        _currentSessionRetryCounts.erase(id);
    } catch (...) {
        _log.CurrentException();
    }
}

void EventQueue::AdvanceCurrentSessionRetryCount(const Guid& id) {
    int count = GetCurrentSessionRetryCount(id) + 1;
    _log.Log("EventQueue.AdvanceCurrentSessionRetryCount: update current session retry count to {0} for {1}", count, id);
    _currentSessionRetryCounts[id] = count;
}

int EventQueue::GetCurrentSessionRetryCount(const Guid& id) const {
    auto found = _currentSessionRetryCounts.find(id);
    return found == _currentSessionRetryCounts.end() ? 0 : found->second;
}

}  // namespace QF::Analytics
