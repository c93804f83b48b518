#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Invariant-culture number texts shared by the XML values and the durations:
// reading with every number style allowed, writing in the general form.
namespace QF::Utils::detail {

// Surrounding white space, a leading or trailing sign, parentheses for
// negatives, thousands separators, a decimal point, an exponent and the
// currency sign are allowed. Integers accept a fraction only when it is zero;
// out-of-range values are refused.
std::optional<int32_t> ParseAnyInt32(std::string_view text);
std::optional<uint32_t> ParseAnyUInt32(std::string_view text);
std::optional<int64_t> ParseAnyInt64(std::string_view text);
std::optional<uint64_t> ParseAnyUInt64(std::string_view text);
std::optional<float> ParseAnyFloat(std::string_view text);
std::optional<double> ParseAnyDouble(std::string_view text);

// The general format with up to `precision` significant digits: fixed notation
// while the decimal exponent lies in -5 < e < precision, "1.5E+20" otherwise;
// the last digit is rounded half away from zero.
std::string FormatGeneral(double value, int precision);

}  // namespace QF::Utils::detail
