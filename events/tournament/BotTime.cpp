/*
 * Integer time arithmetic in which every result is either exact on its grid or held at a limit.
 * Fractional seconds and minutes become whole milliseconds, then ticks, then nanoseconds added to
 * the clock value, and each multiplication or addition that could overflow is checked. The clock's
 * two ends act as markers that shifting and rounding leave alone.
 */
#include "events/tournament/BotTime.h"

#include <algorithm>
#include <limits>

namespace QF::TournamentBots::BotTime {

namespace {

using Nanos = std::chrono::nanoseconds;
constexpr int64_t NanosPerTick = 100;
// About 30 000 years: far beyond any schedule, far inside int64 milliseconds.
constexpr double MaxMilliseconds = 1.0e15;

// NaN gives 0, and the clamp comes before the cast because casting an out-of-range double to an
// integer is undefined. 1.2346 seconds become 1234.6 + 0.5, cut to 1235.
int64_t ToMilliseconds(double value, double scale) {
    if (value != value) return 0;
    const double ms = value * scale + (value >= 0 ? 0.5 : -0.5);
    return static_cast<int64_t>(std::clamp(ms, -MaxMilliseconds, MaxMilliseconds));
}

}  // namespace

DateTime ToTicks(DateTime t) {
    if (t == DateTime::min() || t == DateTime::max()) return t;
    const int64_t ns = std::chrono::duration_cast<Nanos>(t.time_since_epoch()).count();
    int64_t ticks = ns / NanosPerTick;
    // Division truncates toward zero, so negative times need one step down: -250 ns gives -2, then
    // -3 ticks.
    if (ns % NanosPerTick < 0) --ticks;
    return DateTime(std::chrono::duration_cast<DateTime::duration>(Nanos(ticks * NanosPerTick)));
}

int64_t SecondsToMilliseconds(double value) { return ToMilliseconds(value, 1000.0); }

int64_t MinutesToMilliseconds(double value) { return ToMilliseconds(value, 60000.0); }

DateTime AddMilliseconds(DateTime t, int64_t milliseconds) {
    int64_t ticks = 0;
    if (__builtin_mul_overflow(milliseconds, int64_t{10'000}, &ticks))
        return milliseconds < 0 ? DateTime::min() : DateTime::max();
    return AddTicks(t, ticks);
}

DateTime AddTicks(DateTime t, int64_t ticks) {
    if (t == DateTime::min() || t == DateTime::max()) return t;
    const int64_t ns = std::chrono::duration_cast<Nanos>(t.time_since_epoch()).count();
    int64_t delta = 0;
    int64_t sum = 0;
    // A sum can only overflow in the direction of ticks, so its sign picks the end.
    if (__builtin_mul_overflow(ticks, NanosPerTick, &delta) || __builtin_add_overflow(ns, delta, &sum))
        return ticks < 0 ? DateTime::min() : DateTime::max();
    return DateTime(std::chrono::duration_cast<DateTime::duration>(Nanos(sum)));
}

DateTime Midnight(DateTime t) {
    using namespace std::chrono;
    // Days near the ends of the clock's range have no representable midnight.
    if (t < DateTime::min() + days(2) || t > DateTime::max() - days(2)) return t;
    // floor also goes down before 1970, where truncation would give the following midnight.
    return time_point_cast<DateTime::duration>(floor<days>(t));
}

int64_t TicksBetween(DateTime a, DateTime b) {
    const int64_t na = std::chrono::duration_cast<Nanos>(a.time_since_epoch()).count();
    const int64_t nb = std::chrono::duration_cast<Nanos>(b.time_since_epoch()).count();
    int64_t diff = 0;
    if (__builtin_sub_overflow(nb, na, &diff))
        return nb > na ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return diff / NanosPerTick;
}

// 90 seconds give 1, and -90 seconds give -1.
int64_t WholeMinutes(DateTime a, DateTime b) { return TicksBetween(a, b) / TicksPerMinute; }

}  // namespace QF::TournamentBots::BotTime
