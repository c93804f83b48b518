#pragma once

#include <map>
#include <string>

#include "analytics/client/IAnalyticsEvent.h"

namespace Dozered::Analytics {

// "ua_detected": one property per key of the install's attribution data.
class UaDetectedEvent : public QF::Analytics::BasicAnalyticsEvent {
public:
    explicit UaDetectedEvent(const std::map<std::string, std::string>& data)
        : BasicAnalyticsEvent("ua_detected", ToProperties(data)) {}

private:
    static QF::Analytics::AnalyticsProperties ToProperties(const std::map<std::string, std::string>& data) {
        QF::Analytics::AnalyticsProperties properties;
        for (const auto& [key, value] : data) properties[key] = value;
        return properties;
    }
};

// "anr_config_change": the variant chosen for a device on the "anr" list.
class AnrConfigChangeEvent : public QF::Analytics::BasicAnalyticsEvent {
public:
    AnrConfigChangeEvent(const std::string& variant, bool updateConfig)
        : BasicAnalyticsEvent("anr_config_change", {{"new_config_variant", variant}, {"update_config", updateConfig}}) {}
};

}  // namespace Dozered::Analytics
