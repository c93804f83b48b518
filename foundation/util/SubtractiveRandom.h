#pragma once

#include <array>
#include <cstdint>

namespace QF::Utils {

// Knuth's subtractive generator in the exact form the leaderboard bots replay
// from their seeds: the same seed gives the same draws on every device and run.
// Every draw consumes exactly one raw sample.
class SubtractiveRandom {
public:
    static constexpr int32_t Modulus = 2147483647;

    // Seeded from the clock.
    SubtractiveRandom();
    explicit SubtractiveRandom(int32_t seed);

    // A raw sample in [0, Modulus).
    int32_t Next();
    // In [0, maxValue) for maxValue >= 0 (0 gives 0).
    int32_t Next(int32_t maxValue);
    // In [minValue, maxValue) for minValue <= maxValue (equal bounds give minValue).
    int32_t Next(int32_t minValue, int32_t maxValue);
    // A raw sample scaled to [0, 1).
    double NextDouble();

private:
    int32_t InternalSample();

    std::array<int32_t, 56> _seedArray{};
    int32_t _next = 0;
    int32_t _nextP = 21;
};

}  // namespace QF::Utils

namespace Dozered::Utils::RandomExtensions {

// A draw in [min, max) (the generator's ranged draw).
inline int32_t RandomRange(QF::Utils::SubtractiveRandom& random, int32_t min, int32_t max) {
    return random.Next(min, max);
}

// A float between min and max: the fraction times (max - min), the difference
// in single precision, the product and sum in double precision, the result
// rounded to single precision.
inline float RandomRange(QF::Utils::SubtractiveRandom& random, float min, float max) {
    const float span = max - min;
    return static_cast<float>(random.NextDouble() * static_cast<double>(span) + static_cast<double>(min));
}

}  // namespace Dozered::Utils::RandomExtensions
