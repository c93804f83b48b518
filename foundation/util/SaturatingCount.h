#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace QF::Utils {

// Arithmetic on 32-bit counts that come from stored or outside data (a save,
// a configuration, a reward): a result beyond the range stays at its end
// instead of wrapping, which is undefined for signed integers.

inline constexpr int64_t CountMin = std::numeric_limits<int32_t>::min();
inline constexpr int64_t CountMax = std::numeric_limits<int32_t>::max();

constexpr int32_t SaturatedCount(int64_t exact, int64_t lowest = CountMin) {
    return static_cast<int32_t>(std::clamp<int64_t>(exact, std::max(lowest, CountMin), CountMax));
}

// a + b and a * b of two 32-bit values are exact in 64 bits.
constexpr int32_t SaturatingCountAdd(int32_t a, int32_t b, int64_t lowest = CountMin) {
    return SaturatedCount(static_cast<int64_t>(a) + b, lowest);
}
constexpr int32_t SaturatingCountMultiply(int32_t a, int32_t b) {
    return SaturatedCount(static_cast<int64_t>(a) * b);
}
// -a, which for the lowest value is one past the range.
constexpr int32_t SaturatingCountNegate(int32_t a) { return SaturatedCount(-static_cast<int64_t>(a)); }

}  // namespace QF::Utils
