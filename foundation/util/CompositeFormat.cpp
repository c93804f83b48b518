#include "foundation/util/CompositeFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "foundation/util/Utf16.h"

namespace QF::Utils {
namespace {

[[noreturn]] void BadFormat() { throw FormatException("Input string was not in a correct format."); }

template <typename F>
std::string ShortestText(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, end);
    // C# writes exponents as "E+15" / "E-05".
    if (auto e = text.find('e'); e != std::string::npos) {
        std::string mantissa = text.substr(0, e);
        std::string exponent = text.substr(e + 1);
        char sign = '+';
        if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+')) {
            sign = exponent[0];
            exponent.erase(0, 1);
        }
        while (exponent.size() < 2) exponent.insert(0, "0");
        text = mantissa + "E" + sign + exponent;
    }
    return text;
}

// An exact decimal number: the digits before and after the point.
struct Decimal {
    bool negative = false;
    std::string whole = "0";
    std::string fraction;

    bool IsZero() const {
        return whole.find_first_not_of('0') == std::string::npos &&
               fraction.find_first_not_of('0') == std::string::npos;
    }

    // Keeps `decimals` digits after the point, rounding halves away from zero
    // as .NET's fixed formats do.
    void Round(size_t decimals) {
        if (fraction.size() <= decimals) {
            fraction.append(decimals - fraction.size(), '0');
            return;
        }
        const bool up = fraction[decimals] >= '5';
        fraction.resize(decimals);
        if (!up) return;
        std::string digits = whole + fraction;
        size_t i = digits.size();
        while (i > 0) {
            if (digits[--i] != '9') {
                ++digits[i];
                break;
            }
            digits[i] = '0';
            if (i == 0) digits.insert(0, "1");
        }
        whole = digits.substr(0, digits.size() - decimals);
        fraction = digits.substr(digits.size() - decimals);
    }

    void MultiplyBy100() {
        fraction.append(2 - std::min<size_t>(2, fraction.size()), '0');
        whole += fraction.substr(0, 2);
        fraction.erase(0, 2);
        const auto first = whole.find_first_not_of('0');
        whole = first == std::string::npos ? "0" : whole.substr(first);
    }
};

Decimal FromInteger(uint64_t magnitude, bool negative) {
    return Decimal{negative, std::to_string(magnitude), ""};
}

// The exact expansion of a finite double: m * 2^e with e < 0 has exactly -e
// digits after the point, so printing that many loses nothing.
Decimal FromReal(double value) {
    Decimal d;
    d.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    int precision = 0;
    if (magnitude != 0) {
        int exponent = 0;
        const double mantissa = std::frexp(magnitude, &exponent);
        auto bits = static_cast<uint64_t>(std::ldexp(mantissa, 53));
        int binaryExponent = exponent - 53;
        while (bits != 0 && (bits & 1u) == 0) {
            bits >>= 1;
            ++binaryExponent;
        }
        precision = binaryExponent < 0 ? -binaryExponent : 0;
    }
    std::string text(static_cast<size_t>(precision) + 320, '\0');
    const int length = std::snprintf(text.data(), text.size(), "%.*f", precision, magnitude);
    text.resize(static_cast<size_t>(length));
    const auto dot = text.find('.');
    d.whole = text.substr(0, dot);
    if (dot != std::string::npos) d.fraction = text.substr(dot + 1);
    return d;
}

std::string Grouped(const std::string& whole) {
    std::string out;
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
        out += whole[i];
    }
    return out;
}

bool IsStandardSpec(std::string_view spec) {
    if (spec.empty() || !std::isalpha(static_cast<unsigned char>(spec[0]))) return false;
    if (spec.size() > 3) return false;
    for (size_t i = 1; i < spec.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(spec[i]))) return false;
    return true;
}

std::optional<int> Precision(std::string_view spec) {
    if (spec.size() <= 1) return std::nullopt;
    int precision = 0;
    std::from_chars(spec.data() + 1, spec.data() + spec.size(), precision);
    return precision;
}

std::string Signed(const Decimal& d, std::string text) { return d.negative && !d.IsZero() ? "-" + text : text; }

std::string FixedText(Decimal d, int decimals) {
    d.Round(static_cast<size_t>(decimals));
    return Signed(d, d.whole + (decimals > 0 ? "." + d.fraction : ""));
}

std::string NumberText(Decimal d, int decimals) {
    d.Round(static_cast<size_t>(decimals));
    return Signed(d, Grouped(d.whole) + (decimals > 0 ? "." + d.fraction : ""));
}

std::string PercentText(Decimal d, int decimals) {
    d.MultiplyBy100();
    d.Round(static_cast<size_t>(decimals));
    return Signed(d, Grouped(d.whole) + (decimals > 0 ? "." + d.fraction : "") + " %");
}

// A custom numeric pattern such as "0.#", "#,##0.00" or "0%": "0" a digit
// always shown, "#" a digit shown when significant, the first "." the decimal
// point, "," between digit places grouping by thousands, "%" times one hundred,
// quotes and "\" literal text. Up to three sections ";" for positive, negative
// and zero values.
std::string CustomText(Decimal d, std::string_view spec) {
    std::vector<std::string_view> sections;
    for (size_t start = 0, i = 0;; ++i) {
        if (i == spec.size() || spec[i] == ';') {
            sections.push_back(spec.substr(start, i - start));
            if (i == spec.size()) break;
            start = i + 1;
        } else if (spec[i] == '\\') {
            ++i;
        } else if (spec[i] == '\'' || spec[i] == '"') {
            const auto close = spec.find(spec[i], i + 1);
            i = close == std::string_view::npos ? spec.size() - 1 : close;
        }
    }
    std::string_view pattern = sections[0];
    bool explicitNegative = false;

    struct Shape {
        int wholePlaces = 0, firstZero = -1, minFraction = 0, maxFraction = 0;
        bool grouping = false, percent = false;
    };
    const auto shape = [](std::string_view p) {
        Shape s;
        bool afterPoint = false;
        for (size_t i = 0; i < p.size(); ++i) {
            const char c = p[i];
            if (c == '\\') ++i;
            else if (c == '\'' || c == '"') {
                const auto close = p.find(c, i + 1);
                i = close == std::string_view::npos ? p.size() : close;
            } else if (c == '.') afterPoint = true;
            else if (c == '%') s.percent = true;
            else if (c == ',' && !afterPoint && s.wholePlaces > 0) s.grouping = true;
            else if (c == '0' || c == '#') {
                if (afterPoint) {
                    ++s.maxFraction;
                    if (c == '0') s.minFraction = s.maxFraction;
                } else {
                    if (c == '0' && s.firstZero < 0) s.firstZero = s.wholePlaces;
                    ++s.wholePlaces;
                }
            }
        }
        return s;
    };

    Shape s = shape(pattern);
    if (s.percent) d.MultiplyBy100();
    d.Round(static_cast<size_t>(s.maxFraction));
    if (d.IsZero() && sections.size() >= 3 && !sections[2].empty()) {
        pattern = sections[2];
    } else if (d.negative && !d.IsZero() && sections.size() >= 2 && !sections[1].empty()) {
        pattern = sections[1];
        explicitNegative = true;
    }
    if (pattern != sections[0]) {
        const Shape other = shape(pattern);
        if (other.maxFraction != s.maxFraction || other.percent != s.percent) {
            s = other;
            d.Round(static_cast<size_t>(s.maxFraction));
        } else {
            s = other;
        }
    }

    std::string whole = d.whole == "0" ? "" : d.whole;
    const int minWhole = s.firstZero < 0 ? 0 : s.wholePlaces - s.firstZero;
    if (static_cast<int>(whole.size()) < minWhole) whole.insert(0, static_cast<size_t>(minWhole) - whole.size(), '0');
    std::string fraction = d.fraction;
    while (static_cast<int>(fraction.size()) > s.minFraction && fraction.back() == '0') fraction.pop_back();

    std::string out;
    const int wholeCount = static_cast<int>(whole.size());
    int place = 0;        // digit places of the whole part met so far
    int fractionAt = 0;   // digits of the fraction written so far
    bool afterPoint = false;
    const auto writeWholeDigit = [&](int index) {
        out += whole[static_cast<size_t>(index)];
        const int remaining = wholeCount - index - 1;
        if (s.grouping && remaining > 0 && remaining % 3 == 0) out += ',';
    };
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\\') {
            if (i + 1 < pattern.size()) out += pattern[++i];
        } else if (c == '\'' || c == '"') {
            const auto close = pattern.find(c, i + 1);
            const auto end = close == std::string_view::npos ? pattern.size() : close;
            out += pattern.substr(i + 1, end - i - 1);
            i = end;
        } else if ((c == '0' || c == '#') && !afterPoint) {
            // Places are matched from the right; the first place takes every extra digit.
            const int offset = wholeCount - s.wholePlaces;
            if (place == 0)
                for (int k = 0; k < offset; ++k) writeWholeDigit(k);
            const int index = place + offset;
            if (index >= 0) writeWholeDigit(index);
            ++place;
        } else if ((c == '0' || c == '#') && afterPoint) {
            if (fractionAt < static_cast<int>(fraction.size())) out += fraction[static_cast<size_t>(fractionAt)];
            ++fractionAt;
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
            if (!fraction.empty()) out += '.';
        } else if (c == ',') {
            // Grouping is applied with the digits.
        } else {
            out += c;
        }
    }
    if (s.wholePlaces == 0 && place == 0 && !whole.empty()) out.insert(0, whole);
    if (d.negative && !d.IsZero() && !explicitNegative) out.insert(0, "-");
    return out;
}

std::string HexText(uint64_t bits, uint8_t bytes, bool lower, int digits) {
    if (bytes < 8) bits &= (uint64_t{1} << (bytes * 8)) - 1;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, lower ? "%0*llx" : "%0*llX", digits, static_cast<unsigned long long>(bits));
    return buffer;
}

}  // namespace

std::string ToInvariantString(float value) { return ShortestText(value); }
std::string ToInvariantString(double value) { return ShortestText(value); }

std::string FormatArg::IntegerText(const Integer& v, std::string_view spec) {
    const bool negative = v.isSigned && static_cast<int64_t>(v.bits) < 0;
    const uint64_t magnitude = negative ? 0 - v.bits : v.bits;
    const Decimal number = FromInteger(magnitude, negative);
    if (!IsStandardSpec(spec)) {
        if (spec.empty()) return (negative ? "-" : "") + std::to_string(magnitude);
        return CustomText(number, spec);
    }
    const auto precision = Precision(spec);
    switch (std::toupper(static_cast<unsigned char>(spec[0]))) {
        case 'G':
        case 'R': return (negative ? "-" : "") + std::to_string(magnitude);
        case 'D': {
            std::string digits = std::to_string(magnitude);
            const size_t width = static_cast<size_t>(precision.value_or(0));
            if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
            return (negative ? "-" : "") + digits;
        }
        case 'X': return HexText(v.bits, v.bytes, spec[0] == 'x', precision.value_or(0));
        case 'F': return FixedText(number, precision.value_or(2));
        case 'N': return NumberText(number, precision.value_or(2));
        case 'P': return PercentText(number, precision.value_or(2));
        default: BadFormat();
    }
}

std::string FormatArg::RealText(const Real& v, std::string_view spec) {
    const auto shortest = [&] {
        return v.isFloat ? ShortestText(static_cast<float>(v.value)) : ShortestText(v.value);
    };
    if (spec.empty()) return shortest();
    // Non-finite values print their symbol whatever the format.
    if (!std::isfinite(v.value)) return shortest();
    if (!IsStandardSpec(spec)) return CustomText(FromReal(v.value), spec);
    const auto precision = Precision(spec);
    switch (std::toupper(static_cast<unsigned char>(spec[0]))) {
        case 'G':
        case 'R': return shortest();
        case 'F': return FixedText(FromReal(v.value), precision.value_or(2));
        case 'N': return NumberText(FromReal(v.value), precision.value_or(2));
        case 'P': return PercentText(FromReal(v.value), precision.value_or(2));
        default: BadFormat();
    }
}

std::string FormatArg::ToText(std::string_view spec) const {
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) return "";
            else if constexpr (std::is_same_v<T, bool>) return v ? "True" : "False";
            else if constexpr (std::is_same_v<T, Integer>) return IntegerText(v, spec);
            else if constexpr (std::is_same_v<T, Real>) return RealText(v, spec);
            else if constexpr (std::is_same_v<T, DateTime>) return v.ToString(spec);
            else if constexpr (std::is_same_v<T, Enum>) {
                const char kind = spec.empty() ? 'G' : static_cast<char>(std::toupper(static_cast<unsigned char>(spec[0])));
                if (kind == 'D' || kind == 'X') return IntegerText(v.number, spec);
                if (v.name.empty()) return IntegerText(v.number, "");
                return std::string(v.name);
            } else return v;
        },
        _value);
}

std::string FormatComposite(std::string_view format, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            BadFormat();
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // {index[,alignment][:format]}: blanks may follow the index and the alignment.
        size_t p = i + 1;
        const auto at = [&](size_t k) { return k < format.size() ? format[k] : '\0'; };
        if (!std::isdigit(static_cast<unsigned char>(at(p)))) BadFormat();
        size_t index = 0;
        while (std::isdigit(static_cast<unsigned char>(at(p)))) {
            index = index * 10 + static_cast<size_t>(at(p++) - '0');
            if (index >= 1000000) BadFormat();
        }
        while (at(p) == ' ') ++p;
        int alignment = 0;
        if (at(p) == ',') {
            ++p;
            while (at(p) == ' ') ++p;
            const bool left = at(p) == '-';
            if (left) ++p;
            if (!std::isdigit(static_cast<unsigned char>(at(p)))) BadFormat();
            while (std::isdigit(static_cast<unsigned char>(at(p)))) {
                alignment = alignment * 10 + (at(p++) - '0');
                if (alignment >= 1000000) BadFormat();
            }
            if (left) alignment = -alignment;
            while (at(p) == ' ') ++p;
        }
        std::string_view spec;
        if (at(p) == ':') {
            const size_t close = format.find('}', p);
            if (close == std::string_view::npos) BadFormat();
            spec = format.substr(p + 1, close - p - 1);
            p = close;
        }
        if (at(p) != '}') BadFormat();
        if (index >= args.size())
            throw FormatException(
                "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
        std::string text = args[index].ToText(spec);
        // Widths count UTF-16 code units, as C# does.
        const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        if (const size_t length = width ? Utf16::Length(text) : 0; length < width) {
            if (alignment > 0) text.insert(0, width - length, ' ');
            else text.append(width - length, ' ');
        }
        out += text;
        i = p;
    }
    return out;
}

}  // namespace QF::Utils
