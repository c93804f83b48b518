#include "analytics/client/GameAnalytics.h"

namespace Dozered::Analytics {

GameAnalytics& GameAnalytics::Instance() {
    static GameAnalytics instance;
    return instance;
}

void GameAnalytics::LogEvent(const IAnalyticsEvent& event) {
    _pending.push_back(LoggedAnalyticsEvent{event.EventName(), event.Properties()});
}

void GameAnalytics::SetUserProperty(const std::string& name, AnalyticsValue value) {
    _userProperties[name] = std::move(value);
}

void GameAnalytics::Reset() {
    _pending.clear();
    _userProperties.clear();
}

}  // namespace Dozered::Analytics
