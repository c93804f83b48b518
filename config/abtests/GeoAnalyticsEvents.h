#pragma once

#include <string>

#include "analytics/client/IAnalyticsEvent.h"

namespace Dozered::Core::Controller {

// "country_detected" with the code, or "N/A" when there is none.
class CountryDetectedEvent : public QF::Analytics::BasicAnalyticsEvent {
public:
    explicit CountryDetectedEvent(const std::string& code)
        : BasicAnalyticsEvent("country_detected", {{"country_name", code.empty() ? std::string("N/A") : code}}) {}
};

}  // namespace Dozered::Core::Controller
