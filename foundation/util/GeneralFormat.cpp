/*
 * Formats a double from its own long scientific print: the digits are rounded as text, then laid
 * out in fixed or scientific form.
 */
#include "foundation/util/GeneralFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace QF::Utils {

std::string FormatGeneral(double value, int precision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero also ends here and loses its sign.
    if (value == 0) return "0";
    if (precision < 1) precision = 1;

    // Enough exact digits of the binary value to round the last kept one.
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%.60e", std::fabs(value));
    std::string all(1, buffer[0]);
    const char* p = buffer + 2;
    while (*p && *p != 'e') all.push_back(*p++);
    int exponent = std::atoi(p + 1);

    std::string digits = all.substr(0, static_cast<size_t>(precision));
    // The next digit alone decides the rounding, and a carry runs left through nines. With
    // precision 3, 9.996 has digits "999" and then a 6; they become "000", then "100" with the
    // exponent raised to 1, which prints "10".
    if (static_cast<size_t>(precision) < all.size() && all[static_cast<size_t>(precision)] >= '5') {
        int k = precision - 1;
        while (k >= 0 && digits[static_cast<size_t>(k)] == '9') digits[static_cast<size_t>(k--)] = '0';
        if (k >= 0) {
            ++digits[static_cast<size_t>(k)];
        } else {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string text = value < 0 ? "-" : "";
    // Uses the exponent after rounding: 999.9 at precision 3 becomes "1E+03".
    if (exponent > -5 && exponent < precision) {
        if (exponent >= 0) {
            const size_t whole = static_cast<size_t>(exponent) + 1;
            // Puts back zeros that were stripped: 1500 has digits "15" and four whole places.
            if (digits.size() <= whole) {
                text += digits + std::string(whole - digits.size(), '0');
            } else {
                text += digits.substr(0, whole) + "." + digits.substr(whole);
            }
        } else {
            text += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        }
    } else {
        text += digits.substr(0, 1);
        if (digits.size() > 1) text += "." + digits.substr(1);
        const int magnitude = exponent < 0 ? -exponent : exponent;
        text += exponent < 0 ? "E-" : "E+";
        // The exponent has at least two digits, as in "1E+05".
        if (magnitude < 10) text += "0";
        text += std::to_string(magnitude);
    }
    return text;
}

}  // namespace QF::Utils
