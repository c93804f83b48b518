/*
 * Converts single members of saved records between JSON and C++ values. The Read functions look a
 * member up with Find, return nothing or an empty list when it is missing or null, and otherwise
 * pass it to a strict converter such as Int32, ToDate or Span. A value the converter can't accept
 * ends in Refuse, which throws with the member's name, so a record is never filled from a value of
 * the wrong kind. The functions share no state.
 */
#include "core/controller/StateJson.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>


#include "foundation/json/JsonExceptions.h"
#include "foundation/json/JsonExcerpt.h"
#include "foundation/logging/Log.h"
#include "values/DarividIvuDov.h"

namespace Dozered::Core::Controller::StateJson {
namespace {

using QF::Utils::Serializers::JsonSerializationException;

std::string Text(std::string_view name, const Json& value) {
    if (!value.is_string()) WrongType(name, value, "a string");
    return value.get<std::string>();
}

}  // namespace

namespace {

std::string KindOf(const Json& value) {
    if (value.is_string()) return "a string";
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    if (value.is_boolean()) return "a boolean";
    if (value.is_number()) return "a number";
    // Reached for null, since the kinds a JSON text can hold are tested above.
    return "null";
}

}  // namespace

// Throws JsonValueException in particular, because Under catches that type to put the parent's
// name in front of the path.
void Refuse(std::string_view name, const Json& value, std::string_view expected, std::string_view why) {
    throw QF::Utils::Serializers::JsonValueException(
        std::string(name),
        "must be " + std::string(expected) + ", not " + QF::Utils::Serializers::JsonExcerpt(value) + ": " + std::string(why));
}

void WrongType(std::string_view name, const Json& value, std::string_view expected) {
    Refuse(name, value, expected, "wrong type (" + KindOf(value) + ")");
}

void WriteText(Json& json, std::string_view name, const std::optional<std::string>& value) {
    // An absent text is written as an explicit null, which Find later treats like a missing
    // member, so the round trip gives nullopt again.
    json[std::string(name)] = value ? Json(*value) : Json(nullptr);
}

// A json that is not an object also yields nullptr, as its find returns end().
const Json* Find(const Json& json, std::string_view name) {
    const auto it = json.find(std::string(name));
    return it == json.end() || it->is_null() ? nullptr : &*it;
}

std::optional<std::string> ReadText(const Json& json, std::string_view name) {
    const Json* value = Find(json, name);
    if (!value) return std::nullopt;
    return Text(name, *value);
}

std::optional<std::vector<std::pair<std::string, std::string>>> ReadTextMap(const Json& json, std::string_view name) {
    const Json* value = Find(json, name);
    if (!value) return std::nullopt;
    if (!value->is_object()) WrongType(name, *value, "an object");
    std::vector<std::pair<std::string, std::string>> members;
    // A value that is not text is refused under the map's name, not under its own key.
    for (const auto& [key, text] : value->items()) members.emplace_back(key, Text(name, text));
    return members;
}

// A missing list and an empty one look the same to the caller, unlike in ReadTextMap.
std::vector<std::string> ReadTextList(const Json& json, std::string_view name) {
    std::vector<std::string> list;
    const Json* value = Find(json, name);
    if (!value) return list;
    if (!value->is_array()) WrongType(name, *value, "an array");
    for (const Json& item : *value) list.push_back(Text(name, item));
    return list;
}

namespace {

// A whole number written in another form ("-0.0", "2.0000000000000001", "1e2")
// is read as the number it names, as the JSON reader rounds it: refusing the
// whole save for it would lose the player's game over a spelling. A number that
// is no whole one after that rounding (2.5), or lies beyond the range, has no
// meaning as the count and still fails the document.
enum class NumberFault { None, WrongType, NotInteger, OutOfRange };

// Sets out only when it returns None. The three number forms of the JSON library are tested one
// after another, each with its own range check before the narrowing cast.
template <typename Integer>
NumberFault WholeNumber(const Json& value, Integer& out) {
    constexpr auto low = std::numeric_limits<Integer>::min();
    constexpr auto high = std::numeric_limits<Integer>::max();
    // Must be tested before is_number_integer, which is also true for unsigned values:
    // 18446744073709551615 read as int64_t would turn into -1 and pass the range check.
    if (value.is_number_unsigned()) {
        const uint64_t number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(high)) return NumberFault::OutOfRange;
        out = static_cast<Integer>(number);
        return NumberFault::None;
    }
    if (value.is_number_integer()) {
        const int64_t number = value.get<int64_t>();
        if (number < static_cast<int64_t>(low) || number > static_cast<int64_t>(high)) return NumberFault::OutOfRange;
        out = static_cast<Integer>(number);
        return NumberFault::None;
    }
    if (!value.is_number_float()) return NumberFault::WrongType;
    const double number = value.get<double>();
    // 2.5 stops here, while 1e2 goes on as 100. Infinity is excluded first because it equals its
    // own truncation.
    if (!std::isfinite(number) || number != std::trunc(number)) return NumberFault::NotInteger;
    // The range's ends as doubles are exact: -2^31 and 2^31, -2^63 and 2^63.
    const double first = static_cast<double>(low), pastLast = -static_cast<double>(low);
    // The upper end is exclusive and taken from low, since the largest int64_t rounds up to 2^63
    // as a double. For 32 bits, 2147483647.0 passes and 2147483648.0 is refused; casting it would
    // be undefined.
    if (number < first || number >= pastLast) return NumberFault::OutOfRange;
    out = static_cast<Integer>(number);
    return NumberFault::None;
}

template <typename Integer>
Integer ReadWhole(std::string_view name, const Json& value, std::string_view expected) {
    Integer number{};
    // WrongType and Refuse do not return, so no case falls into the next one. The call after the
    // switch covers the path on which no case matches.
    switch (WholeNumber(value, number)) {
        case NumberFault::None: return number;
        case NumberFault::WrongType: WrongType(name, value, expected);
        case NumberFault::NotInteger: Refuse(name, value, expected, "not an integer");
        case NumberFault::OutOfRange: Refuse(name, value, expected, "out of range");
    }
    Refuse(name, value, expected, "out of range");
}

}  // namespace

int32_t Int32(std::string_view name, const Json& value) { return ReadWhole<int32_t>(name, value, "a 32-bit integer"); }

int64_t Int64(std::string_view name, const Json& value) { return ReadWhole<int64_t>(name, value, "a 64-bit integer"); }

std::optional<int32_t> ReadInt(const Json& json, std::string_view name) {
    const Json* value = Find(json, name);
    if (!value) return std::nullopt;
    return Int32(name, *value);
}

// Only the sign is forgiven: -3 becomes 0, but 2.5 or a text still throws from Int32.
int32_t Count(std::string_view name, const Json& value) {
    const int32_t number = Int32(name, value);
    if (number >= 0) return number;
    QF::Utils::Logger::Log::TraceWarning(DarividIvuDov::GameState, "StateJson: the saved count \"" + std::string(name) +
                                                                        "\" is " + std::to_string(number) +
                                                                        ", below 0; it is read as 0");
    return 0;
}

std::optional<int32_t> ReadCount(const Json& json, std::string_view name) {
    const Json* value = Find(json, name);
    if (!value) return std::nullopt;
    return Count(name, *value);
}

std::optional<bool> ReadBool(const Json& json, std::string_view name) {
    const Json* value = Find(json, name);
    if (!value) return std::nullopt;
    if (!value->is_boolean()) WrongType(name, *value, "true or false");
    return value->get<bool>();
}

}  // namespace Dozered::Core::Controller::StateJson

namespace Dozered::Core::Controller::StateJson {
namespace {

// ParseDate turns this text back into DateTime::min(), because year 1 lies far below the limit it
// checks, at least with a nanosecond clock.
constexpr std::string_view NeverText = "0001-01-01T00:00:00Z";
// "2024-06-01T10:20:30.1234567+01:00" is the longest form read.
constexpr size_t MaxDateTextLength = 40;

// Folds A to Z by hand, so the result doesn't depend on the locale and other bytes must match
// exactly.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Reads exactly count digits, with no sign or spaces, and checks the length itself. After a
// failure out may hold a partial number.
bool Digits(std::string_view text, size_t at, size_t count, int& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

// Returns nullopt for a text that is malformed or no real date, but clamps a valid date outside
// the clock's range. For example "2024-06-01T10:20:30.5+01:00" gives 5000000 ticks and an offset
// of 60 minutes, hence 09:20:30.5 UTC.
std::optional<DateTime> ParseDate(std::string_view text) {
    using namespace std::chrono;
    if (text.size() > MaxDateTextLength) return std::nullopt;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The length test stands before the first direct index, as the fixed part up to the seconds
    // takes 19 characters.
    if (!Digits(text, 0, 4, y) || text.size() < 19 || text[4] != '-' || !Digits(text, 5, 2, mo) || text[7] != '-' ||
        !Digits(text, 8, 2, d) || text[10] != 'T' || !Digits(text, 11, 2, h) || text[13] != ':' ||
        !Digits(text, 14, 2, mi) || text[16] != ':' || !Digits(text, 17, 2, s))
        return std::nullopt;
    const year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    // Year 0 is valid to chrono, so it needs its own test; ok() rejects days such as February 30.
    if (y < 1 || !date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    size_t at = 19;
    int64_t ticks = 0;  // 100 ns
    if (at < text.size() && text[at] == '.') {
        ++at;
        int count = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            // Digits after the seventh are read over but dropped, as they are finer than a tick.
            if (count < 7) ticks = ticks * 10 + (text[at] - '0');
            ++count;
            ++at;
        }
        if (count == 0) return std::nullopt;
        // Pads to seven places, so ".5" grows from 5 to 5000000 ticks.
        for (; count < 7; ++count) ticks *= 10;
    }
    // A text that ends without a zone keeps this zero and is taken as UTC.
    minutes offset{0};
    if (at < text.size() && text[at] == 'Z') {
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        int oh = 0, om = 0;
        // The length is checked before the colon is indexed, since the first Digits call only
        // vouches for the two hour digits.
        if (!Digits(text, at + 1, 2, oh) || at + 3 >= text.size() || text[at + 3] != ':' ||
            !Digits(text, at + 4, 2, om) || oh > 14 || om > 59)
            return std::nullopt;
        offset = minutes((text[at] == '-' ? -1 : 1) * (oh * 60 + om));
        // Sign, two digits, colon and two digits make six characters.
        at += 6;
    }
    // Whatever is left over, such as a second zone, makes the whole text invalid.
    if (at != text.size()) return std::nullopt;
    // Whole seconds since 1970 fit in 64 bits for every year 1..9999; the clock's own range is narrower.
    const int64_t seconds = sys_days(date).time_since_epoch().count() * 86400LL + h * 3600LL + mi * 60LL + s -
                            duration_cast<std::chrono::seconds>(offset).count();
    // Taking one second off leaves room for the fraction added at the end, which would otherwise
    // overflow near the clock's maximum.
    const auto limit = duration_cast<std::chrono::seconds>(DateTime::duration::max()).count() - 1;
    // Within two days of the clock's first instant reads as never: the day such a
    // time falls on starts before the clock can count, and writing it back would
    // overflow.
    if (seconds <= -limit + 2 * 86400LL) return DateTime::min();
    if (seconds >= limit) return DateTime::max();
    return DateTime(duration_cast<DateTime::duration>(std::chrono::seconds(seconds) +
                                                      duration<int64_t, std::ratio<1, 10000000>>(ticks)));
}

}  // namespace

// Goes through text because widening the float directly would keep its binary error: 1.99f prints
// as "1.99", and that text is parsed as the double nearest to 1.99.
Json Float(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double shortest = 0;
    std::from_chars(text, end, shortest);
    return Json(shortest);
}

std::optional<float> ReadFloat(const Json& json, std::string_view name) {
    const Json* value = Find(json, name);
    if (!value) return std::nullopt;
    // Whole numbers are accepted too, so 2 reads as 2.0.
    if (!value->is_number()) WrongType(name, *value, "a number");
    return static_cast<float>(value->get<double>());
}

Json Date(DateTime value) {
    using namespace std::chrono;
    // Must return before the floor below, because the start of that day lies before the clock's
    // first instant and the subtraction would overflow.
    if (value == DateTime::min()) return Json(std::string(NeverText));
    // floor rounds down before 1970 as well, so the time of day is never negative: one second
    // before the epoch gives 1969-12-31 and 23:59:59.
    const auto day = floor<days>(value);
    const year_month_day date{day};
    const hh_mm_ss<DateTime::duration> time{value - day};
    const int64_t ticks = duration_cast<duration<int64_t, std::ratio<1, 10000000>>>(time.subseconds()).count();
    char text[48];
    int length = std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                               static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                               static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                               static_cast<int>(time.seconds().count()));
    if (ticks > 0) {
        char fraction[24];  // room for any int64_t, though the ticks of a second take seven digits
        // The leading zeros carry the place value: 1234 ticks become "0001234" and are written as
        // ".0001234". Trailing zeros are then cut, and as ticks is above 0 at least one digit
        // remains.
        std::snprintf(fraction, sizeof fraction, "%07lld", static_cast<long long>(ticks));
        std::string digits(fraction);
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        length += std::snprintf(text + length, sizeof text - length, ".%s", digits.c_str());
    }
    std::snprintf(text + length, sizeof text - length, "Z");
    return Json(std::string(text));
}

DateTime ToDate(std::string_view name, const Json& value) {
    if (!value.is_string()) WrongType(name, value, "a date text");
    const auto date = ParseDate(value.get_ref<const std::string&>());
    if (!date) Refuse(name, value, "a date text", "not a date");
    return *date;
}

std::optional<DateTime> ReadDate(const Json& json, std::string_view name) {
    const Json* value = Find(json, name);
    if (!value) return std::nullopt;
    return ToDate(name, *value);
}

QF::Utils::TimeSpan Span(std::string_view name, const Json& value) {
    if (!value.is_string()) WrongType(name, value, "a time span");
    QF::Utils::TimeSpan span;
    if (!QF::Utils::TryParseTimeSpan(value.get<std::string>(), span)) Refuse(name, value, "a time span", "not a time span");
    return span;
}

std::optional<QF::Utils::TimeSpan> ReadSpan(const Json& json, std::string_view name) {
    const Json* value = Find(json, name);
    if (!value) return std::nullopt;
    return Span(name, *value);
}

std::string EnumNameOrNumber(std::string_view memberName, int64_t number) {
    return memberName.empty() ? std::to_string(number) : std::string(memberName);
}

// Names are tried before numbers. A number needs no matching member, so "7" gives 7 even when no
// member has that value, and the caller may get an unnamed value.
std::optional<int32_t> TryEnumNumber(const std::string& text,
                                     const std::vector<std::pair<std::string_view, int64_t>>& members) {
    for (const auto& [member, number] : members)
        if (EqualsIgnoringAsciiCase(member, text)) return static_cast<int32_t>(number);
    int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be one number in range: "12abc", "+5" and "99999999999" all give
    // nullopt.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

}  // namespace Dozered::Core::Controller::StateJson
