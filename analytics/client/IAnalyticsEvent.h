#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace Dozered::Analytics {

// A property value of an event or of the user: text, a flag or a number.
using AnalyticsValue = std::variant<std::string, bool, int64_t, double>;
using AnalyticsProperties = std::map<std::string, AnalyticsValue>;

// One analytics event: its name and properties.
class IAnalyticsEvent {
public:
    virtual ~IAnalyticsEvent() = default;
    virtual std::string EventName() const = 0;
    virtual AnalyticsProperties Properties() const = 0;
};

// An event that is just its name and properties, built once.
class BasicAnalyticsEvent : public IAnalyticsEvent {
public:
    explicit BasicAnalyticsEvent(std::string name, AnalyticsProperties properties = {})
        : _name(std::move(name)), _properties(std::move(properties)) {}
    std::string EventName() const override { return _name; }
    AnalyticsProperties Properties() const override { return _properties; }

private:
    std::string _name;
    AnalyticsProperties _properties;
};

}  // namespace Dozered::Analytics
