/*
 * Writes tick counts as text and reads such text back by splitting it at the colons. The writer
 * takes off the sign and divides the magnitude into days down to single ticks. The reader strips
 * blanks and sign, tells the form by the number of parts, passes each field through ReadNumber
 * with its upper limit and adds up the ticks. Its result stays zero until all fields have been
 * accepted.
 */
#include "foundation/util/TimeSpan.h"

#include <cstdio>
#include <vector>

#include "foundation/util/StringExtensions.h"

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

    // -15000000 ticks have the magnitude 15000000, that is 1 second and a fraction of 5000000, and
    // give "-00:00:01.5000000".
    std::string text = ticks < 0 ? "-" : "";
    char buffer[32];
    if (days > 0) {
        std::snprintf(buffer, sizeof buffer, "%llu.", days);
        text += buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%02llu:%02llu:%02llu", hours, minutes, seconds);
    text += buffer;
    if (fraction > 0) {
        // The leading zeros keep the place value: 2500 ticks, a quarter of a millisecond, become
        // ".0002500".
        std::snprintf(buffer, sizeof buffer, ".%07llu", fraction);
        text += buffer;
    }
    return text;
}

namespace {

bool ReadNumber(std::string_view text, int64_t limit, int64_t& value) {
    // Eight digits suffice for the largest limit passed in, 10675199, and keep the value far from
    // overflow. Signs and blanks inside a field fail the digit test below.
    if (text.empty() || text.size() > 8) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value <= limit;
}

}  // namespace

bool TryParseTimeSpan(std::string_view text, TimeSpan& result) {
    result = TimeSpan::zero();
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);

    std::vector<std::string_view> parts = Extensions::StringExtensions::Split(text, ':');
    if (parts.size() > 4) return false;

    int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    constexpr int64_t MaxDays = 10'675'199;
    if (parts.size() == 1) {
        // A lone number counts days: "5" is five days.
        if (!ReadNumber(parts[0], MaxDays, days)) return false;
    } else {
        std::string_view first = parts[0];
        if (parts.size() == 4) {
            if (!ReadNumber(first, MaxDays, days)) return false;
            // With the days removed, hours, minutes and seconds sit at 0, 1 and 2, as in the forms
            // without a day field of their own.
            parts.erase(parts.begin());
            first = parts[0];
        } else if (const size_t dot = first.find('.'); dot != std::string_view::npos) {
            // In "1.02:03:04" the first part is "1.02", which gives 1 day and leaves "02" as the
            // hours.
            if (!ReadNumber(first.substr(0, dot), MaxDays, days)) return false;
            first = first.substr(dot + 1);
        }
        if (!ReadNumber(first, 23, hours) || !ReadNumber(parts[1], 59, minutes)) return false;
        // With two parts the seconds stay 0, so "10:30" means ten hours and thirty minutes.
        if (parts.size() == 3) {
            std::string_view secondsText = parts[2];
            if (const size_t dot = secondsText.find('.'); dot != std::string_view::npos) {
                std::string_view digits = secondsText.substr(dot + 1);
                if (digits.empty() || digits.size() > 7 || !ReadNumber(digits, 9'999'999, fraction)) return false;
                // Scales the decimals to ticks: "25" is read as 25 and multiplied by ten five
                // times, giving 2500000 ticks or 0.25 s.
                for (size_t i = digits.size(); i < 7; ++i) fraction *= 10;
                secondsText = secondsText.substr(0, dot);
            }
            if (!ReadNumber(secondsText, 59, seconds)) return false;
        }
    }
    const int64_t ticks = days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                          seconds * TicksPerSecond + fraction;
    // The sign covers the whole sum: "-1.02:00" is minus 26 hours.
    result = TimeSpan(negative ? -ticks : ticks);
    return true;
}

}  // namespace QF::Utils
