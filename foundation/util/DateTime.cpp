#include "foundation/util/DateTime.h"

#include <ctime>

#include "foundation/util/CompositeFormat.h"

namespace QF::Utils {
namespace {

constexpr std::string_view DayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr std::string_view MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};

DateTime FromTm(const std::tm& tm, int millisecond) {
    return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millisecond};
}

int MillisecondOf(std::chrono::system_clock::time_point instant) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(instant.time_since_epoch()).count() % 1000;
    return static_cast<int>(ms < 0 ? ms + 1000 : ms);
}

std::string Padded(int64_t value, size_t digits) {
    std::string text = std::to_string(value < 0 ? -value : value);
    if (text.size() < digits) text.insert(0, digits - text.size(), '0');
    return value < 0 ? "-" + text : text;
}

std::string_view Expand(std::string_view format) {
    if (format.empty()) return "MM/dd/yyyy HH:mm:ss";
    if (format.size() != 1) return format;
    switch (format[0]) {
        case 'd': return "MM/dd/yyyy";
        case 'D': return "dddd, dd MMMM yyyy";
        case 't': return "HH:mm";
        case 'T': return "HH:mm:ss";
        case 'f': return "dddd, dd MMMM yyyy HH:mm";
        case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g': return "MM/dd/yyyy HH:mm";
        case 'G': return "MM/dd/yyyy HH:mm:ss";
        case 'M':
        case 'm': return "MMMM dd";
        case 'o':
        case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff";
        case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'Y':
        case 'y': return "yyyy MMMM";
        default: throw FormatException("Input string was not in a correct format.");
    }
}

}  // namespace

DateTime DateTime::FromUtc(std::chrono::system_clock::time_point instant) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    return FromTm(tm, MillisecondOf(instant));
}

DateTime DateTime::FromLocal(std::chrono::system_clock::time_point instant) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
    std::tm tm{};
    localtime_r(&seconds, &tm);
    return FromTm(tm, MillisecondOf(instant));
}

int DateTime::DayOfWeek() const {
    using namespace std::chrono;
    const sys_days days{year{Year} / month{static_cast<unsigned>(Month)} / day{static_cast<unsigned>(Day)}};
    return static_cast<int>(weekday{days}.c_encoding());
}

std::string DateTime::ToString(std::string_view format) const {
    const std::string_view pattern = Expand(format);
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        switch (c) {
            case 'y':
                out += run <= 2 ? Padded(Year % 100, run) : Padded(Year, run);
                break;
            case 'M':
                if (run <= 2) out += Padded(Month, run);
                else out += run == 3 ? MonthNames[Month - 1].substr(0, 3) : MonthNames[Month - 1];
                break;
            case 'd':
                if (run <= 2) out += Padded(Day, run);
                else out += run == 3 ? DayNames[DayOfWeek()].substr(0, 3) : DayNames[DayOfWeek()];
                break;
            case 'H': out += Padded(Hour, run > 2 ? 2 : run); break;
            case 'h': out += Padded(Hour % 12 == 0 ? 12 : Hour % 12, run > 2 ? 2 : run); break;
            case 'm': out += Padded(Minute, run > 2 ? 2 : run); break;
            case 's': out += Padded(Second, run > 2 ? 2 : run); break;
            case 'f':
            case 'F': {
                if (run > 7) throw FormatException("Input string was not in a correct format.");
                std::string fraction = Padded(Millisecond, 3) + "0000";
                fraction.resize(run);
                if (c == 'F') {
                    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
                    // A trailing "." before an empty 'F' fraction goes too.
                    if (fraction.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += fraction;
                break;
            }
            case 't': out += (Hour < 12 ? std::string_view("AM") : std::string_view("PM")).substr(0, run > 1 ? 2 : 1); break;
            case '\'':
            case '"': {
                const size_t close = pattern.find(c, i + 1);
                if (close == std::string_view::npos) throw FormatException("Cannot find a matching quote character.");
                out += pattern.substr(i + 1, close - i - 1);
                run = close - i + 1;
                break;
            }
            case '\\':
                if (i + 1 < pattern.size()) out += pattern[i + 1];
                run = 2;
                break;
            case '%': run = 1; break;
            default: out.append(run, c); break;
        }
        i += run;
    }
    return out;
}

}  // namespace QF::Utils
