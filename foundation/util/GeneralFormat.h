#pragma once

#include <string>

namespace QF::Utils {

// The invariant culture's general number format with up to `precision`
// significant digits ("G7" for floats, "G15" for doubles): fixed notation while
// the decimal exponent e lies in -5 < e < precision, else "1.5E+20"; the last
// kept digit is rounded half away from zero; trailing zeros are dropped.
std::string FormatGeneral(double value, int precision);

}  // namespace QF::Utils
