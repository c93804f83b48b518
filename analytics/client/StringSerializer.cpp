/*
 * Turns an analytics value of any held type into text that does not depend on the locale. A
 * visitor picks the conversion by the type the variant holds; floating-point numbers and times go
 * through helpers of their own.
 */
#include "analytics/client/StringSerializer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace QF::Analytics {

namespace {

// Kept as a template so a float is printed at its own precision: 0.1f gives "0.1", while widened
// to double first it would give "0.10000000149011612".
template <typename T>
std::string ShortestText(T value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

std::string StringSerializer::FormatGeneralDateTime(UtcTime time) {
    // floor rounds towards the past, so half a second before the epoch reads 12/31/1969 23:59:59
    // and not 01/01/1970 00:00:00.
    std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(time));
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[80];  // room for any int the calendar fields could hold
    // tm_mon counts from 0 and tm_year from 1900, hence the two corrections.
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return buffer;
}

std::string StringSerializer::GetInvariantCultureSafeString(const AnalyticsValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(bool flag) const { return flag ? "True" : "False"; }
        std::string operator()(int64_t number) const { return std::to_string(number); }
        std::string operator()(float number) const { return ShortestText(number); }
        std::string operator()(double number) const { return ShortestText(number); }
        std::string operator()(UtcTime time) const { return FormatGeneralDateTime(time); }
        std::string operator()(const Guid& id) const { return id.ToString(); }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace QF::Analytics
