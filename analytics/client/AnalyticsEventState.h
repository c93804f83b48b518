#pragma once

#include <map>
#include <optional>
#include <string>

#include "analytics/client/AnalyticsJson.h"
#include "analytics/client/Guid.h"

namespace QF::Analytics {

using TextMap = std::map<std::string, std::string>;

// One event record, stored as its own file until the service accepts it.
struct AnalyticsEventState {
    Guid Id;
    std::string EventName;
    Guid SessionId;
    std::optional<Guid> UserId;
    UtcTime EventTime;
    TextMap UserProperties;
    TextMap EventProperties;
    int32_t RetryCount = 0;
    UtcTime LastRequestTime;
    bool IsLastConnectionError = false;

    std::string ToJson() const;
    // Throws for text that is no such record.
    static AnalyticsEventState FromJson(std::string_view text);
};

// Per run, never stored.
struct CustomAnalyticsRuntimeState {
    UtcTime LastFlushTime;
    TextMap UserProperties;
    int32_t UserIdRevision = 0;
    Guid SessionId = Guid::NewGuid();
};

}  // namespace QF::Analytics
