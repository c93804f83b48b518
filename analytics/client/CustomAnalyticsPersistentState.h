#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "analytics/client/AnalyticsJson.h"
#include "analytics/client/Guid.h"

namespace QF::Analytics {

// What the analytics library remembers about its user across runs ("state.json").
struct CustomAnalyticsPersistentState {
    UtcTime FirstSeen = std::chrono::system_clock::now();
    std::optional<Guid> UserId = Guid::NewGuid();
    // Optional values: an outside id may be set to none.
    std::map<std::string, std::optional<std::string>> PermanentUserProperties;
    bool IsUserIdDirty = false;
    std::optional<std::string> LastTrackedVersion;
    std::optional<std::string> StartVersion;
    Guid LastSessionId;
    int32_t LastSessionIndex = 0;
    std::optional<std::string> LastUploadError;
    int32_t UserEventCounter = 0;

    // One object, members in the order above, none as null.
    std::string ToJson() const;
    // Throws for text that is no such object.
    static CustomAnalyticsPersistentState FromJson(std::string_view text);
};

}  // namespace QF::Analytics
