#include "config/mapper/FloatFormat.h"

#include <cmath>
#include <stdexcept>

#include "foundation/util/GeneralFormat.h"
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

float FloatFormat::ReadNumber(std::string_view text) {
    float number = 0;
    return QF::Utils::NumberParsing::TryParseSingle(text, QF::Utils::NumberStyles::Any, number) ? number : 0.0f;
}

float FloatFormat::ParseValue(std::string_view value, std::string_view format) {
    if (value.empty()) return 0.0f;
    return static_cast<float>(Round(static_cast<double>(ReadNumber(value)), ParseRoundFormat(format)));
}

std::string FloatFormat::SerializeValue(float value, std::string_view format) {
    return QF::Utils::FormatGeneral(Round(static_cast<double>(value), ParseRoundFormat(format)), 15);
}


}  // namespace QF::Core::ConfigSerializer
