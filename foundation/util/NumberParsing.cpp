/*
 * Parses number texts in two stages. A scan that obeys the allowed styles reduces the text to a
 * sign, digits and a power of ten; then whole numbers are built digit by digit against a limit,
 * and real numbers go through std::from_chars. Results are set to 0 before scanning, so a failed
 * parse leaves 0 behind.
 */
#include "foundation/util/NumberParsing.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string>

namespace QF::Utils {
namespace {

constexpr std::string_view CurrencySymbol = "\xC2\xA4";  // the invariant culture's "¤"

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// value = (negative ? -1 : 1) * digits * 10^scale; digits has no leading zeros
// and is empty for zero.
struct Number {
    bool negative = false;
    std::string digits;
    // "1.50" is held as digits "150" with scale -2.
    int scale = 0;
};

// Reads prefix, digits, exponent and suffix in that order with one position p. Each part stops at
// the first character it cannot take, and whatever is left at the end makes the scan fail.
std::optional<Number> Scan(std::string_view text, NumberStyles styles) {
    enum : unsigned { Sign = 1, Parens = 2, Digits = 4, Decimal = 8, Currency = 16 };
    unsigned state = 0;
    // Cleared at the first match, so the symbol may appear once, before or after the digits.
    bool currencyLeft = HasStyle(styles, NumberStyles::AllowCurrencySymbol);
    Number number;
    size_t p = 0;
    // Past the end this gives NUL, which no branch accepts, so the loops stop there.
    const auto at = [&](size_t i) { return i < text.size() ? text[i] : '\0'; };
    const auto matchCurrency = [&] {
        if (currencyLeft && text.substr(p).starts_with(CurrencySymbol)) {
            currencyLeft = false;
            // Stops on the symbol's last byte, because the calling loop's ++p steps over it.
            p += CurrencySymbol.size() - 1;
            return true;
        }
        return false;
    };

    for (;; ++p) {
        const char c = at(p);
        // White space is eaten before a sign, or after a sign that a currency sign followed.
        if (IsWhite(c) && HasStyle(styles, NumberStyles::AllowLeadingWhite) &&
            (!(state & Sign) || (state & Currency)))
            continue;
        if (HasStyle(styles, NumberStyles::AllowLeadingSign) && !(state & Sign) && (c == '+' || c == '-')) {
            state |= Sign;
            number.negative = c == '-';
        } else if (c == '(' && HasStyle(styles, NumberStyles::AllowParentheses) && !(state & Sign)) {
            // An opening parenthesis also counts as the sign, so "(-5)" fails. Parens stays set
            // until the closing one is met.
            state |= Sign | Parens;
            number.negative = true;
        } else if (matchCurrency()) {
            state |= Currency;
        } else {
            break;
        }
    }

    for (;; ++p) {
        const char c = at(p);
        if (IsDigit(c)) {
            state |= Digits;
            // Leading zeros are dropped but still count as digits seen, so "000" is a valid zero.
            // "0.05" gives digits "5" and scale -2.
            if (c != '0' || !number.digits.empty()) number.digits += c;
            if (state & Decimal) --number.scale;
        } else if (c == '.' && HasStyle(styles, NumberStyles::AllowDecimalPoint) && !(state & Decimal)) {
            state |= Decimal;
        } else if (c == ',' && HasStyle(styles, NumberStyles::AllowThousands) && (state & Digits) &&
                   !(state & Decimal)) {
        } else {
            break;
        }
    }
    if (!(state & Digits)) return std::nullopt;

    if ((at(p) == 'e' || at(p) == 'E') && HasStyle(styles, NumberStyles::AllowExponent)) {
        // Looks ahead with q and moves p only if a digit follows; in "1e" the 'e' stays unread and
        // fails the final check.
        size_t q = p + 1;
        bool negativeExponent = false;
        if (at(q) == '+' || at(q) == '-') negativeExponent = at(q++) == '-';
        if (IsDigit(at(q))) {
            int exponent = 0;
            // The cap keeps the exponent from overflowing an int while the remaining digits are
            // still consumed.
            for (; IsDigit(at(q)); ++q)
                if (exponent <= 100000) exponent = exponent * 10 + (at(q) - '0');
            number.scale += negativeExponent ? -exponent : exponent;
            p = q;
        }
    }

    for (;; ++p) {
        const char c = at(p);
        if (p >= text.size()) break;
        if (IsWhite(c) && HasStyle(styles, NumberStyles::AllowTrailingWhite)) continue;
        if (HasStyle(styles, NumberStyles::AllowTrailingSign) && !(state & Sign) && (c == '+' || c == '-')) {
            state |= Sign;
            number.negative = c == '-';
        } else if (c == ')' && (state & Parens)) {
            // Clearing the flag makes a second ')' fail.
            state &= ~static_cast<unsigned>(Parens);
        } else if (!matchCurrency()) {
            break;
        }
    }
    if (state & Parens) return std::nullopt;
    // Trailing NULs are tolerated, as in texts read from fixed-size buffers.
    for (; p < text.size(); ++p)
        if (text[p] != '\0') return std::nullopt;
    return number;
}

// The magnitude of a whole number; nullopt when it has a non-zero fraction or exceeds `limit`.
std::optional<uint64_t> Magnitude(const Number& number, uint64_t limit) {
    std::string_view digits = number.digits;
    int scale = number.scale;
    if (digits.empty()) return 0;
    while (scale < 0) {
        // "1.0" arrives as "10" with scale -1 and loses its zero to give 1; "1.5" fails here.
        if (digits.back() != '0') return std::nullopt;
        digits.remove_suffix(1);
        ++scale;
        if (digits.empty()) return 0;
    }
    // The largest uint64_t has 20 digits. This also keeps a huge exponent from running the zero
    // loop below for long.
    if (digits.size() + static_cast<size_t>(scale) > 20) return std::nullopt;
    uint64_t value = 0;
    const auto push = [&](unsigned digit) {
        // Tests before multiplying, so nothing wraps. With limit 2147483647 and value 214748364,
        // digit 7 passes, while digit 8 lowers the quotient to 214748363 and fails.
        if (value > (limit - digit) / 10) return false;
        value = value * 10 + digit;
        return true;
    };
    for (char c : digits)
        if (!push(static_cast<unsigned>(c - '0'))) return std::nullopt;
    for (int i = 0; i < scale; ++i)
        if (!push(0)) return std::nullopt;
    return value;
}

// The negative side reaches one further than the positive, hence max + 1.
template <typename I>
bool ParseSigned(std::string_view text, NumberStyles styles, I& result) {
    result = 0;
    auto number = Scan(text, styles);
    if (!number) return false;
    const uint64_t max = static_cast<uint64_t>(std::numeric_limits<I>::max());
    auto magnitude = Magnitude(*number, number->negative ? max + 1 : max);
    if (!magnitude) return false;
    // Negates in unsigned arithmetic, where the lowest value, such as -2147483648, has no
    // overflow.
    result = number->negative ? static_cast<I>(0 - *magnitude) : static_cast<I>(*magnitude);
    return true;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Tried only after the scan has failed. Apart from white space the styles are not consulted, so
// "-Infinity" is read even without AllowLeadingSign.
template <typename F>
std::optional<F> SpecialValue(std::string_view text, NumberStyles styles) {
    if (HasStyle(styles, NumberStyles::AllowLeadingWhite))
        while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    if (HasStyle(styles, NumberStyles::AllowTrailingWhite))
        while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    if (EqualsIgnoreCase(text, "Infinity") || EqualsIgnoreCase(text, "+Infinity"))
        return std::numeric_limits<F>::infinity();
    if (EqualsIgnoreCase(text, "-Infinity")) return -std::numeric_limits<F>::infinity();
    if (EqualsIgnoreCase(text, "NaN")) return std::numeric_limits<F>::quiet_NaN();
    return std::nullopt;
}

template <typename F>
bool ParseReal(std::string_view text, NumberStyles styles, F& result) {
    result = 0;
    auto number = Scan(text, styles);
    if (!number) {
        auto symbol = SpecialValue<F>(text, styles);
        if (symbol) result = *symbol;
        return symbol.has_value();
    }
    F value = 0;
    if (!number->digits.empty()) {
        // Rebuilds a plain text such as "15e2", free of separators and symbols, for from_chars,
        // which ignores the locale.
        const std::string scientific = number->digits + "e" + std::to_string(number->scale);
        auto [end, ec] = std::from_chars(scientific.data(), scientific.data() + scientific.size(), value);
        if (ec == std::errc::result_out_of_range) {
            // from_chars reports too large and too small alike. The digit count plus the scale
            // tells them apart: "1e999" gives 1000 and becomes infinity, "1e-999" gives -998 and
            // becomes 0.
            const bool tooLarge = number->scale + static_cast<long>(number->digits.size()) > 0;
            value = tooLarge ? std::numeric_limits<F>::infinity() : F(0);
        } else if (ec != std::errc()) {
            return false;
        }
    }
    // The sign is applied last, so "-0" yields negative zero.
    result = number->negative ? -value : value;
    return true;
}

}  // namespace

bool NumberParsing::TryParseInt32(std::string_view text, NumberStyles styles, int32_t& result) {
    return ParseSigned(text, styles, result);
}

bool NumberParsing::TryParseInt64(std::string_view text, NumberStyles styles, int64_t& result) {
    return ParseSigned(text, styles, result);
}

// Does not use ParseSigned: the limit is the same for both signs, and nothing is negated.
bool NumberParsing::TryParseUInt64(std::string_view text, NumberStyles styles, uint64_t& result) {
    result = 0;
    auto number = Scan(text, styles);
    if (!number) return false;
    auto magnitude = Magnitude(*number, std::numeric_limits<uint64_t>::max());
    // "-0" is zero; any other negative value is out of range.
    if (!magnitude || (number->negative && *magnitude != 0)) return false;
    result = *magnitude;
    return true;
}

// Parsed directly as float, so it is rounded once and "1e39" becomes infinity.
bool NumberParsing::TryParseSingle(std::string_view text, NumberStyles styles, float& result) {
    return ParseReal(text, styles, result);
}

bool NumberParsing::TryParseDouble(std::string_view text, NumberStyles styles, double& result) {
    return ParseReal(text, styles, result);
}

}  // namespace QF::Utils
