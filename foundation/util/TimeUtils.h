#pragma once

#include <chrono>
#include <cstdint>

namespace QF::Utils {

// Calendar times (UTC time points) and Unix timestamps. No time-zone
// conversion happens: callers pass UTC times.
class TimeUtils {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // 1970-01-01 00:00:00.
    static TimePoint GetOriginTime() { return TimePoint{}; }
    // Whole days since the origin, rounded down.
    static int32_t GetDateTimeDay(TimePoint dateTime);
    // Beyond the range of a time point both throw std::out_of_range.
    static TimePoint ConvertFromUnixTimestamp(int64_t seconds);
    static TimePoint ConvertFromUnixMsTimestamp(int64_t ms);
    // Rounded down, also before the origin.
    static int64_t ConvertToUnixTimestamp(TimePoint dateTime);
    static int64_t ConvertToUnixMsTimestamp(TimePoint dateTime);
    static int32_t FromHoursToMinutes(int32_t hours) { return hours * 60; }
    // The time point of a calendar date and time; std::out_of_range beyond the range of a time point.
    static TimePoint FromCalendar(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
};

}  // namespace QF::Utils
