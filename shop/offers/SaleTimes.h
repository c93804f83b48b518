#pragma once

#include <chrono>

namespace Dozered::Core::Controller::Sales {

using SaleDateTime = std::chrono::system_clock::time_point;

// Sale dates are written in the configuration as calendar times. A sale marked
// "use_local_time" means the device's wall clock: these turn such a calendar
// time into the instant (UTC) and back, by the device's zone rules of that
// date (TZ), so a daylight-saving change between now and the date is honoured.
SaleDateTime LocalToUtc(SaleDateTime asWritten);
SaleDateTime UtcToLocal(SaleDateTime utc);

}  // namespace Dozered::Core::Controller::Sales
