#include "config/mapper/ValueCodecs.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "config/mapper/FloatFormat.h"
#include "config/mapper/RuntimeContext.h"
#include "foundation/util/DateTime.h"
#include "foundation/util/GeneralFormat.h"
#include "foundation/util/TimeUtils.h"
#include "foundation/xml/XmlValueText.h"

namespace QF::Core::ConfigSerializer {

using QF::Utils::TimeDelta;
namespace ValueText = QF::Utils::Xml::ValueText;

namespace {

// The attribute value rules of XML values: the number grammar, bool texts.
template <typename V>
V ReadOrZero(std::string_view text) {
    V value{};
    return ValueText::TryRead(text, value) ? value : V{};
}

}  // namespace

std::optional<bool> BoolTypeParser::Parse(std::string_view value, std::string_view) const {
    return ReadOrZero<bool>(value);
}
std::optional<std::string> BoolTypeSerializer::Serialize(const bool& value, std::string_view) const {
    return ValueText::Write(value);
}

std::optional<int32_t> IntTypeParser::Parse(std::string_view value, std::string_view) const {
    return ReadOrZero<int32_t>(value);
}
std::optional<std::string> IntTypeSerializer::Serialize(const int32_t& value, std::string_view) const {
    return ValueText::Write(value);
}

std::optional<int64_t> LongTypeParser::Parse(std::string_view value, std::string_view) const {
    return ReadOrZero<int64_t>(value);
}
std::optional<std::string> LongTypeSerializer::Serialize(const int64_t& value, std::string_view) const {
    return ValueText::Write(value);
}

std::optional<uint32_t> UintTypeParser::Parse(std::string_view value, std::string_view) const {
    return ReadOrZero<uint32_t>(value);
}
std::optional<std::string> UintTypeSerializer::Serialize(const uint32_t& value, std::string_view) const {
    return ValueText::Write(value);
}

std::optional<uint64_t> UlongTypeParser::Parse(std::string_view value, std::string_view) const {
    return ReadOrZero<uint64_t>(value);
}
std::optional<std::string> UlongTypeSerializer::Serialize(const uint64_t& value, std::string_view) const {
    return ValueText::Write(value);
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
    DateTime date;
    return ValueText::TryReadDateText(value, date) ? date : DateTime::min();
}
std::optional<std::string> DateTimeTypeSerializer::Serialize(const DateTime& value, std::string_view format) const {
    static const DateTime year1900 = QF::Utils::TimeUtils::FromCalendar(1900, 1, 1);
    if (value < year1900) return std::nullopt;
    return QF::Utils::DateTime::FromUtc(value).ToString(format.empty() ? std::string_view("yyyy-MM-dd HH-mm") : format);
}

float TimeDeltaFormat::GetRoundValue(float value) { return static_cast<float>(FloatFormat::Round(value, DefaultRound)); }

std::optional<TimeDelta> TimeDeltaTypeParser::Parse(std::string_view value, std::string_view format) const {
    if (value.empty()) return TimeDelta::Zero;
    if (format == TimeDeltaFormat::Complex || format == TimeDeltaFormat::ComplexSeconds) {
        TimeDelta compact;
        return TimeDelta::TryParse(value, compact) ? compact : TimeDelta::Zero;
    }
    const float number = TimeDeltaFormat::GetRoundValue(FloatFormat::ReadNumber(value));
    if (format.empty() || format == TimeDeltaFormat::Sec) return TimeDelta::FromSec(number);
    if (format == TimeDeltaFormat::Min) return TimeDelta::FromMin(number);
    if (format == TimeDeltaFormat::Ms) {
        // A float beyond the 64-bit range has no whole number of milliseconds.
        if (!std::isfinite(number) || std::fabs(number) >= 9.2e18f)
            throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
        return TimeDelta::FromMsLong(static_cast<int64_t>(number));
    }
    return TimeDelta::FromHours(number);
}

std::optional<std::string> TimeDeltaTypeSerializer::Serialize(const TimeDelta& value, std::string_view format) const {
    const auto rounded = [](float number) { return QF::Utils::FormatGeneral(TimeDeltaFormat::GetRoundValue(number), 7); };
    if (format.empty() || format == TimeDeltaFormat::Sec) return rounded(value.Sec());
    if (format == TimeDeltaFormat::Ms) return std::to_string(value.MsLong());
    if (format == TimeDeltaFormat::Min) return rounded(value.Minutes());
    if (format == TimeDeltaFormat::Complex) return TimeDelta::ToComplexString(value);
    if (format == TimeDeltaFormat::ComplexSeconds) return TimeDelta::ToSecondsString(value);
    return rounded(value.Hours());
}

}  // namespace QF::Core::ConfigSerializer
