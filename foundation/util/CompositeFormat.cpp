#include "foundation/util/CompositeFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace QF::Utils {
namespace {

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

int ParsePrecision(std::string_view spec, int fallback) {
    if (spec.size() <= 1) return fallback;
    int precision = 0;
    auto [ptr, ec] = std::from_chars(spec.data() + 1, spec.data() + spec.size(), precision);
    if (ec != std::errc() || ptr != spec.data() + spec.size()) throw FormatException("bad format specifier");
    return precision;
}

std::string Fixed(double value, int decimals) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

std::string Grouped(double value, int decimals) {
    std::string fixed = Fixed(std::fabs(value), decimals);
    const auto dot = fixed.find('.');
    std::string whole = fixed.substr(0, dot);
    const std::string rest = dot == std::string::npos ? "" : fixed.substr(dot);
    for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(static_cast<size_t>(i), ",");
    return (value < 0 && std::stod(fixed) != 0 ? "-" : "") + whole + rest;
}

template <typename I>
std::string IntegerText(I value, std::string_view spec) {
    if (spec.empty()) return std::to_string(value);
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(spec[0])));
    switch (kind) {
        case 'D': {
            const int digits = ParsePrecision(spec, 0);
            std::string text = std::to_string(value < 0 ? -static_cast<int64_t>(value) : static_cast<int64_t>(value));
            if constexpr (std::is_unsigned_v<I>) text = std::to_string(value);
            while (static_cast<int>(text.size()) < digits) text.insert(0, "0");
            return (value < 0 ? "-" : "") + text;
        }
        case 'X': {
            const int digits = ParsePrecision(spec, 0);
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, spec[0] == 'x' ? "%0*llx" : "%0*llX", digits,
                          static_cast<unsigned long long>(value));
            return buffer;
        }
        case 'F': return Fixed(static_cast<double>(value), ParsePrecision(spec, 2));
        case 'N': return Grouped(static_cast<double>(value), ParsePrecision(spec, 2));
        default: throw FormatException("unsupported format specifier " + std::string(spec));
    }
}

template <typename F>
std::string FloatText(F value, std::string_view spec) {
    if (spec.empty() || spec == "R" || spec == "G") return ShortestText(value);
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(spec[0])));
    switch (kind) {
        case 'F': return Fixed(value, ParsePrecision(spec, 2));
        case 'N': return Grouped(value, ParsePrecision(spec, 2));
        case 'P': return Fixed(static_cast<double>(value) * 100.0, ParsePrecision(spec, 2)) + " %";
        default: throw FormatException("unsupported format specifier " + std::string(spec));
    }
}

}  // namespace

std::string ToInvariantString(float value) { return ShortestText(value); }
std::string ToInvariantString(double value) { return ShortestText(value); }

std::string FormatArg::ToText(std::string_view spec) const {
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) return "";
            else if constexpr (std::is_same_v<T, bool>) return v ? "True" : "False";
            else if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, uint64_t>) return IntegerText(v, spec);
            else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) return FloatText(v, spec);
            else return v;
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
            throw FormatException("Input string was not in a correct format.");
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
        const size_t close = format.find('}', i);
        if (close == std::string_view::npos) throw FormatException("Input string was not in a correct format.");
        std::string_view body = format.substr(i + 1, close - i - 1);
        std::string_view spec;
        if (auto colon = body.find(':'); colon != std::string_view::npos) {
            spec = body.substr(colon + 1);
            body = body.substr(0, colon);
        }
        int alignment = 0;
        if (auto comma = body.find(','); comma != std::string_view::npos) {
            std::string_view alignText = body.substr(comma + 1);
            while (!alignText.empty() && alignText.front() == ' ') alignText.remove_prefix(1);
            auto [p, ec] = std::from_chars(alignText.data(), alignText.data() + alignText.size(), alignment);
            if (ec != std::errc() || p != alignText.data() + alignText.size())
                throw FormatException("Input string was not in a correct format.");
            body = body.substr(0, comma);
        }
        while (!body.empty() && body.back() == ' ') body.remove_suffix(1);
        size_t index = 0;
        auto [p, ec] = std::from_chars(body.data(), body.data() + body.size(), index);
        if (body.empty() || ec != std::errc() || p != body.data() + body.size())
            throw FormatException("Input string was not in a correct format.");
        if (index >= args.size())
            throw FormatException("Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
        std::string text = args[index].ToText(spec);
        const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        if (text.size() < width) {
            if (alignment > 0) text.insert(0, width - text.size(), ' ');
            else text.append(width - text.size(), ' ');
        }
        out += text;
        i = close;
    }
    return out;
}

}  // namespace QF::Utils
