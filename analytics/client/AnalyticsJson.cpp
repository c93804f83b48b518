/*
 * Converts between JSON and the times, GUIDs and parsed trees the analytics library works with.
 * Times go out through one formatter with two suffixes and come back through ParseTime, which
 * reads the fields left to right with a shared position and gives nullopt at the first mismatch.
 * TimeFrom and GuidFrom turn a failed parse into an exception that quotes the text. The functions
 * hold no state, so they can be called in any order.
 */
#include "analytics/client/AnalyticsJson.h"

#include <cstdio>
#include <stdexcept>

#include "analytics/client/AnalyticsLimits.h"
#include "engine/io/BoundedJson.h"

namespace QF::Analytics {

namespace {

// Ticks of 100 ns: the resolution of the times on the wire.
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

// What the writer puts for "never": the clock's earliest instant (every date
// before its range is read as it).
constexpr const char* NeverText = "0001-01-01T00:00:00";

std::string Format(UtcTime time, const char* suffix) {
    if (time == UtcTime::min()) return std::string(NeverText) + suffix;
    // Floor, not a cast toward zero, keeps the time within the day non-negative before 1970: one
    // tick before the epoch falls on day -1 with 863999999999 ticks and prints
    // 1969-12-31T23:59:59.9999999.
    auto ticks = std::chrono::floor<Ticks>(time.time_since_epoch());
    auto days = std::chrono::floor<std::chrono::days>(ticks);
    std::chrono::year_month_day date{std::chrono::sys_days{days}};
    int64_t inDay = (ticks - days).count();
    int64_t fraction = inDay % 10'000'000;
    int64_t seconds = inDay / 10'000'000;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    std::string result = text;
    if (fraction != 0) {
        char digits[16];
        // The padding to seven digits keeps leading zeros: 1234 ticks become "0001234" and print
        // as ".0001234", while 5000000 prints as ".5". The trimming loop ends because a nonzero
        // fraction has a nonzero digit.
        std::snprintf(digits, sizeof digits, "%07lld", static_cast<long long>(fraction));
        std::string f = digits;
        while (f.back() == '0') f.pop_back();
        result += "." + f;
    }
    return result + suffix;
}

// Reads exactly `digits` decimal digits, with no sign or spaces. The position moves only on
// success; after a failure `value` may hold a partial number and must not be used.
bool ReadNumber(std::string_view text, std::size_t& pos, std::size_t digits, int& value) {
    if (pos + digits > text.size()) return false;
    value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += digits;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

std::string AnalyticsJson::FormatWithOffset(UtcTime time) { return Format(time, "+00:00"); }
std::string AnalyticsJson::FormatUtc(UtcTime time) { return Format(time, "Z"); }

std::optional<UtcTime> AnalyticsJson::ParseTime(std::string_view text) {
    std::size_t pos = 0;
    int year, month, day, hour, minute, second;
    if (!ReadNumber(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadNumber(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !ReadNumber(text, pos, 2, day) || !Expect(text, pos, 'T') ||
        !ReadNumber(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, minute) ||
        !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, second))
        return std::nullopt;
    // The fields are only known to be digits so far; ok() refuses dates such as 2025-02-29, and a
    // second of 60 is refused too.
    std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                     std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    int64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        std::size_t digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // Digits past the seventh are read but dropped, so the fraction is cut, not rounded:
            // ".12345678" gives 1234567 ticks.
            if (digits < 7) fraction = fraction * 10 + (text[pos] - '0');
            ++digits;
            ++pos;
        }
        if (digits == 0) return std::nullopt;
        // Scales a short fraction up to ticks: ".5" has one digit, so 5 is multiplied by ten six
        // times and gives 5000000.
        for (std::size_t i = digits; i < 7; ++i) fraction *= 10;
    }
    int offsetMinutes = 0;
    if (pos < text.size() && text[pos] == 'Z') {
        ++pos;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        int sign = text[pos] == '-' ? -1 : 1;
        ++pos;
        int oh, om;
        if (!ReadNumber(text, pos, 2, oh) || !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, om) || oh > 14 ||
            om > 59)
            return std::nullopt;
        // Local time is ahead of UTC by this much, hence the subtraction below: 03:04:05+02:00
        // gives 120 minutes and becomes 01:04:05 UTC.
        offsetMinutes = sign * (oh * 60 + om);
    }
    // Text left over after the suffix makes the whole time malformed.
    if (pos != text.size()) return std::nullopt;
    // Whole seconds fit in 64 bits for every year 0..9999; the clock's own range
    // (about 1678 to 2262) is far narrower, and a date beyond it stays at its end.
    const int64_t seconds = std::chrono::sys_days{date}.time_since_epoch().count() * 86400LL + hour * 3600LL +
                            minute * 60LL + second - offsetMinutes * 60LL;
    // One second less than the clock's range leaves room for the fraction added below. The early
    // returns also let the writer's "0001-01-01" text come back as UtcTime::min().
    const int64_t limit = std::chrono::duration_cast<std::chrono::seconds>(UtcTime::duration::max()).count() - 1;
    if (seconds <= -limit) return UtcTime::min();
    if (seconds >= limit) return UtcTime::max();
    return UtcTime{std::chrono::duration_cast<UtcTime::duration>(std::chrono::seconds{seconds} + Ticks{fraction})};
}

UtcTime AnalyticsJson::TimeFrom(const Json& value) {
    auto time = ParseTime(value.get<std::string>());
    if (!time) throw std::invalid_argument("malformed date-time '" + value.get<std::string>() + "'");
    return *time;
}

Json AnalyticsJson::ParseBounded(std::string_view text, std::size_t maxBytes) {
    if (text.size() > maxBytes)
        throw std::runtime_error("document of " + std::to_string(text.size()) + " bytes exceeds the limit of " +
                                 std::to_string(maxBytes));
    engine::JsonReadLimits limits;
    limits.maxBytes = maxBytes;
    limits.maxDepth = AnalyticsLimits::MaxJsonDepth;
    std::string error;
    auto tree = engine::BoundedJson<Json>::TryParse(text, error, false, limits);
    if (!tree) throw std::runtime_error("unreadable document: " + error);
    return std::move(*tree);
}

// Compares names letter by letter and returns the first match in document order, should several
// differ only in case. The pointer leads into `object` and holds only as long as that member stays
// in place.
const Json* AnalyticsJson::FindMember(const Json& object, std::string_view name) {
    if (!object.is_object()) return nullptr;
    auto same = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] + 32) : a[i];
            char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] + 32) : b[i];
            if (x != y) return false;
        }
        return true;
    };
    for (auto it = object.begin(); it != object.end(); ++it)
        if (same(it.key(), name)) return &it.value();
    return nullptr;
}

Json AnalyticsJson::GuidOrNull(const std::optional<Guid>& id) { return id ? Json(id->ToString()) : Json(nullptr); }

Guid AnalyticsJson::GuidFrom(const Json& value) {
    auto id = Guid::Parse(value.get<std::string>());
    if (!id) throw std::invalid_argument("malformed GUID '" + value.get<std::string>() + "'");
    return *id;
}

// Only a JSON null counts as absent; malformed text still throws, through GuidFrom.
std::optional<Guid> AnalyticsJson::OptionalGuidFrom(const Json& value) {
    if (value.is_null()) return std::nullopt;
    return GuidFrom(value);
}

}  // namespace QF::Analytics
