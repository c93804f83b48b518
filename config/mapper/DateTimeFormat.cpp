#include "config/mapper/DateTimeFormat.h"

#include <array>
#include <cstdio>

namespace QF::Core::ConfigSerializer {
namespace {

using namespace std::chrono;

struct Parts {
    int Year, Month, Day, Hour, Minute, Second, Millisecond, DayOfWeek;
};

Parts Split(DateTime value) {
    sys_days day = floor<days>(value);
    year_month_day ymd(day);
    hh_mm_ss<milliseconds> time(value - day);
    return Parts{int(ymd.year()),
                 int(unsigned(ymd.month())),
                 int(unsigned(ymd.day())),
                 int(time.hours().count()),
                 int(time.minutes().count()),
                 int(time.seconds().count()),
                 int(time.subseconds().count()),
                 int(weekday(day).c_encoding())};
}

// Exactly `count` digits at `at`.
bool ReadDigits(std::string_view text, std::size_t& at, int count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
        char c = text[at + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    at += count;
    return true;
}

bool ReadLiteral(std::string_view text, std::size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

std::optional<DateTime> Build(int year, int month, int day, int hour, int minute) {
    if (year < 1 || hour > 23 || minute > 59) return std::nullopt;
    year_month_day ymd{std::chrono::year(year), std::chrono::month(unsigned(month)), std::chrono::day(unsigned(day))};
    if (!ymd.ok()) return std::nullopt;
    return DateTime(sys_days(ymd)) + hours(hour) + minutes(minute);
}

void AppendNumber(std::string& out, long long value, int minDigits) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*lld", minDigits, value);
    out += buffer;
}

constexpr std::array<const char*, 12> MonthNames{"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> DayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};

std::string_view StandardPattern(char c) {
    switch (c) {
        case 'd': return "MM/dd/yyyy";
        case 'g': return "MM/dd/yyyy HH:mm";
        case 'G': return "MM/dd/yyyy HH:mm:ss";
        case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        default: return {};
    }
}

}  // namespace

DateTime DateTimeFormat::MinValue() { return FromParts(1, 1, 1); }

DateTime DateTimeFormat::FromParts(int year, int month, int day, int hour, int minute, int second) {
    year_month_day ymd{std::chrono::year(year), std::chrono::month(unsigned(month)), std::chrono::day(unsigned(day))};
    return DateTime(sys_days(ymd)) + hours(hour) + minutes(minute) + seconds(second);
}

std::optional<DateTime> DateTimeFormat::ParseConfigText(std::string_view text) {
    std::size_t at = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    if (!ReadDigits(text, at, 4, year) || !ReadLiteral(text, at, '-') || !ReadDigits(text, at, 2, month) ||
        !ReadLiteral(text, at, '-') || !ReadDigits(text, at, 2, day))
        return std::nullopt;
    if (at == text.size()) return Build(year, month, day, 0, 0);
    if (!ReadLiteral(text, at, ' ') || !ReadDigits(text, at, 2, hour) || !ReadLiteral(text, at, '-') ||
        !ReadDigits(text, at, 2, minute) || at != text.size())
        return std::nullopt;
    return Build(year, month, day, hour, minute);
}

std::string DateTimeFormat::Format(DateTime value, std::string_view pattern) {
    if (pattern.size() == 1 && !StandardPattern(pattern[0]).empty()) pattern = StandardPattern(pattern[0]);
    const Parts p = Split(value);
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        switch (c) {
            case 'y':
                if (run <= 2) AppendNumber(out, p.Year % 100, int(run));
                else AppendNumber(out, p.Year, int(run));
                break;
            case 'M':
                if (run <= 2) AppendNumber(out, p.Month, int(run));
                else if (run == 3) out += std::string_view(MonthNames[p.Month - 1]).substr(0, 3);
                else out += MonthNames[p.Month - 1];
                break;
            case 'd':
                if (run <= 2) AppendNumber(out, p.Day, int(run));
                else if (run == 3) out += std::string_view(DayNames[p.DayOfWeek]).substr(0, 3);
                else out += DayNames[p.DayOfWeek];
                break;
            case 'H': AppendNumber(out, p.Hour, int(std::min<std::size_t>(run, 2))); break;
            case 'h': AppendNumber(out, p.Hour % 12 == 0 ? 12 : p.Hour % 12, int(std::min<std::size_t>(run, 2))); break;
            case 'm': AppendNumber(out, p.Minute, int(std::min<std::size_t>(run, 2))); break;
            case 's': AppendNumber(out, p.Second, int(std::min<std::size_t>(run, 2))); break;
            case 'f':
            case 'F': {
                std::string digits;
                AppendNumber(digits, p.Millisecond, 3);
                digits.resize(std::max<std::size_t>(run, 3), '0');
                digits.resize(run);
                if (c == 'F')
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                out += digits;
                break;
            }
            case 't': out += std::string_view(p.Hour < 12 ? "AM" : "PM").substr(0, run == 1 ? 1 : 2); break;
            case '\'':
            case '"': {
                std::size_t end = pattern.find(c, i + 1);
                if (end == std::string_view::npos) end = pattern.size();
                out += pattern.substr(i + 1, end - i - 1);
                i = end + 1;
                continue;
            }
            case '\\':
                if (i + 1 < pattern.size()) out += pattern[i + 1];
                i += 2;
                continue;
            default: out.append(run, c); break;
        }
        i += run;
    }
    return out;
}

}  // namespace QF::Core::ConfigSerializer
