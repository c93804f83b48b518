#pragma once

#include <chrono>
#include <cstdint>

#include "events/tournament/TournamentRecords.h"

// The date arithmetic the bots' schedules are built with. Times count
// 100-nanosecond ticks; a fractional number of seconds or minutes is turned
// into whole milliseconds first (halves away from zero), so that a schedule
// comes out the same on every device. Results beyond the clock's range stay
// at its ends instead of wrapping.
namespace QF::TournamentBots::BotTime {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
inline constexpr int64_t TicksPerMinute = 600'000'000;

// A clock reading on the 100-ns grid of the saved dates (earlier sub-tick parts dropped).
DateTime ToTicks(DateTime t);
// value seconds as whole milliseconds: value × 1000 ± 0.5, truncated toward zero.
int64_t SecondsToMilliseconds(double value);
int64_t MinutesToMilliseconds(double value);
DateTime AddMilliseconds(DateTime t, int64_t milliseconds);
DateTime AddTicks(DateTime t, int64_t ticks);
inline DateTime AddSpan(DateTime t, Ticks span) { return AddTicks(t, span.count()); }
inline DateTime AddSeconds(DateTime t, double value) { return AddMilliseconds(t, SecondsToMilliseconds(value)); }
inline DateTime AddMinutes(DateTime t, double value) { return AddMilliseconds(t, MinutesToMilliseconds(value)); }
// t with its time of day removed (UTC days of the game clock).
DateTime Midnight(DateTime t);
// The whole minutes from a to b, truncated toward zero.
int64_t WholeMinutes(DateTime a, DateTime b);
// b - a in ticks, saturated.
int64_t TicksBetween(DateTime a, DateTime b);

}  // namespace QF::TournamentBots::BotTime
