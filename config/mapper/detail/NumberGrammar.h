#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace QF::Core::ConfigSerializer::Detail {

// The permissive invariant number grammar of configuration texts: blanks
// around, a sign before or after the digits or parentheses for a negative
// number, "," between digit groups, "." as decimal point, an exponent, the
// currency sign. Integers take no fraction other than zeros; no hexadecimal.
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<uint32_t> ParseUInt32(std::string_view text);
std::optional<uint64_t> ParseUInt64(std::string_view text);
// Also "NaN", "Infinity" and "-Infinity". Out of the float range: nullopt.
std::optional<float> ParseFloat(std::string_view text);

}  // namespace QF::Core::ConfigSerializer::Detail
