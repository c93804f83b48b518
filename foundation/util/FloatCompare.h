#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace QF::Utils {

// The engine's approximate equality of floats: the difference is below a
// millionth of the larger magnitude, or below eight times the smallest
// positive (subnormal) float.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8.0f * std::numeric_limits<float>::denorm_min());
}

inline bool IsApproximatelyZero(float value) { return Approximately(value, 0.0f); }

}  // namespace QF::Utils
