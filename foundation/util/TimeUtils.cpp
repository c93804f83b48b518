#include "foundation/util/TimeUtils.h"

#include <stdexcept>

namespace QF::Utils {
namespace {

int64_t FloorDiv(int64_t value, int64_t divisor) {
    int64_t quotient = value / divisor;
    if (value % divisor < 0) --quotient;
    return quotient;
}

DateTime FromOrigin(int64_t amount, int64_t ticksPerUnit) {
    const int64_t first = MinDateTime.time_since_epoch().count() / ticksPerUnit;
    const int64_t last = MaxDateTime.time_since_epoch().count() / ticksPerUnit;
    if (amount < first || amount > last) throw std::out_of_range("The timestamp lies outside the calendar's range.");
    return DateTime(Ticks(amount * ticksPerUnit));
}

}  // namespace

int32_t TimeUtils::GetDateTimeDay(DateTime dateTime) {
    // Integer days: a float day count would put the last minute or so of a day into the next one.
    return static_cast<int32_t>(FloorDiv(dateTime.time_since_epoch().count(), TicksPerDay));
}

DateTime TimeUtils::ConvertFromUnixTimestamp(int64_t seconds) { return FromOrigin(seconds, TicksPerSecond); }

DateTime TimeUtils::ConvertFromUnixMsTimestamp(int64_t ms) { return FromOrigin(ms, TicksPerMillisecond); }

int64_t TimeUtils::ConvertToUnixTimestamp(DateTime dateTime) {
    return FloorDiv(dateTime.time_since_epoch().count(), TicksPerSecond);
}

int64_t TimeUtils::ConvertToUnixMsTimestamp(DateTime dateTime) {
    return FloorDiv(dateTime.time_since_epoch().count(), TicksPerMillisecond);
}

}  // namespace QF::Utils
