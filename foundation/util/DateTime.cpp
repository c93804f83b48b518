#include "foundation/util/DateTime.h"

#include <cstdio>

namespace QF::Utils {

DateTime MakeDateTime(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                        std::chrono::day{static_cast<unsigned>(day)}};
    return time_point_cast<Ticks>(date) + hours{hour} + minutes{minute} + seconds{second};
}

std::string TimeSpanToString(TimeSpan span) {
    const int64_t ticks = span.count();
    // The magnitude of the smallest tick count does not fit its own type.
    const uint64_t magnitude = ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
    const uint64_t days = magnitude / TicksPerDay;
    const uint64_t hours = magnitude / TicksPerHour % 24;
    const uint64_t minutes = magnitude / TicksPerMinute % 60;
    const uint64_t seconds = magnitude / TicksPerSecond % 60;
    const uint64_t fraction = magnitude % TicksPerSecond;

    char buffer[64];
    int length = 0;
    if (ticks < 0) buffer[length++] = '-';
    if (days > 0) length += std::snprintf(buffer + length, sizeof buffer - length, "%llu.", static_cast<unsigned long long>(days));
    length += std::snprintf(buffer + length, sizeof buffer - length, "%02llu:%02llu:%02llu",
                            static_cast<unsigned long long>(hours), static_cast<unsigned long long>(minutes),
                            static_cast<unsigned long long>(seconds));
    if (fraction > 0)
        std::snprintf(buffer + length, sizeof buffer - length, ".%07llu", static_cast<unsigned long long>(fraction));
    return buffer;
}

}  // namespace QF::Utils
