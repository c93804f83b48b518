#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "analytics/client/IAnalyticsEvent.h"

namespace Dozered::Analytics {

// What an event looked like when it was logged.
struct LoggedAnalyticsEvent {
    std::string Name;
    AnalyticsProperties Properties;
};

// The game's analytics: takes events and user properties for delivery.
// Delivery (the disk queue and the batched upload) belongs to the analytics
// client; until it is in place events wait in Pending.
class GameAnalytics {
public:
    // The application's analytics (one per process; tests may Reset it).
    static GameAnalytics& Instance();

    void LogEvent(const IAnalyticsEvent& event);
    void SetUserProperty(const std::string& name, AnalyticsValue value);

    const std::vector<LoggedAnalyticsEvent>& Pending() const { return _pending; }
    const std::map<std::string, AnalyticsValue>& UserProperties() const { return _userProperties; }
    void Reset();

private:
    std::vector<LoggedAnalyticsEvent> _pending;
    std::map<std::string, AnalyticsValue> _userProperties;
};

}  // namespace Dozered::Analytics
