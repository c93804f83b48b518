#pragma once

namespace QF::Utils {

// The few Unicode general categories the text rules ask about, from tables of
// the common scripts' ranges (never from the C++ locale).
class UnicodeCategory {
public:
    static bool IsWhiteSpace(char32_t c);
    // Letter categories (Lu, Ll, Lt, Lm, Lo).
    static bool IsLetter(char32_t c);
    // Decimal digits of any script (Nd).
    static bool IsDecimalDigit(char32_t c);
    static bool IsLetterOrDigit(char32_t c) { return IsLetter(c) || IsDecimalDigit(c); }
    // Non-spacing combining marks (Mn).
    static bool IsNonSpacingMark(char32_t c);
};

}  // namespace QF::Utils
