#pragma once

#include <map>
#include <string>

#include "analytics/client/KeptEventNames.h"
#include "engine/core/Signal.h"

namespace Dozered::Analytics {

// The attribution service's wrapper: raises the install's attribution data
// (text to text; the campaign under "campaign") when the service reports them.
// Its attribution events carry no values.
class AppsflyerWrapper : public NamedEventLog {
public:
    using ConversionData = std::map<std::string, std::string>;

    static AppsflyerWrapper& Instance() {
        static AppsflyerWrapper instance;
        return instance;
    }

    engine::Signal<const ConversionData&> ConversionDataReceived;
};

}  // namespace Dozered::Analytics
