#include "config/mapper/FloatFormat.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "foundation/util/NumberParsing.h"
#include "foundation/util/Rounding.h"

namespace QF::Core::ConfigSerializer {
namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

int FloatFormat::ParseRoundFormat(std::string_view format) {
    while (!format.empty() && IsBlank(format.front())) format.remove_prefix(1);
    while (!format.empty() && IsBlank(format.back())) format.remove_suffix(1);
    bool negative = false;
    if (!format.empty() && (format.front() == '+' || format.front() == '-')) {
        negative = format.front() == '-';
        format.remove_prefix(1);
    }
    if (format.empty()) return DefaultRound;
    long long digits = 0;
    for (char c : format) {
        if (c < '0' || c > '9') return DefaultRound;
        digits = digits * 10 + (c - '0');
        if (digits > 0x7fffffffLL + (negative ? 1 : 0)) return DefaultRound;
    }
    if (negative && digits != 0) return DefaultRound;
    return static_cast<int>(digits);
}

double FloatFormat::Round(double value, int digits) {
    if (digits < 0 || digits > 15) throw std::out_of_range("Rounding digits must be between 0 and 15, inclusive.");
    if (!(std::fabs(value) < 1e16)) return value;
    static constexpr double Powers10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double power10 = Powers10[digits];
    return QF::Utils::RoundHalfToEven(value * power10) / power10;
}

float FloatFormat::ParseValue(std::string_view value, std::string_view format) {
    if (value.empty()) return 0.0f;
    float parsed = 0;
    if (!QF::Utils::NumberParsing::TryParseSingle(value, QF::Utils::NumberStyles::Any, parsed)) parsed = 0;
    return static_cast<float>(Round(static_cast<double>(parsed), ParseRoundFormat(format)));
}

std::string FloatFormat::SerializeValue(float value, std::string_view format) {
    return FormatGeneral(Round(static_cast<double>(value), ParseRoundFormat(format)), 15);
}

std::string FloatFormat::FormatGeneral(double value, int precision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*G", precision, value);
    return buffer;
}

}  // namespace QF::Core::ConfigSerializer
