#include "config/mapper/detail/NumberGrammar.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace QF::Core::ConfigSerializer::Detail {
namespace {

constexpr std::string_view CurrencySign = "\xC2\xA4";  // "¤" in UTF-8
constexpr int MaxDigits = 50;

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number as significant digits (no leading zeros), a sign and the decimal
// exponent of the digits' point: value = 0.DIGITS x 10^Scale.
struct Number {
    std::string Digits;
    int Scale = 0;
    bool Negative = false;
    bool IsInteger = true;  // integer reads drop trailing zeros from the digit count
};

class Scanner {
public:
    explicit Scanner(std::string_view text) : _text(text) {}
    bool AtEnd() const { return _at >= _text.size(); }
    char Peek() const { return AtEnd() ? '\0' : _text[_at]; }
    void Next() { ++_at; }
    bool Match(std::string_view token) {
        if (_text.substr(_at, token.size()) != token) return false;
        _at += token.size();
        return true;
    }
    std::size_t Position() const { return _at; }
    void Reset(std::size_t at) { _at = at; }

private:
    std::string_view _text;
    std::size_t _at = 0;
};

bool Scan(std::string_view text, Number& number, bool integer) {
    number.IsInteger = integer;
    Scanner s(text);
    bool sign = false, parens = false, currency = false;
    // Leading part: blanks, one sign or an opening parenthesis, the currency sign.
    while (true) {
        char c = s.Peek();
        if (!IsWhite(c) || (sign && !currency)) {
            if (!sign && (c == '+' || c == '-')) {
                sign = true;
                number.Negative = c == '-';
            } else if (!sign && c == '(') {
                sign = parens = true;
                number.Negative = true;
            } else if (!currency && s.Match(CurrencySign)) {
                currency = true;
                continue;
            } else {
                break;
            }
        }
        s.Next();
    }
    bool digits = false, nonZero = false, decimal = false;
    std::size_t digitEnd = 0;
    while (true) {
        char c = s.Peek();
        if (IsDigit(c)) {
            digits = true;
            if (c != '0' || nonZero) {
                if (static_cast<int>(number.Digits.size()) < MaxDigits) {
                    number.Digits.push_back(c);
                    if (c != '0' || !integer) digitEnd = number.Digits.size();
                }
                if (!decimal) ++number.Scale;
                nonZero = true;
            } else if (decimal) {
                --number.Scale;
            }
        } else if (c == '.' && !decimal) {
            decimal = true;
        } else if (c == ',' && digits && !decimal) {
            // group separator
        } else {
            break;
        }
        s.Next();
    }
    number.Digits.resize(digitEnd);
    if (!digits) return false;
    if (s.Peek() == 'e' || s.Peek() == 'E') {
        std::size_t mark = s.Position();
        s.Next();
        bool negativeExponent = false;
        if (s.Peek() == '+') s.Next();
        else if (s.Peek() == '-') {
            negativeExponent = true;
            s.Next();
        }
        if (IsDigit(s.Peek())) {
            int exponent = 0;
            while (IsDigit(s.Peek())) {
                if (exponent < 10000) exponent = exponent * 10 + (s.Peek() - '0');
                s.Next();
            }
            number.Scale += negativeExponent ? -exponent : exponent;
        } else {
            s.Reset(mark);
        }
    }
    // Trailing part: blanks, a sign when none came before, the closing parenthesis, the currency sign.
    while (!s.AtEnd()) {
        char c = s.Peek();
        if (IsWhite(c)) {
            s.Next();
        } else if (!sign && (c == '+' || c == '-')) {
            sign = true;
            number.Negative = c == '-';
            s.Next();
        } else if (c == ')' && parens) {
            parens = false;
            s.Next();
        } else if (!currency && s.Match(CurrencySign)) {
            currency = true;
        } else {
            return false;
        }
    }
    if (parens) return false;
    if (!nonZero) {
        number.Scale = 0;
        number.Negative = false;
    }
    return true;
}

// Whole numbers: every digit must lie before the decimal point.
template <typename T>
std::optional<T> ToInteger(std::string_view text) {
    Number n;
    if (!Scan(text, n, true)) return std::nullopt;
    if (n.Scale < static_cast<int>(n.Digits.size()) || n.Scale > std::numeric_limits<T>::digits10 + 1)
        return std::nullopt;
    unsigned __int128 magnitude = 0;
    for (int i = 0; i < n.Scale; ++i)
        magnitude = magnitude * 10 + (i < static_cast<int>(n.Digits.size()) ? n.Digits[i] - '0' : 0);
    if constexpr (std::numeric_limits<T>::is_signed) {
        unsigned __int128 limit = static_cast<unsigned __int128>(std::numeric_limits<T>::max()) + (n.Negative ? 1 : 0);
        if (magnitude > limit) return std::nullopt;
        return n.Negative ? static_cast<T>(-static_cast<__int128>(magnitude)) : static_cast<T>(magnitude);
    } else {
        if (n.Negative || magnitude > std::numeric_limits<T>::max()) return std::nullopt;
        return static_cast<T>(magnitude);
    }
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<int32_t> ParseInt32(std::string_view text) { return ToInteger<int32_t>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return ToInteger<int64_t>(text); }
std::optional<uint32_t> ParseUInt32(std::string_view text) { return ToInteger<uint32_t>(text); }
std::optional<uint64_t> ParseUInt64(std::string_view text) { return ToInteger<uint64_t>(text); }

std::optional<float> ParseFloat(std::string_view text) {
    Number n;
    if (!Scan(text, n, false)) {
        std::string_view symbol = Trim(text);
        if (symbol == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (symbol == "Infinity") return std::numeric_limits<float>::infinity();
        if (symbol == "-Infinity") return -std::numeric_limits<float>::infinity();
        return std::nullopt;
    }
    if (n.Digits.empty()) return n.Negative ? -0.0f : 0.0f;
    // Read through double and narrow, as the number is checked against the float range.
    std::string decimal = "0." + n.Digits + "e" + std::to_string(n.Scale);
    double value = 0;
    auto [end, error] = std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
    if (error == std::errc::result_out_of_range) {
        if (n.Scale > 0) return std::nullopt;
        value = 0;
    } else if (error != std::errc()) {
        return std::nullopt;
    }
    if (value > std::numeric_limits<float>::max()) return std::nullopt;
    float result = static_cast<float>(value);
    return n.Negative ? -result : result;
}

}  // namespace QF::Core::ConfigSerializer::Detail
