#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <chrono>

#include "foundation/util/TimeDelta.h"
#include "config/mapper/SimpleTypeParser.h"
#include "config/mapper/TypeRef.h"

namespace QF::Core::ConfigSerializer {

// A date and time of a configuration file, taken as UTC. The earliest date-time
// is DateTime::min().
using DateTime = std::chrono::system_clock::time_point;

// The built-in codecs of configuration values. Each parser gives for empty
// text the zero value of its type; malformed text gives the same fallback
// without a message.

class BoolTypeParser final : public SimpleTypeParserOf<bool> {
public:
    // "true"/"false" in any letter case, blanks around; anything else is false.
    std::optional<bool> Parse(std::string_view value, std::string_view format) const override;
};
class BoolTypeSerializer final : public SimpleTypeSerializerOf<bool> {
public:
    std::optional<std::string> Serialize(const bool& value, std::string_view format) const override;
};

class IntTypeParser final : public SimpleTypeParserOf<int32_t> {
public:
    std::optional<int32_t> Parse(std::string_view value, std::string_view format) const override;
};
class IntTypeSerializer final : public SimpleTypeSerializerOf<int32_t> {
public:
    std::optional<std::string> Serialize(const int32_t& value, std::string_view format) const override;
};

class LongTypeParser final : public SimpleTypeParserOf<int64_t> {
public:
    std::optional<int64_t> Parse(std::string_view value, std::string_view format) const override;
};
class LongTypeSerializer final : public SimpleTypeSerializerOf<int64_t> {
public:
    std::optional<std::string> Serialize(const int64_t& value, std::string_view format) const override;
};

class UintTypeParser final : public SimpleTypeParserOf<uint32_t> {
public:
    std::optional<uint32_t> Parse(std::string_view value, std::string_view format) const override;
};
class UintTypeSerializer final : public SimpleTypeSerializerOf<uint32_t> {
public:
    std::optional<std::string> Serialize(const uint32_t& value, std::string_view format) const override;
};

class UlongTypeParser final : public SimpleTypeParserOf<uint64_t> {
public:
    std::optional<uint64_t> Parse(std::string_view value, std::string_view format) const override;
};
class UlongTypeSerializer final : public SimpleTypeSerializerOf<uint64_t> {
public:
    std::optional<std::string> Serialize(const uint64_t& value, std::string_view format) const override;
};

// Floats are rounded to the format's digit count (FloatFormat).
class FloatTypeParser final : public SimpleTypeParserOf<float> {
public:
    std::optional<float> Parse(std::string_view value, std::string_view format) const override;
};
class FloatTypeSerializer final : public SimpleTypeSerializerOf<float> {
public:
    std::optional<std::string> Serialize(const float& value, std::string_view format) const override;
};

class StringTypeParser final : public SimpleTypeParserOf<std::string> {
public:
    std::optional<std::string> Parse(std::string_view value, std::string_view format) const override;
};
class StringTypeSerializer final : public SimpleTypeSerializerOf<std::string> {
public:
    std::optional<std::string> Serialize(const std::string& value, std::string_view format) const override;
};

// A type by its full name (RuntimeContext); none for empty text or an unknown name.
class TypeTypeParser final : public SimpleTypeParserOf<TypeRef> {
public:
    std::optional<TypeRef> Parse(std::string_view value, std::string_view format) const override;
};
class TypeTypeSerializer final : public SimpleTypeSerializerOf<TypeRef> {
public:
    std::optional<std::string> Serialize(const TypeRef& value, std::string_view format) const override;
};

// "yyyy-MM-dd HH-mm" or "yyyy-MM-dd"; anything else is the earliest date-time.
// Written with the format text as a date pattern ("yyyy-MM-dd HH-mm" when
// empty); none for a date before 1900.
class DateTimeTypeParser final : public SimpleTypeParserOf<DateTime> {
public:
    std::optional<DateTime> Parse(std::string_view value, std::string_view format) const override;
};
class DateTimeTypeSerializer final : public SimpleTypeSerializerOf<DateTime> {
public:
    std::optional<std::string> Serialize(const DateTime& value, std::string_view format) const override;
};

// Durations: the text's number in the format's unit ("sec" or none, "ms",
// "min", "hr" and any other name), or the compact form ("cmplx", "cmplx_s").
class TimeDeltaTypeParser final : public SimpleTypeParserOf<QF::Utils::TimeDelta> {
public:
    std::optional<QF::Utils::TimeDelta> Parse(std::string_view value, std::string_view format) const override;
};
class TimeDeltaTypeSerializer final : public SimpleTypeSerializerOf<QF::Utils::TimeDelta> {
public:
    std::optional<std::string> Serialize(const QF::Utils::TimeDelta& value, std::string_view format) const override;
};

// The duration format names.
struct TimeDeltaFormat {
    static constexpr std::string_view Sec = "sec";
    static constexpr std::string_view Ms = "ms";
    static constexpr std::string_view Hr = "hr";
    static constexpr std::string_view Min = "min";
    static constexpr std::string_view Complex = "cmplx";
    static constexpr std::string_view ComplexSeconds = "cmplx_s";
    static constexpr int DefaultRound = 2;

    // The value rounded to 2 decimals, halves to even.
    static float GetRoundValue(float value);
};

template <>
struct ConfigCodec<bool> {
    using Parser = BoolTypeParser;
    using Serializer = BoolTypeSerializer;
};
template <>
struct ConfigCodec<int32_t> {
    using Parser = IntTypeParser;
    using Serializer = IntTypeSerializer;
};
template <>
struct ConfigCodec<int64_t> {
    using Parser = LongTypeParser;
    using Serializer = LongTypeSerializer;
};
template <>
struct ConfigCodec<uint32_t> {
    using Parser = UintTypeParser;
    using Serializer = UintTypeSerializer;
};
template <>
struct ConfigCodec<uint64_t> {
    using Parser = UlongTypeParser;
    using Serializer = UlongTypeSerializer;
};
template <>
struct ConfigCodec<float> {
    using Parser = FloatTypeParser;
    using Serializer = FloatTypeSerializer;
};
template <>
struct ConfigCodec<std::string> {
    using Parser = StringTypeParser;
    using Serializer = StringTypeSerializer;
};
template <>
struct ConfigCodec<TypeRef> {
    using Parser = TypeTypeParser;
    using Serializer = TypeTypeSerializer;
};
template <>
struct ConfigCodec<DateTime> {
    using Parser = DateTimeTypeParser;
    using Serializer = DateTimeTypeSerializer;
};
template <>
struct ConfigCodec<QF::Utils::TimeDelta> {
    using Parser = TimeDeltaTypeParser;
    using Serializer = TimeDeltaTypeSerializer;
};

}  // namespace QF::Core::ConfigSerializer
