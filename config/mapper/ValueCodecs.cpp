#include "config/mapper/ValueCodecs.h"

#include "config/mapper/FloatFormat.h"
#include "config/mapper/RuntimeContext.h"
#include "config/mapper/detail/NumberGrammar.h"

namespace QF::Core::ConfigSerializer {
namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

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
    return Detail::ParseInt32(value).value_or(0);
}
std::optional<std::string> IntTypeSerializer::Serialize(const int32_t& value, std::string_view) const {
    return std::to_string(value);
}

std::optional<int64_t> LongTypeParser::Parse(std::string_view value, std::string_view) const {
    return Detail::ParseInt64(value).value_or(0);
}
std::optional<std::string> LongTypeSerializer::Serialize(const int64_t& value, std::string_view) const {
    return std::to_string(value);
}

std::optional<uint32_t> UintTypeParser::Parse(std::string_view value, std::string_view) const {
    return Detail::ParseUInt32(value).value_or(0u);
}
std::optional<std::string> UintTypeSerializer::Serialize(const uint32_t& value, std::string_view) const {
    return std::to_string(value);
}

std::optional<uint64_t> UlongTypeParser::Parse(std::string_view value, std::string_view) const {
    return Detail::ParseUInt64(value).value_or(0u);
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
    return DateTimeFormat::ParseConfigText(value).value_or(DateTimeFormat::MinValue());
}
std::optional<std::string> DateTimeTypeSerializer::Serialize(const DateTime& value, std::string_view format) const {
    if (value < DateTimeFormat::FromParts(1900, 1, 1)) return std::nullopt;
    return DateTimeFormat::Format(value, format.empty() ? DateTimeFormat::DefaultPattern : format);
}

}  // namespace QF::Core::ConfigSerializer
