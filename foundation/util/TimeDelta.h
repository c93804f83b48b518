#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "foundation/util/TimeSpan.h"
#include "foundation/xml/XmlDocument.h"

namespace QF::Utils {

// A duration, held as a tick count. Conversions from amounts of seconds,
// minutes or hours give whole milliseconds, halves rounded away from zero; a
// NaN amount throws std::invalid_argument and one beyond the tick range
// std::overflow_error.
class TimeDelta {
public:
    static const TimeDelta Zero;

    constexpr TimeDelta() = default;

    static constexpr TimeDelta FromSpan(TimeSpan span) { return TimeDelta(span.count()); }
    static TimeDelta FromMsLong(int64_t ms);
    static TimeDelta FromSec(float sec);
    static TimeDelta FromMin(float min);
    static TimeDelta FromHours(float hours);
    static TimeDelta FromValues(float days, float hours, float mins, float secs);
    static float GetTotalSecs(float days, float hours, float mins, float secs);

    constexpr TimeSpan Span() const { return TimeSpan(_ticks); }
    void SetSpan(TimeSpan span) { _ticks = span.count(); }
    // Whole milliseconds, truncated toward zero.
    int64_t MsLong() const;
    void SetMsLong(int64_t ms) { *this = FromMsLong(ms); }
    float Sec() const;
    void SetSec(float sec) { *this = FromSec(sec); }
    float Minutes() const;
    void SetMinutes(float min) { *this = FromMin(min); }
    float Hours() const;
    void SetHours(float hours) { *this = FromHours(hours); }
    constexpr bool IsZero() const { return _ticks == 0; }

    // Sums and differences beyond the tick range throw std::overflow_error.
    friend TimeDelta operator+(TimeDelta a, TimeDelta b);
    friend TimeDelta operator-(TimeDelta a, TimeDelta b);
    // Scales the whole milliseconds; the product is truncated toward zero and a
    // NaN product gives zero.
    friend TimeDelta operator*(TimeDelta d, float factor);
    friend constexpr bool operator==(TimeDelta a, TimeDelta b) = default;
    friend constexpr std::strong_ordering operator<=>(TimeDelta a, TimeDelta b) = default;
    int CompareTo(TimeDelta other) const { return _ticks < other._ticks ? -1 : _ticks > other._ticks ? 1 : 0; }

    // "26:03:04": hours including whole days, minutes, seconds.
    std::string Pretty() const;
    // "1:02:03:04": days, hours, minutes, seconds.
    std::string PrettyWithDays() const;
    // Pretty below one day, PrettyWithDays from one day on.
    std::string PrettyAuto() const;
    // "(1500)": the whole milliseconds.
    std::string ToString() const;

    // The compact form "1d 2h 3m 4.5s"; "0s" for zero.
    static std::string ToComplexString(TimeDelta t);
    // "1.5s"; "0s" for zero.
    static std::string ToSecondsString(TimeDelta t);
    // Reads the compact form; never throws. On failure the result is zero.
    static bool TryParse(std::string_view text, TimeDelta& result);

    // Its own XML node: the attribute "time" with the whole milliseconds.
    // A missing or malformed attribute gives zero.
    TimeDelta Load(const QF::Xml::XmlNode& node);
    // The attribute `name` read as a duration value; unchanged when it is missing or unreadable.
    TimeDelta Load(std::string_view name, const QF::Xml::XmlNode& node);
    void Save(QF::Xml::XmlNode element) const;

private:
    explicit constexpr TimeDelta(int64_t ticks) : _ticks(ticks) {}

    int64_t _ticks = 0;
};

inline constexpr TimeDelta TimeDelta::Zero{};

// The JSON form: {"Span": "00:00:01.5000000"}. A missing "Span" reads as zero;
// a text that is no time span throws std::invalid_argument.
template <typename Json>
void to_json(Json& json, const TimeDelta& value) {
    json = Json::object();
    json["Span"] = TimeSpanToString(value.Span());
}
template <typename Json>
void from_json(const Json& json, TimeDelta& value) {
    value = TimeDelta::Zero;
    const auto span = json.find("Span");
    if (span == json.end() || span->is_null()) return;
    TimeSpan parsed;
    if (!span->is_string() || !TryParseTimeSpan(span->template get<std::string>(), parsed))
        throw std::invalid_argument("TimeDelta: \"Span\" holds no time span");
    value = TimeDelta::FromSpan(parsed);
}

}  // namespace QF::Utils

template <>
struct std::hash<QF::Utils::TimeDelta> {
    size_t operator()(QF::Utils::TimeDelta t) const noexcept { return std::hash<int64_t>{}(t.Span().count()); }
};
