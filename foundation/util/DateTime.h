#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace QF::Utils {

// Times are counted in ticks of 100 ns, as the stored dates and durations are.
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
using TimeSpan = Ticks;
// A UTC calendar time; the time-zone kind of the stored dates is never used.
using DateTime = std::chrono::time_point<std::chrono::system_clock, Ticks>;

inline constexpr int64_t TicksPerMillisecond = 10'000;
inline constexpr int64_t TicksPerSecond = 10'000'000;
inline constexpr int64_t TicksPerMinute = 600'000'000;
inline constexpr int64_t TicksPerHour = 36'000'000'000;
inline constexpr int64_t TicksPerDay = 864'000'000'000;

// The range of calendar times: 0001-01-01 00:00:00 to 9999-12-31 23:59:59.9999999.
inline constexpr DateTime MinDateTime =
    std::chrono::time_point_cast<Ticks>(std::chrono::sys_days{std::chrono::year{1} / std::chrono::January / 1});
inline constexpr DateTime MaxDateTime =
    std::chrono::time_point_cast<Ticks>(std::chrono::sys_days{std::chrono::year{10000} / std::chrono::January / 1}) -
    Ticks{1};

// A date-time built from its calendar fields (no validation beyond the calendar's own).
DateTime MakeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// The standard text of a time span: "[-][d.]hh:mm:ss[.fffffff]", for example
// "00:00:01.2500000" for 1.25 s and "1.02:03:04" for 1 day 2 h 3 min 4 s.
std::string TimeSpanToString(TimeSpan span);

}  // namespace QF::Utils
