#pragma once

#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace QF::Web {
class WebRequestManager;
}

namespace Dozered::Core::Controller {

// Asks the geo-IP service for the caller's country ("country_code" of its JSON answer).
class IpCountryDetector {
public:
    // The empty code when the service can't be reached or answers no code.
    engine::Task<std::string> RequestCountryCode(engine::CancellationToken cancellation) const;

    // The code of one answer body; throws on a body that is no JSON object or
    // is longer or deeper than a geo-IP answer may be.
    static std::string ParseCountryCode(const std::string& body);
};

}  // namespace Dozered::Core::Controller
