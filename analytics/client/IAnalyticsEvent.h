#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "analytics/client/AnalyticsJson.h"
#include "analytics/client/Guid.h"

namespace QF::Analytics {

// A property value of an event or of the user, turned into its invariant text
// by StringSerializer when the event is recorded; monostate is none.
using AnalyticsValue = std::variant<std::monostate, std::string, bool, int64_t, float, double, UtcTime, Guid>;
using AnalyticsProperties = std::map<std::string, AnalyticsValue>;

// One analytics event: its name and properties.
class IAnalyticsEvent {
public:
    virtual ~IAnalyticsEvent() = default;
    virtual std::string EventName() const = 0;
    virtual AnalyticsProperties EventProperties() const = 0;
};

// An event that is just its name and properties, built once.
class BasicAnalyticsEvent : public IAnalyticsEvent {
public:
    explicit BasicAnalyticsEvent(std::string name, AnalyticsProperties properties = {})
        : _name(std::move(name)), _properties(std::move(properties)) {}
    std::string EventName() const override { return _name; }
    AnalyticsProperties EventProperties() const override { return _properties; }

protected:
    std::string _name;
    AnalyticsProperties _properties;
};

}  // namespace QF::Analytics
