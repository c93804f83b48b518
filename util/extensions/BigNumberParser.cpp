#include "util/extensions/BigNumberParser.h"

#include <cstdint>

namespace Dozered::Utils::Texts {

std::string BigNumberParser::ToBigNumberString(int32_t number, int32_t minNumber) {
    if (number < minNumber || number < 1000 || number >= 1000000000) return std::to_string(number);
    const bool millions = number >= 1000000;
    // Tenths of the unit, rounded exactly in integers: a half goes to the even tenth.
    const int64_t unit = millions ? 1000000 : 1000;
    const int64_t scaled = static_cast<int64_t>(number) * 10;
    int64_t tenths = scaled / unit;
    const int64_t twiceRest = (scaled % unit) * 2;
    if (twiceRest > unit || (twiceRest == unit && tenths % 2 != 0)) ++tenths;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
    return text + (millions ? "M" : "K");
}

}  // namespace Dozered::Utils::Texts
