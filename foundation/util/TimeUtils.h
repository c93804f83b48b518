#pragma once

#include <cstdint>

#include "foundation/util/DateTime.h"

namespace QF::Utils {

// Calendar times and Unix timestamps. No time-zone conversion happens: callers
// pass UTC times.
class TimeUtils {
public:
    // 1970-01-01 00:00:00.
    static DateTime GetOriginTime() { return DateTime{}; }
    // Whole days since the origin, rounded down.
    static int32_t GetDateTimeDay(DateTime dateTime);
    // Outside the calendar's range both throw std::out_of_range.
    static DateTime ConvertFromUnixTimestamp(int64_t seconds);
    static DateTime ConvertFromUnixMsTimestamp(int64_t ms);
    // Rounded down, also before the origin.
    static int64_t ConvertToUnixTimestamp(DateTime dateTime);
    static int64_t ConvertToUnixMsTimestamp(DateTime dateTime);
    static int32_t FromHoursToMinutes(int32_t hours) { return hours * 60; }
};

}  // namespace QF::Utils
