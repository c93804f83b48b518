#include "analytics/client/EventScheduler.h"

#include "analytics/client/AnalyticsExceptions.h"
#include "analytics/client/RemoteExceptionFactory.h"

namespace QF::Analytics {

namespace {

const char* ResultName(EventScheduler::ReturnToQueueResult result) {
    switch (result) {
        case EventScheduler::ReturnToQueueResult::NoStateFound: return "NoStateFound";
        case EventScheduler::ReturnToQueueResult::MaxRetryCountReachedInNextSession:
            return "MaxRetryCountReachedInNextSession";
        case EventScheduler::ReturnToQueueResult::Return: return "Return";
    }
    return "Unknown";
}

}  // namespace

EventScheduler::EventScheduler(const CustomAnalyticsSettings& settings, AnalyticsStateManager& stateManager,
                               EventQueue& queue, IEventLogger& logger)
    : _settings(settings),
      _stateManager(stateManager),
      _queue(queue),
      _logger(logger),
      _log(settings.LogFormatCallback, settings.LogExceptionCallback) {}

EventScheduler::~EventScheduler() { *_alive = false; }

void EventScheduler::Update() {
    if (!TryPreloadEvents()) return;
    // Said once, whatever the network: without a collector nothing is ever sent.
    if (_settings.Endpoint.empty()) {
        if (!_toldNoCollector)
            _log.Log("EventScheduler: no analytics collector is configured; the events stay queued in the data folder");
        _toldNoCollector = true;
        return;
    }
    if (_settings.Reachability() == engine::NetworkReachability::NotReachable) return;
    if (!_settings.Enabled()) return;
    auto* runtime = _stateManager.RuntimeState();
    if (!runtime) return;
    UtcTime now = _settings.UtcNow();
    int ready = _queue.GetUnusedCount(now, _currentSessionSkipEventIds);
    if (ready == 0) return;
    bool flushDue = now > runtime->LastFlushTime + _settings.DefaultFlushInterval;
    if (ready <= _settings.MaxBatchSize && !flushDue) return;
    auto batch = _queue.TryDequeue(now, _settings.MaxBatchSize, _currentSessionSkipEventIds);
    std::weak_ptr<bool> alive = _alive;
    _logger.LogEvents(batch, [this, alive](const Guid& id, const EventStatus& status) {
        if (auto token = alive.lock(); token && *token) OnEventSent(id, status);
    });
    runtime->LastFlushTime = now;
}

bool EventScheduler::TryPreloadEvents() {
    if (_isPreloaded) return true;
    if (!_idsToPreload) {
        _log.Log("EventScheduler.TryPreloadEvents: preload persisted event IDs");
        auto ids = _stateManager.GetPersistedEvents();
        _idsToPreload.emplace(ids.begin(), ids.end());
        _log.Log("EventScheduler.TryPreloadEvents: found {0} persisted event IDs", _idsToPreload->size());
    }
    if (_idsToPreload->empty()) {
        _log.Log("EventScheduler.TryPreloadEvents: preload persisted events finished");
        _isPreloaded = true;
        return true;
    }
    Guid id = _idsToPreload->front();
    _idsToPreload->pop_front();
    _log.Log("EventScheduler.TryPreloadEvents: preload persisted event {0}", id);
    if (auto event = _stateManager.LoadEvent(id)) _queue.Enqueue(event);
    return false;
}

void EventScheduler::OnEventSent(const Guid& id, const EventStatus& status) {
    _log.Log("EventScheduler.OnEventSent: {0}, {1}", id, status);
    auto* persistent = _stateManager.PersistentState();
    auto setError = [&](std::string text) {
        if (persistent) persistent->LastUploadError = std::move(text);
    };
    int maxRetries = 0;
    bool connection = false;
    switch (status.State) {
        case EventStatusState::Success:
            setError("");
            _queue.Discard(id);
            return;
        case EventStatusState::ValidationFailed:
            setError("invalid");
            maxRetries = _settings.ValidationRetryCount;
            break;
        case EventStatusState::ServerFailed:
            setError("server " + std::to_string(status.ResponseCode));
            maxRetries = _settings.ServerErrorRetryCount;
            break;
        case EventStatusState::UnknownFailed:
            setError("unknown");
            maxRetries = _settings.ServerErrorRetryCount;
            break;
        case EventStatusState::ConnectionFailed:
            setError("connection");
            maxRetries = _settings.ConnectionErrorRetryCount;
            connection = true;
            break;
        default:
            _log.Error("EventScheduler.OnEventSent: unknown status {0}", status);
            return;
    }
    ReturnToQueueResult result = ReturnToQueueOrDiscard(id, maxRetries, connection);
    if (result != ReturnToQueueResult::Return) HandleEventSentException(id, status, result, maxRetries);
}

void EventScheduler::HandleEventSentException(const Guid& id, const EventStatus& status, ReturnToQueueResult result,
                                              int maxRetries) {
    auto message = [&](const std::string& first) {
        return first + "(error = " + status.Error + ", result = " + ResultName(result) + ", " +
               std::to_string(maxRetries) + " max retries)";
    };
    std::string ids = id.ToString();
    switch (status.State) {
        case EventStatusState::ValidationFailed:
            _log.Exception(EventValidationFailedException(
                message("EventScheduler.OnEventSent: event " + ids + " validation failed, discard it ")));
            break;
        case EventStatusState::ServerFailed:
        case EventStatusState::UnknownFailed:
            _log.Exception(RemoteExceptionFactory::CreateServerExceptionFromError(
                status.ResponseCode, status.Error,
                message("EventScheduler.OnEventSent: event " + ids + " server / unknown error happens, discard it ")));
            break;
        case EventStatusState::ConnectionFailed:
            _log.Exception(RemoteExceptionFactory::CreateConnectionExceptionFromError(
                status.Error,
                message("EventScheduler.OnEventSent: event " + ids + " server connection error happens, discard it ")));
            break;
        default: break;
    }
}

EventScheduler::ReturnToQueueResult EventScheduler::ReturnToQueueOrDiscard(const Guid& id, int maxRetries,
                                                                           bool isConnectionError) {
    AnalyticsEventState* event = _queue.Lookup(id);
    if (!event) {
        _log.Error("EventScheduler.ReturnToQueueOrDiscard: no event state found for event {0}, discard it", id);
        _queue.Discard(id);
        return ReturnToQueueResult::NoStateFound;
    }
    int n = event->RetryCount + 1;
    _log.Log("EventScheduler.ReturnToQueueOrDiscard: update retry count for event {0} to {1}", id, n);
    if (n < maxRetries) {
        event->RetryCount = n;
    } else {
        auto* runtime = _stateManager.RuntimeState();
        if (!runtime || event->SessionId != runtime->SessionId) {
            _log.Warning("EventScheduler.ReturnToQueueOrDiscard: retry count for event {0} is {1} > maximum {2}, discard it",
                         id, n, maxRetries);
            _queue.Discard(id);
            return ReturnToQueueResult::MaxRetryCountReachedInNextSession;
        }
        _log.Warning("EventScheduler.ReturnToQueueOrDiscard: retry count for event {0} is {1} > maximum {2} in current "
                     "session, keep it one more session",
                     id, n, maxRetries);
        _currentSessionSkipEventIds.insert(id);
        event->RetryCount = 0;
    }
    ReturnToQueue(id, *event, isConnectionError);
    return ReturnToQueueResult::Return;
}

void EventScheduler::ReturnToQueue(const Guid& id, AnalyticsEventState& event, bool isConnectionError) {
    event.LastRequestTime = _settings.UtcNow();
    event.IsLastConnectionError = isConnectionError;
    _queue.AdvanceCurrentSessionRetryCount(id);
    _queue.ReturnToQueue(id);
}

}  // namespace QF::Analytics
