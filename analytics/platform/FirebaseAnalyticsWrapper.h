#pragma once

#include <string>

#include "analytics/client/KeptEventNames.h"

namespace Dozered::Analytics {

// Firebase Analytics events without parameters.
class FirebaseAnalyticsWrapper : public NamedEventLog {
public:
    static FirebaseAnalyticsWrapper& Instance() {
        static FirebaseAnalyticsWrapper instance;
        return instance;
    }
};

}  // namespace Dozered::Analytics
