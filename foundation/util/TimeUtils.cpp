/*
 * Converts between time points, Unix timestamps, day numbers and calendar fields. Seconds and
 * milliseconds come in through FromOrigin, which checks the range; calendar fields are first
 * turned into seconds and then go the same way. The conversions out round down, so a time before
 * the origin lands in the day, second or millisecond that contains it.
 */
#include "foundation/util/TimeUtils.h"

#include <stdexcept>

namespace QF::Utils {
namespace {

using TimePoint = TimeUtils::TimePoint;

template <typename Unit>
TimePoint FromOrigin(int64_t amount) {
    // duration_cast truncates toward zero, so both bounds lie inside the time point's range and an
    // accepted amount cannot overflow when converted below.
    constexpr int64_t first = std::chrono::duration_cast<Unit>(TimePoint::min().time_since_epoch()).count();
    constexpr int64_t last = std::chrono::duration_cast<Unit>(TimePoint::max().time_since_epoch()).count();
    if (amount < first || amount > last) throw std::out_of_range("The timestamp lies outside the range of a time point.");
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(Unit(amount)));
}

}  // namespace

int32_t TimeUtils::GetDateTimeDay(TimePoint dateTime) {
    // Integer days: a float day count would put the last minute or so of a day into the next one.
    return static_cast<int32_t>(std::chrono::floor<std::chrono::days>(dateTime.time_since_epoch()).count());
}

TimePoint TimeUtils::ConvertFromUnixTimestamp(int64_t seconds) { return FromOrigin<std::chrono::seconds>(seconds); }

TimePoint TimeUtils::ConvertFromUnixMsTimestamp(int64_t ms) { return FromOrigin<std::chrono::milliseconds>(ms); }

int64_t TimeUtils::ConvertToUnixTimestamp(TimePoint dateTime) {
    // Half a second before the origin gives -1; truncation would give 0, the same as half a second
    // after it.
    return std::chrono::floor<std::chrono::seconds>(dateTime.time_since_epoch()).count();
}

int64_t TimeUtils::ConvertToUnixMsTimestamp(TimePoint dateTime) {
    return std::chrono::floor<std::chrono::milliseconds>(dateTime.time_since_epoch()).count();
}

TimePoint TimeUtils::FromCalendar(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                        std::chrono::day{static_cast<unsigned>(day)}};
    // The day count is widened first, as 24856 days times 86400 no longer fits 32 bits. 1970-01-02
    // 01:00:00 gives 86400 + 3600 = 90000.
    const int64_t seconds = static_cast<int64_t>(date.time_since_epoch().count()) * 86'400 + hour * 3'600 +
                            minute * 60 + second;
    return ConvertFromUnixTimestamp(seconds);
}

}  // namespace QF::Utils
