#pragma once

#include <string>

#include "analytics/client/IAnalyticsEvent.h"

namespace QF::Analytics {

// Property values as the service reads them, independent of the C++ locale:
// numbers with a point, "True"/"False", dates as "MM/dd/yyyy HH:mm:ss" (UTC),
// GUIDs in their 36-character form, none as empty text.
class StringSerializer {
public:
    static std::string GetInvariantCultureSafeString(const AnalyticsValue& value);
    static std::string FormatGeneralDateTime(UtcTime time);
};

}  // namespace QF::Analytics
