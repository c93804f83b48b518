/*
 * Converts typed attribute values to and from text through two overload sets, TryRead and Write.
 * The numeric readers hand the text to NumberParsing and add their own range or finiteness checks.
 * Dates and durations are read as a whole number first, because that is the form Write gives them,
 * and only then as text. A reader's return value tells a refused text from one that holds the
 * default value.
 */
#include "foundation/xml/XmlValueText.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "foundation/util/TimeUtils.h"
#include "foundation/util/GeneralFormat.h"
#include "foundation/util/NumberParsing.h"
#include "foundation/util/SystemLanguageFactory.h"

namespace QF::Utils::Xml::ValueText {
namespace {

using TimePoint = std::chrono::system_clock::time_point;
using QF::Utils::TimeUtils;

// The range from tab to carriage return takes in line feed, vertical tab and form feed; a zero
// byte counts as blank too.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == '\0'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Only `a` is lowered, and only its ASCII letters, so `b` must already be in lower case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

using QF::Utils::NumberParsing;
using QF::Utils::NumberStyles;

// Only finite values count: a text beyond the range, or an infinity or NaN, is refused.
template <typename F>
bool Finite(bool parsed, F& result) {
    // A refused value is reset to 0, so an infinity left by the parser does not reach the caller.
    if (parsed && std::isfinite(result)) return true;
    result = 0;
    return false;
}

// Exactly `count` decimal digits at `text[at]`.
bool Digits(std::string_view text, size_t at, size_t count, int& value) {
    // Signs and blanks are refused. On failure `value` may hold the digits read so far, so callers
    // use it only after true.
    if (at + count > text.size()) return false;
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

bool TryReadDateText(std::string_view text, TimePoint& result) {
    int year, month, day, hour = 0, minute = 0;
    // The length is settled first, which keeps the fixed positions below inside the text:
    // "2024-03-05 18-30" has its dashes at 4, 7 and 13 and its space at 10. On failure `result`
    // stays as it was.
    if (text.size() != 10 && text.size() != 16) return false;
    if (!Digits(text, 0, 4, year) || text[4] != '-' || !Digits(text, 5, 2, month) || text[7] != '-' ||
        !Digits(text, 8, 2, day))
        return false;
    if (text.size() == 16 &&
        (text[10] != ' ' || !Digits(text, 11, 2, hour) || text[13] != '-' || !Digits(text, 14, 2, minute)))
        return false;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // ok() knows the month lengths and leap years: 2024-02-29 passes, 2023-02-29 does not.
    if (!date.ok() || hour > 23 || minute > 59) return false;
    // A real calendar date can still be out of range for the conversion; that counts as unreadable
    // text, not as an error for the caller.
    try {
        result = TimeUtils::FromCalendar(year, month, day, hour, minute);
    } catch (const std::out_of_range&) {
        return false;
    }
    return true;
}

bool TryRead(std::string_view text, std::string& result) {
    result = std::string(text);
    return true;
}

bool TryRead(std::string_view text, bool& result) {
    const std::string_view trimmed = Trim(text);
    // A written "false" and a refused text both leave false here; only the return value differs. "
    // True " reads as true, while "1" is refused.
    result = false;
    if (EqualsIgnoringCase(trimmed, "true")) {
        result = true;
        return true;
    }
    return EqualsIgnoringCase(trimmed, "false");
}

bool TryRead(std::string_view text, int32_t& result) {
    return NumberParsing::TryParseInt32(text, NumberStyles::Any, result);
}

bool TryRead(std::string_view text, uint32_t& result) {
    int64_t wide = 0;
    result = 0;
    // Reading through 64 bits lets values outside the range be refused instead of wrapped:
    // 4294967295 passes, 4294967296 and -1 do not.
    if (!NumberParsing::TryParseInt64(text, NumberStyles::Any, wide) || wide < 0 ||
        wide > std::numeric_limits<uint32_t>::max())
        return false;
    result = static_cast<uint32_t>(wide);
    return true;
}

bool TryRead(std::string_view text, int64_t& result) {
    return NumberParsing::TryParseInt64(text, NumberStyles::Any, result);
}

bool TryRead(std::string_view text, uint64_t& result) {
    return NumberParsing::TryParseUInt64(text, NumberStyles::Any, result);
}

bool TryRead(std::string_view text, float& result) {
    // Finite takes `result` by reference and looks at it in its body, after the parse in the first
    // argument has filled it.
    return Finite(NumberParsing::TryParseSingle(text, NumberStyles::Any, result), result);
}

bool TryRead(std::string_view text, double& result) {
    return Finite(NumberParsing::TryParseDouble(text, NumberStyles::Any, result), result);
}

bool TryRead(std::string_view text, TimePoint& result) {
    if (int64_t seconds = 0; NumberParsing::TryParseInt64(text, NumberStyles::Any, seconds)) {
        try {
            result = TimeUtils::ConvertFromUnixTimestamp(seconds);
            return true;
        } catch (const std::out_of_range&) {
            // beyond the range of a date: try the text forms
        }
    }
    if (TryReadDateText(text, result)) return true;
    // TryReadDateText leaves `result` alone when it refuses, so the missing value is set here.
    result = Missing<TimePoint>();
    return false;
}

bool TryRead(std::string_view text, QF::Utils::TimeDelta& result) {
    // A plain number is milliseconds: "1500" is one and a half seconds. Unlike a date, a number
    // out of range ends here and is not tried as text.
    if (int64_t ms = 0; NumberParsing::TryParseInt64(text, NumberStyles::Any, ms)) {
        try {
            result = QF::Utils::TimeDelta::FromMsLong(ms);
            return true;
        } catch (const std::exception&) {
            result = QF::Utils::TimeDelta::Zero;  // beyond the tick range: no duration
            return false;
        }
    }
    return QF::Utils::TimeDelta::TryParse(text, result);
}

bool TryRead(std::string_view text, engine::SystemLanguage& result) {
    return QF::Utils::Enums::SystemLanguageFactory::TryParse(text, result);
}

// Pass a string or string_view: a bare literal would convert to bool first and pick the next
// overload.
std::string Write(std::string_view value) { return std::string(value); }
std::string Write(bool value) { return value ? "true" : "false"; }
std::string Write(int32_t value) { return std::to_string(value); }
std::string Write(uint32_t value) { return std::to_string(value); }
std::string Write(int64_t value) { return std::to_string(value); }
std::string Write(uint64_t value) { return std::to_string(value); }
std::string Write(float value) { return FormatGeneral(value, 7); }

// Writes the Unix timestamp, the form the date reader tries before the text dates.
std::string Write(TimePoint value) { return std::to_string(TimeUtils::ConvertToUnixTimestamp(value)); }

std::string Write(QF::Utils::TimeDelta value) { return std::to_string(value.MsLong()); }

std::string Write(engine::SystemLanguage value) {
    return QF::Utils::Enums::SystemLanguageFactoryExtensions::ConvertToString(value);
}

}  // namespace QF::Utils::Xml::ValueText
