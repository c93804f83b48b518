#pragma once

#include <chrono>
#include <cmath>
#include <limits>
#include <type_traits>

#include "foundation/util/TimeSpan.h"

namespace QF::Utils {

// Time arithmetic on stored or far-off instants: a result beyond the
// duration's range stays at its end instead of wrapping (which is undefined
// for the signed counts std::chrono uses).

// b - a.
template <class Clock, class Duration>
Duration SaturatingBetween(std::chrono::time_point<Clock, Duration> a, std::chrono::time_point<Clock, Duration> b) {
    using Rep = typename Duration::rep;
    Rep difference{};
    if (__builtin_sub_overflow(b.time_since_epoch().count(), a.time_since_epoch().count(), &difference))
        return b > a ? Duration::max() : Duration::min();
    return Duration(difference);
}

// t + span (a coarser span converts to the clock's resolution).
template <class Clock, class Duration>
std::chrono::time_point<Clock, Duration> SaturatingAdd(std::chrono::time_point<Clock, Duration> t,
                                                       std::type_identity_t<Duration> span) {
    using Point = std::chrono::time_point<Clock, Duration>;
    typename Duration::rep sum{};
    if (__builtin_add_overflow(t.time_since_epoch().count(), span.count(), &sum))
        return span.count() > 0 ? Point::max() : Point::min();
    return Point(Duration(sum));
}

// A span of a different resolution (a coarser one never overflows; a finer one may).
template <class To, class Rep, class Period>
To SaturatingCast(std::chrono::duration<Rep, Period> span) {
    using Seconds = std::chrono::duration<long double>;
    const long double value = std::chrono::duration_cast<Seconds>(span).count();
    if (std::isnan(value)) return To::zero();
    if (value >= std::chrono::duration_cast<Seconds>(To::max()).count()) return To::max();
    if (value <= std::chrono::duration_cast<Seconds>(To::min()).count()) return To::min();
    return std::chrono::duration_cast<To>(span);
}

// b - a as a TimeSpan (the saves' ticks): the two steps above in one, for a
// stored date against now.
template <class Clock, class Duration>
TimeSpan SaturatingSpanBetween(std::chrono::time_point<Clock, Duration> a, std::chrono::time_point<Clock, Duration> b) {
    return SaturatingCast<TimeSpan>(SaturatingBetween(a, b));
}

}  // namespace QF::Utils
