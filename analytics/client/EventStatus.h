#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "analytics/client/AnalyticsEventState.h"
#include "foundation/util/EnumDescription.h"

namespace QF::Analytics {

enum class EventStatusState { None = 0, Success = 1, ValidationFailed = 2, ServerFailed = 3, ConnectionFailed = 4, UnknownFailed = 5 };

constexpr auto DescribeEnum(EventStatusState) {
    using E = EventStatusState;
    return Utils::Enums::EnumDescription<E, 6>{"EventStatusState",
                                               {{{E::None, "None"},
                                                 {E::Success, "Success"},
                                                 {E::ValidationFailed, "ValidationFailed"},
                                                 {E::ServerFailed, "ServerFailed"},
                                                 {E::ConnectionFailed, "ConnectionFailed"},
                                                 {E::UnknownFailed, "UnknownFailed"}}}};
}

// The outcome of one record's delivery.
struct EventStatus {
    EventStatusState State = EventStatusState::None;
    int64_t ResponseCode = -1;  // -1: no request was made
    std::string Error;

    // "State: {0}, ResponseCode: {1}, Error: '{2}'"
    std::string ToString() const;
};

// Sends a batch and answers each record at most once, on the main thread,
// possibly after the call returned.
class IEventLogger {
public:
    using Handler = std::function<void(const Guid& id, const EventStatus& status)>;
    virtual ~IEventLogger() = default;
    virtual void LogEvents(const std::vector<AnalyticsEventState>& events, Handler handler) = 0;
};

}  // namespace QF::Analytics
