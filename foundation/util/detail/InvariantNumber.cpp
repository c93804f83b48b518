/*
 * Reads number texts in two steps: a scan splits the text into sign, significant digits and
 * decimal scale, then a conversion builds the requested type and checks its range. A failed scan
 * passes through the conversion as an empty optional. No locale is consulted, so the same text
 * gives the same result everywhere.
 */
#include "foundation/util/detail/InvariantNumber.h"

#include <charconv>
#include <limits>
#include <string>
#include <type_traits>

namespace QF::Utils::detail {
namespace {

constexpr std::string_view CurrencySign = "\xC2\xA4";  // the invariant culture's currency sign

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// value = 0.digits × 10^scale; digits carry no leading or trailing zeros.
struct ParsedNumber {
    bool negative = false;
    std::string digits;
    // Position of the decimal point relative to the first digit: 12.5 is "125" with scale 2, 1200
    // is "12" with scale 4 and 0.05 is "5" with scale -1.
    int scale = 0;
};

std::optional<ParsedNumber> ParseNumber(std::string_view text) {
    ParsedNumber number;
    size_t i = 0;
    const size_t n = text.size();
    bool sign = false, parens = false, currency = false;
    // A sign or the currency sign, each at most once, before or after the digits.
    auto takeSignOrCurrency = [&] {
        const char c = text[i];
        if (!sign && (c == '+' || c == '-')) {
            sign = true;
            number.negative = c == '-';
            ++i;
        } else if (!currency && text.substr(i).starts_with(CurrencySign)) {
            currency = true;
            i += CurrencySign.size();
        } else {
            return false;
        }
        return true;
    };

    while (i < n) {
        const char c = text[i];
        // White space after a sign is accepted only once the currency sign was seen, so "- 5" is
        // refused.
        if (IsWhite(c) && (!sign || currency)) {
            ++i;
        } else if (!sign && c == '(') {
            // The parenthesis also uses up the sign, so "(-5)" is refused.
            sign = parens = true;
            number.negative = true;
            ++i;
        } else if (!takeSignOrCurrency()) {
            break;
        }
    }

    bool digitsSeen = false, decimal = false, nonZero = false;
    while (i < n) {
        const char c = text[i];
        if (IsDigit(c)) {
            digitsSeen = true;
            // Leading zeros are not stored. Before the point they change nothing; after it each
            // lowers the scale by one.
            if (c != '0' || nonZero) {
                number.digits.push_back(c);
                if (!decimal) ++number.scale;
                nonZero = true;
            } else if (decimal) {
                --number.scale;
            }
            ++i;
        } else if (!decimal && c == '.') {
            decimal = true;
            // Group sizes are not checked: "1,2,3" reads as 123. A comma before the first digit or
            // after the point ends the number.
            ++i;
        } else if (digitsSeen && !decimal && c == ',') {
            ++i;
        } else {
            break;
        }
    }
    // At least one digit is required: "" and "." fail, "5." and ".5" pass. Trimming the trailing
    // zeros next leaves the value alone, since the scale counts from the front.
    if (!digitsSeen) return std::nullopt;
    while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();

    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        const size_t start = i++;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        if (i < n && IsDigit(text[i])) {
            int exponent = 0;
            // Once the exponent reaches 100000, further digits are read but not added. It stays
            // below 1000000, so neither it nor the scale sum overflows for ordinary text lengths.
            for (; i < n && IsDigit(text[i]); ++i)
                if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
            number.scale += negativeExponent ? -exponent : exponent;
        } else {
            i = start;  // not an exponent after all: the "e" is left over and refused below
        }
    }

    while (i < n) {
        const char c = text[i];
        if (IsWhite(c)) {
            ++i;
        } else if (parens && c == ')') {
            parens = false;
            ++i;
        } else if (!takeSignOrCurrency()) {
            break;
        }
    }
    // Refuses an unclosed parenthesis and leftover text.
    if (parens || i != n) return std::nullopt;
    // Zero has one form, so "-0" loses its sign and unsigned types accept it.
    if (number.digits.empty()) {
        number.negative = false;
        number.scale = 0;
    }
    return number;
}

template <typename I>
std::optional<I> ToInteger(const std::optional<ParsedNumber>& parsed) {
    if (!parsed) return std::nullopt;
    const ParsedNumber& p = *parsed;
    if (p.digits.empty()) return I{0};
    // A non-zero digit after the decimal point, or more digits than any 64-bit value has.
    if (p.scale < static_cast<int>(p.digits.size()) || p.scale > 20) return std::nullopt;
    uint64_t magnitude = 0;
    for (int k = 0; k < p.scale; ++k) {
        // Positions past the stored digits are the trimmed zeros: "12" with scale 4 builds 1, 12,
        // 120, 1200.
        const unsigned d = k < static_cast<int>(p.digits.size()) ? static_cast<unsigned>(p.digits[k] - '0') : 0u;
        // Tested before multiplying, in a form that cannot itself wrap around.
        if (magnitude > (std::numeric_limits<uint64_t>::max() - d) / 10) return std::nullopt;
        magnitude = magnitude * 10 + d;
    }
    if (p.negative) {
        if constexpr (std::is_unsigned_v<I>) {
            return std::nullopt;
        } else {
            // The negative range reaches one further: for int32_t the limit is 2147483648. That
            // magnitude has no positive counterpart in I, so the minimum is returned directly
            // instead of by negation.
            const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<I>::max()) + 1;
            if (magnitude > limit) return std::nullopt;
            return magnitude == limit ? std::numeric_limits<I>::min() : static_cast<I>(-static_cast<I>(magnitude));
        }
    }
    if (magnitude > static_cast<uint64_t>(std::numeric_limits<I>::max())) return std::nullopt;
    return static_cast<I>(magnitude);
}

template <typename F>
std::optional<F> ToFloating(const std::optional<ParsedNumber>& parsed) {
    if (!parsed) return std::nullopt;
    const ParsedNumber& p = *parsed;
    if (p.digits.empty()) return F{0};
    // 12.5 becomes "0.125e2", leaving the rounding to from_chars. The sign is applied at the end.
    const std::string text = "0." + p.digits + "e" + std::to_string(p.scale);
    F value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // The error code does not tell which end of the range was missed, but the scale does: for
        // float, 1e39 has scale 40 and 1e-50 has scale -49.
        if (p.scale > 0) return std::nullopt;  // too large
        // Too small for F's normal range: the subnormal (or zero) it rounds to.
        double wide = 0;
        std::from_chars(text.data(), text.data() + text.size(), wide);
        value = static_cast<F>(wide);
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    return p.negative ? -value : value;
}

}  // namespace

std::optional<int32_t> ParseAnyInt32(std::string_view text) { return ToInteger<int32_t>(ParseNumber(text)); }
std::optional<uint32_t> ParseAnyUInt32(std::string_view text) { return ToInteger<uint32_t>(ParseNumber(text)); }
std::optional<int64_t> ParseAnyInt64(std::string_view text) { return ToInteger<int64_t>(ParseNumber(text)); }
std::optional<uint64_t> ParseAnyUInt64(std::string_view text) { return ToInteger<uint64_t>(ParseNumber(text)); }
std::optional<float> ParseAnyFloat(std::string_view text) { return ToFloating<float>(ParseNumber(text)); }
std::optional<double> ParseAnyDouble(std::string_view text) { return ToFloating<double>(ParseNumber(text)); }

}  // namespace QF::Utils::detail
