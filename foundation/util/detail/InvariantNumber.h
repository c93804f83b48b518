#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Reading invariant-culture number texts with every number style allowed.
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

}  // namespace QF::Utils::detail
