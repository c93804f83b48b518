#pragma once

#include <cstdint>
#include <string_view>

namespace QF::Utils::Extensions {

// Tolerant number reading: the invariant culture with every number style
// (blanks around, leading or trailing sign, parentheses for negative, decimal
// point, thousands separators, exponent, currency sign). " (12) " is -12 and
// "1,000" is 1000. False, and a result of 0, when the text is no such number.
class ParsingExtensions {
public:
    static bool TrySafeParseToInt(std::string_view text, int32_t& result);
    static bool TrySafeParseToLong(std::string_view text, int64_t& result);
    static bool TrySafeParseToFloat(std::string_view text, float& result);
};

}  // namespace QF::Utils::Extensions
