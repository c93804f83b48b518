#pragma once

// What reached the application's analytics client, read as the client keeps
// it: the event files it stored and the user properties of this run. For tests
// that link the game (the client is started by the game state's load).

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "analytics/client/AnalyticsEventState.h"
#include "analytics/client/CustomAnalytics.h"
#include "analytics/client/GameAnalytics.h"

namespace testkit {

// Every event file of the folder, oldest first; files that are no event record are left out.
inline std::vector<QF::Analytics::AnalyticsEventState> ReadAnalyticsEventFiles(const std::filesystem::path& cache) {
    std::vector<QF::Analytics::AnalyticsEventState> events;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(cache, error)) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        try {
            events.push_back(QF::Analytics::AnalyticsEventState::FromJson(text.str()));
        } catch (const std::exception&) {
        }
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const auto& a, const auto& b) { return a.EventTime < b.EventTime; });
    return events;
}

// The events the running client has stored so far; none before the game state loaded.
inline std::vector<QF::Analytics::AnalyticsEventState> StoredAnalyticsEvents() {
    auto* facade = Dozered::Analytics::GameAnalytics::Instance().Facade();
    if (!facade) return {};
    return ReadAnalyticsEventFiles(facade->CustomAnalytics().StateManager().CachePath());
}

inline std::optional<QF::Analytics::AnalyticsEventState> LastStoredAnalyticsEvent(const std::string& name) {
    auto events = StoredAnalyticsEvents();
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (it->EventName == name) return *it;
    return std::nullopt;
}

// A user property of this run as the client sends it (text), or none when it was never set.
inline std::optional<std::string> AnalyticsUserProperty(const std::string& name) {
    auto* facade = Dozered::Analytics::GameAnalytics::Instance().Facade();
    auto* runtime = facade ? facade->CustomAnalytics().StateManager().RuntimeState() : nullptr;
    if (!runtime) return std::nullopt;
    auto found = runtime->UserProperties.find(name);
    if (found == runtime->UserProperties.end()) return std::nullopt;
    return found->second;
}

}  // namespace testkit
