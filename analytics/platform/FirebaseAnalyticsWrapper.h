#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "analytics/client/KeptEventNames.h"

namespace Dozered::Analytics {

// One parameter of a mobile-analytics event: a text, a double or a long.
struct FirebaseAnalyticsParameter {
    enum class ValueType : int32_t { String = 0, Double = 1, Long = 2 };

    FirebaseAnalyticsParameter(std::string name, std::string value)
        : ParameterName(std::move(name)), Type(ValueType::String), ValueString(std::move(value)) {}
    FirebaseAnalyticsParameter(std::string name, double value)
        : ParameterName(std::move(name)), Type(ValueType::Double), ValueDouble(value) {}
    FirebaseAnalyticsParameter(std::string name, int64_t value)
        : ParameterName(std::move(name)), Type(ValueType::Long), ValueLong(value) {}

    std::string ParameterName;
    ValueType Type;
    std::string ValueString;
    double ValueDouble = 0;
    int64_t ValueLong = 0;
};

// Adapter to the mobile analytics service. This desktop build has none: the
// stand-in keeps the newest events it would have sent, with their parameters
// converted in order, for the log and tests.
class FirebaseAnalyticsWrapper {
public:
    struct SentEvent {
        std::string name;
        std::vector<FirebaseAnalyticsParameter> parameters;
    };
    static constexpr size_t KeptEvents = 256;

    static FirebaseAnalyticsWrapper& Instance();

    static void LogEvent(const std::string& eventName);
    static void LogEvent(const std::string& eventName, const std::vector<FirebaseAnalyticsParameter>& parameters);

    static KeptEventNames& LoggedEvents();
    static std::vector<SentEvent> SentEvents();
    static void ClearForTests();
};

}  // namespace Dozered::Analytics
