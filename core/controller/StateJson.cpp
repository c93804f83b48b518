#include "core/controller/StateJson.h"

#include <charconv>
#include <cstdio>
#include <limits>


#include "foundation/json/JsonExceptions.h"

namespace Dozered::Core::Controller::StateJson {
namespace {

using QF::Utils::Serializers::JsonSerializationException;

std::string Text(std::string_view name, const Json& value) {
    if (!value.is_string()) WrongType(name, value, "a string");
    return value.get<std::string>();
}

}  // namespace

void WrongType(std::string_view name, const Json& value, std::string_view expected) {
    throw JsonSerializationException("\"" + std::string(name) + "\" must be " + std::string(expected) + ", not " +
                                     value.dump());
}

void WriteText(Json& json, std::string_view name, const std::optional<std::string>& value) {
    json[std::string(name)] = value ? Json(*value) : Json(nullptr);
}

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
    for (const auto& [key, text] : value->items()) members.emplace_back(key, Text(name, text));
    return members;
}

std::vector<std::string> ReadTextList(const Json& json, std::string_view name) {
    std::vector<std::string> list;
    const Json* value = Find(json, name);
    if (!value) return list;
    if (!value->is_array()) WrongType(name, *value, "an array");
    for (const Json& item : *value) list.push_back(Text(name, item));
    return list;
}

int32_t Int32(std::string_view name, const Json& value) {
    const bool fits = value.is_number_integer() &&
                      (value.is_number_unsigned()
                           ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                           : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                 value.get<int64_t>() <= std::numeric_limits<int32_t>::max());
    if (!fits) WrongType(name, value, "a 32-bit integer");
    return value.get<int32_t>();
}

std::optional<int32_t> ReadInt(const Json& json, std::string_view name) {
    const Json* value = Find(json, name);
    if (!value) return std::nullopt;
    return Int32(name, *value);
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

using namespace std::chrono;
using Ticks = QF::Utils::TimeSpan;

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool Digits(std::string_view text, size_t from, size_t count, int& result) {
    if (from + count > text.size()) return false;
    result = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        result = result * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

Json DateText(DateTime value) {
    if (value == DateTime::min()) return "0001-01-01T00:00:00Z";
    const auto ticks = duration_cast<Ticks>(value.time_since_epoch());
    const auto day = floor<days>(ticks);
    const year_month_day date{sys_days(day)};
    const hh_mm_ss<Ticks> time{ticks - day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    std::string result = text;
    if (const auto fraction = time.subseconds().count(); fraction != 0) {
        char digits[16];
        std::snprintf(digits, sizeof digits, ".%07lld", static_cast<long long>(fraction));
        std::string part = digits;
        while (part.back() == '0') part.pop_back();
        result += part;
    }
    return result + "Z";
}

DateTime Date(std::string_view name, const Json& value) {
    if (!value.is_string()) WrongType(name, value, "a date");
    const std::string text = value.get<std::string>();
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    const bool shaped = text.size() >= 19 && Digits(text, 0, 4, y) && text[4] == '-' && Digits(text, 5, 2, mo) &&
                        text[7] == '-' && Digits(text, 8, 2, d) && text[10] == 'T' && Digits(text, 11, 2, h) &&
                        text[13] == ':' && Digits(text, 14, 2, mi) && text[16] == ':' && Digits(text, 17, 2, s);
    if (!shaped) WrongType(name, value, "a date");
    size_t at = 19;
    int64_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        int digits = 0;
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits)
            if (digits < 7) fraction = fraction * 10 + (text[at] - '0');
        if (digits == 0) WrongType(name, value, "a date");
        for (; digits < 7; ++digits) fraction *= 10;
    }
    // Dates are written in UTC; an explicit zero offset says the same.
    const std::string_view zone = std::string_view(text).substr(at);
    if (!zone.empty() && zone != "Z" && zone != "+00:00") WrongType(name, value, "a date in UTC");
    const year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    if (!date.ok() || h > 23 || mi > 59 || s > 59) WrongType(name, value, "a date");
    const int64_t dayCount = sys_days(date).time_since_epoch().count();
    // Out of the clock's range ("never" is written as the year 1).
    constexpr int64_t firstDay = duration_cast<days>(DateTime::min().time_since_epoch()).count() + 1;
    constexpr int64_t lastDay = duration_cast<days>(DateTime::max().time_since_epoch()).count() - 1;
    if (dayCount < firstDay) return DateTime::min();
    if (dayCount > lastDay) WrongType(name, value, "a date the clock can hold");
    const Ticks ticks = days(dayCount) + hours(h) + minutes(mi) + seconds(s) + Ticks(fraction);
    return DateTime(duration_cast<DateTime::duration>(ticks));
}

std::optional<DateTime> ReadDate(const Json& json, std::string_view name) {
    const Json* value = Find(json, name);
    if (!value) return std::nullopt;
    return Date(name, *value);
}

QF::Utils::TimeSpan Span(std::string_view name, const Json& value) {
    if (!value.is_string()) WrongType(name, value, "a time span");
    QF::Utils::TimeSpan span;
    if (!QF::Utils::TryParseTimeSpan(value.get<std::string>(), span)) WrongType(name, value, "a time span");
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

std::optional<int32_t> TryEnumNumber(const std::string& text,
                                     const std::vector<std::pair<std::string_view, int64_t>>& members) {
    for (const auto& [member, number] : members)
        if (EqualsIgnoringAsciiCase(member, text)) return static_cast<int32_t>(number);
    int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

}  // namespace Dozered::Core::Controller::StateJson
