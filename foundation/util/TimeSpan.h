#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace QF::Utils {

// A span of time in ticks of 100 ns, the unit durations are stored in.
using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

inline constexpr int64_t TicksPerMillisecond = 10'000;
inline constexpr int64_t TicksPerSecond = 10'000'000;
inline constexpr int64_t TicksPerMinute = 600'000'000;
inline constexpr int64_t TicksPerHour = 36'000'000'000;
inline constexpr int64_t TicksPerDay = 864'000'000'000;

// The standard text of a time span: "[-][d.]hh:mm:ss[.fffffff]", for example
// "00:00:01.2500000" for 1.25 s and "1.02:03:04" for 1 day 2 h 3 min 4 s.
std::string TimeSpanToString(TimeSpan span);

// Reads that text back, and the shorter forms "d", "hh:mm", "hh:mm:ss",
// "d.hh:mm" and "d:hh:mm:ss" (seconds with up to seven decimals); blanks
// around and a leading "-" are allowed. False, and zero, for anything else.
bool TryParseTimeSpan(std::string_view text, TimeSpan& result);

}  // namespace QF::Utils
