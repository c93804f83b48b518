#include "config/mapper/ValueCodecs.h"

#include <chrono>
#include <cstdint>

#include "config/mapper/FloatFormat.h"
#include "config/mapper/RuntimeContext.h"
#include "foundation/util/NumberParsing.h"

namespace QF::Core::ConfigSerializer {
namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

using QF::Utils::NumberParsing;
using QF::Utils::NumberStyles;

template <typename I, bool (*TryParse)(std::string_view, NumberStyles, I&)>
I ParseOrZero(std::string_view text) {
    I value = 0;
    return TryParse(text, NumberStyles::Any, value) ? value : I(0);
}

// Exactly `count` digits at `at`.
bool ReadDigits(std::string_view text, std::size_t& at, int count, int32_t& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    at += count;
    return true;
}

bool ReadChar(std::string_view text, std::size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

bool IsValidDate(const DateTime& d) {
    using namespace std::chrono;
    return d.Year >= 1 && d.Hour <= 23 && d.Minute <= 59 &&
           year_month_day{year(d.Year), month(unsigned(d.Month)), day(unsigned(d.Day))}.ok();
}

// "yyyy-MM-dd HH-mm", else "yyyy-MM-dd", each matched exactly.
std::optional<DateTime> ParseDateText(std::string_view text) {
    DateTime d;
    std::size_t at = 0;
    if (!ReadDigits(text, at, 4, d.Year) || !ReadChar(text, at, '-') || !ReadDigits(text, at, 2, d.Month) ||
        !ReadChar(text, at, '-') || !ReadDigits(text, at, 2, d.Day))
        return std::nullopt;
    if (at != text.size() && (!ReadChar(text, at, ' ') || !ReadDigits(text, at, 2, d.Hour) ||
                              !ReadChar(text, at, '-') || !ReadDigits(text, at, 2, d.Minute) || at != text.size()))
        return std::nullopt;
    return IsValidDate(d) ? std::optional<DateTime>(d) : std::nullopt;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<bool> BoolTypeParser::Parse(std::string_view value, std::string_view) const {
    while (!value.empty() && IsBlank(value.front())) value.remove_prefix(1);
    while (!value.empty() && IsBlank(value.back())) value.remove_suffix(1);
    return EqualsIgnoringCase(value, "true");
}

std::optional<std::string> BoolTypeSerializer::Serialize(const bool& value, std::string_view) const {
    return value ? "true" : "false";
}

std::optional<int32_t> IntTypeParser::Parse(std::string_view value, std::string_view) const {
    return ParseOrZero<int32_t, NumberParsing::TryParseInt32>(value);
}
std::optional<std::string> IntTypeSerializer::Serialize(const int32_t& value, std::string_view) const {
    return std::to_string(value);
}

std::optional<int64_t> LongTypeParser::Parse(std::string_view value, std::string_view) const {
    return ParseOrZero<int64_t, NumberParsing::TryParseInt64>(value);
}
std::optional<std::string> LongTypeSerializer::Serialize(const int64_t& value, std::string_view) const {
    return std::to_string(value);
}

std::optional<uint32_t> UintTypeParser::Parse(std::string_view value, std::string_view) const {
    const uint64_t wide = ParseOrZero<uint64_t, NumberParsing::TryParseUInt64>(value);
    return wide <= UINT32_MAX ? static_cast<uint32_t>(wide) : 0u;
}
std::optional<std::string> UintTypeSerializer::Serialize(const uint32_t& value, std::string_view) const {
    return std::to_string(value);
}

std::optional<uint64_t> UlongTypeParser::Parse(std::string_view value, std::string_view) const {
    return ParseOrZero<uint64_t, NumberParsing::TryParseUInt64>(value);
}
std::optional<std::string> UlongTypeSerializer::Serialize(const uint64_t& value, std::string_view) const {
    return std::to_string(value);
}

std::optional<float> FloatTypeParser::Parse(std::string_view value, std::string_view format) const {
    return FloatFormat::ParseValue(value, format);
}
std::optional<std::string> FloatTypeSerializer::Serialize(const float& value, std::string_view format) const {
    return FloatFormat::SerializeValue(value, format);
}

std::optional<std::string> StringTypeParser::Parse(std::string_view value, std::string_view) const {
    return std::string(value);
}
std::optional<std::string> StringTypeSerializer::Serialize(const std::string& value, std::string_view) const {
    return value;
}

std::optional<TypeRef> TypeTypeParser::Parse(std::string_view value, std::string_view) const {
    if (value.empty()) return std::nullopt;
    TypeRef type = RuntimeContext::GetType(value);
    return type ? std::optional<TypeRef>(type) : std::nullopt;
}
std::optional<std::string> TypeTypeSerializer::Serialize(const TypeRef& value, std::string_view) const {
    return value ? std::optional<std::string>(value.FullName()) : std::nullopt;
}

std::optional<DateTime> DateTimeTypeParser::Parse(std::string_view value, std::string_view) const {
    return ParseDateText(value).value_or(DateTime());
}
std::optional<std::string> DateTimeTypeSerializer::Serialize(const DateTime& value, std::string_view format) const {
    if (value.Year < 1900) return std::nullopt;
    return value.ToString(format.empty() ? std::string_view("yyyy-MM-dd HH-mm") : format);
}

}  // namespace QF::Core::ConfigSerializer
