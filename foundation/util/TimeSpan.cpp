#include "foundation/util/TimeSpan.h"

#include <cstdio>

namespace QF::Utils {

std::string TimeSpanToString(TimeSpan span) {
    const int64_t ticks = span.count();
    // The magnitude of the smallest tick count does not fit its own type.
    const uint64_t magnitude = ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
    const auto days = static_cast<unsigned long long>(magnitude / TicksPerDay);
    const auto hours = static_cast<unsigned long long>(magnitude / TicksPerHour % 24);
    const auto minutes = static_cast<unsigned long long>(magnitude / TicksPerMinute % 60);
    const auto seconds = static_cast<unsigned long long>(magnitude / TicksPerSecond % 60);
    const auto fraction = static_cast<unsigned long long>(magnitude % TicksPerSecond);

    std::string text = ticks < 0 ? "-" : "";
    char buffer[32];
    if (days > 0) {
        std::snprintf(buffer, sizeof buffer, "%llu.", days);
        text += buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%02llu:%02llu:%02llu", hours, minutes, seconds);
    text += buffer;
    if (fraction > 0) {
        std::snprintf(buffer, sizeof buffer, ".%07llu", fraction);
        text += buffer;
    }
    return text;
}

}  // namespace QF::Utils
