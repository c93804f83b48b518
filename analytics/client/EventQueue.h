#pragma once

#include <chrono>
#include <list>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "analytics/client/AnalyticsEventState.h"
#include "analytics/client/AnalyticsLog.h"
#include "analytics/client/AnalyticsStateManager.h"
#include "analytics/client/CustomAnalyticsSettings.h"

namespace QF::Analytics {

// The records of this run waiting for delivery, in the order they arrived,
// each written to its file as it enters.
class EventQueue {
public:
    using IdSet = std::unordered_set<Guid>;
    using Duration = std::chrono::system_clock::duration;

    struct EventUseState {
        std::optional<AnalyticsEventState> Event;
        bool IsUsed = false;  // out in a batch
    };

    EventQueue(const CustomAnalyticsSettings& settings, AnalyticsStateManager& stateManager);

    void Enqueue(const std::string& eventName, const Guid& sessionId, const std::optional<Guid>& userId,
                 const TextMap& userProperties, const TextMap& eventProperties);
    void Enqueue(const std::optional<AnalyticsEventState>& event);
    std::vector<AnalyticsEventState> TryDequeue(UtcTime time, int maxCount, const IdSet& skip);
    int GetUnusedCount(UtcTime time, const IdSet& skip) const;
    // The held record, to change before handing it back.
    AnalyticsEventState* Lookup(const Guid& id);
    void ReturnToQueue(const Guid& id);
    void Discard(const Guid& id);
    void AdvanceCurrentSessionRetryCount(const Guid& id);
    int GetCurrentSessionRetryCount(const Guid& id) const;
    Duration GetNextRequestDelay(int retryCount, bool isConnectionError) const;
    bool IsEventReadyForTime(const AnalyticsEventState& event, UtcTime time) const;
    int TotalSize() const { return static_cast<int>(_order.size()); }

private:
    struct Entry {
        Guid id;
        EventUseState state;
    };
    AnalyticsEventState CreateEvent(const std::string& eventName, const Guid& sessionId,
                                    const std::optional<Guid>& userId, const TextMap& userProperties,
                                    const TextMap& eventProperties) const;

    const CustomAnalyticsSettings& _settings;
    AnalyticsStateManager& _stateManager;
    AnalyticsLog _log;
    std::list<Entry> _order;
    std::unordered_map<Guid, std::list<Entry>::iterator> _events;
    std::unordered_map<Guid, int> _currentSessionRetryCounts;
};

}  // namespace QF::Analytics
