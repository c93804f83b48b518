#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace QF::Core::ConfigSerializer {

// A calendar date and time without time zone, as configuration files hold
// them. Millisecond steps reach back to 0001-01-01, the earliest date-time.
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

// Date-time texts in the invariant culture.
class DateTimeFormat {
public:
    static constexpr std::string_view DefaultPattern = "yyyy-MM-dd HH-mm";

    // 0001-01-01 00:00.
    static DateTime MinValue();
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // The text matched exactly against "yyyy-MM-dd HH-mm", then "yyyy-MM-dd"; nullopt when neither fits.
    static std::optional<DateTime> ParseConfigText(std::string_view text);
    // The date-time written with a custom pattern ("yyyy-MM-dd HH-mm", "dd.MM.yy", "HH:mm:ss.fff", quoted
    // literals, backslash escapes) or one of the invariant standard forms "d", "g", "G", "s", "u".
    static std::string Format(DateTime value, std::string_view pattern);
};

}  // namespace QF::Core::ConfigSerializer
