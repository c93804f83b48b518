#include "util/extensions/BigNumberParser.h"

#include "foundation/util/GeneralFormat.h"
#include "foundation/util/Rounding.h"

namespace Dozered::Utils::Texts {

std::string BigNumberParser::ToBigNumberString(int32_t number, int32_t minNumber) {
    if (number < minNumber || number < 1000 || number >= 1000000000) return std::to_string(number);
    const bool millions = number >= 1000000;
    // Single precision, as the shown value was always computed: 1050 / 1000 is
    // just below 1.05 and reads "1K".
    const float x = static_cast<float>(number) / (millions ? 1000000.0f : 1000.0f);
    const double rounded = QF::Utils::RoundHalfToEven(static_cast<double>(x) * 10.0) / 10.0;
    return QF::Utils::FormatGeneral(rounded, 15) + (millions ? "M" : "K");
}

}  // namespace Dozered::Utils::Texts
