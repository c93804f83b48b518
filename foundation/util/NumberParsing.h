#pragma once

#include <cstdint>
#include <string_view>

namespace QF::Utils {

// Which parts a number text may have, as .NET names them.
enum class NumberStyles : uint32_t {
    None = 0,
    AllowLeadingWhite = 1,
    AllowTrailingWhite = 2,
    AllowLeadingSign = 4,
    AllowTrailingSign = 8,
    AllowParentheses = 16,
    AllowDecimalPoint = 32,
    AllowThousands = 64,
    AllowExponent = 128,
    AllowCurrencySymbol = 256,
    Integer = 7,
    Float = 167,
    Number = 111,
    Any = 511,
};

constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) {
    return static_cast<NumberStyles>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasStyle(NumberStyles styles, NumberStyles flag) {
    return (static_cast<uint32_t>(styles) & static_cast<uint32_t>(flag)) != 0;
}

// Number texts in the invariant culture, never the C++ locale: "." decimal
// point, "," thousands separator, "+"/"-" signs, parentheses for negative,
// the currency sign "¤". White space is space and tab to carriage return.
// A whole number may carry a decimal part of zeros ("1.0") or an exponent
// ("1e3"); one out of range fails. A real number out of range becomes an
// infinity; "Infinity", "-Infinity" and "NaN" are read in any letter case.
// On failure the result is 0.
class NumberParsing {
public:
    static bool TryParseInt32(std::string_view text, NumberStyles styles, int32_t& result);
    static bool TryParseInt64(std::string_view text, NumberStyles styles, int64_t& result);
    static bool TryParseUInt64(std::string_view text, NumberStyles styles, uint64_t& result);
    static bool TryParseSingle(std::string_view text, NumberStyles styles, float& result);
    static bool TryParseDouble(std::string_view text, NumberStyles styles, double& result);
};

}  // namespace QF::Utils
