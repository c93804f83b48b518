#pragma once

#include <cmath>

namespace QF::Utils {

// C#'s Math.Round: halves to the even neighbour (under the default rounding mode).
inline double RoundHalfToEven(double value) { return std::nearbyint(value); }
inline float RoundHalfToEven(float value) { return std::nearbyint(value); }

// Math.Round with MidpointRounding.AwayFromZero.
inline double RoundHalfAwayFromZero(double value) { return std::round(value); }
inline float RoundHalfAwayFromZero(float value) { return std::round(value); }

}  // namespace QF::Utils
