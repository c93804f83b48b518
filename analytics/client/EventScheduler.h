#pragma once

#include <deque>
#include <memory>
#include <optional>

#include "analytics/client/AnalyticsLog.h"
#include "analytics/client/AnalyticsStateManager.h"
#include "analytics/client/CustomAnalyticsSettings.h"
#include "analytics/client/EventQueue.h"
#include "analytics/client/EventStatus.h"

namespace QF::Analytics {

// Decides once per frame whether a batch is due, hands it to the logger and
// settles every record by its outcome.
class EventScheduler {
public:
    enum class ReturnToQueueResult { NoStateFound = 0, MaxRetryCountReachedInNextSession = 1, Return = 2 };

    EventScheduler(const CustomAnalyticsSettings& settings, AnalyticsStateManager& stateManager, EventQueue& queue,
                   IEventLogger& logger);
    ~EventScheduler();

    void Update();
    void OnEventSent(const Guid& id, const EventStatus& status);

    bool IsPreloaded() const { return _isPreloaded; }
    const EventQueue::IdSet& CurrentSessionSkipEventIds() const { return _currentSessionSkipEventIds; }

private:
    bool TryPreloadEvents();
    ReturnToQueueResult ReturnToQueueOrDiscard(const Guid& id, int maxRetries, bool isConnectionError);
    void ReturnToQueue(const Guid& id, AnalyticsEventState& event, bool isConnectionError);
    void HandleEventSentException(const Guid& id, const EventStatus& status, ReturnToQueueResult result, int maxRetries);

    const CustomAnalyticsSettings& _settings;
    AnalyticsStateManager& _stateManager;
    EventQueue& _queue;
    IEventLogger& _logger;
    AnalyticsLog _log;
    EventQueue::IdSet _currentSessionSkipEventIds;
    bool _isPreloaded = false;
    bool _toldNoCollector = false;
    std::optional<std::deque<Guid>> _idsToPreload;
    // Outcomes that arrive after the scheduler is gone are dropped.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace QF::Analytics
