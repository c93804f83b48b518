/*
 * Turns a 32-bit seed into a table of 55 numbers and draws by subtracting one entry from another.
 * The constructor fills and mixes the table, InternalSample produces a number and writes it back,
 * and the public draws at most scale that sample. Table and positions change with each draw, so
 * one call more or less shifts all later results.
 */
#include "foundation/util/SubtractiveRandom.h"

#include <chrono>
#include <cstdlib>
#include <limits>

namespace QF::Utils {

namespace {

constexpr int32_t Seed = 161803398;

// The generator's arithmetic wraps around at 32 bits, as its original form does.
int32_t Minus(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }

int32_t ClockSeed() {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count() ^
                       std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<int32_t>(static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(ticks >> 32));
}

}  // namespace

SubtractiveRandom::SubtractiveRandom() : SubtractiveRandom(ClockSeed()) {}

SubtractiveRandom::SubtractiveRandom(int32_t seed) {
    // The sign is dropped, so 5 and -5 give the same draws. The smallest int32 has no positive
    // counterpart, which leaves std::abs undefined for it, so it takes Modulus.
    const int32_t subtraction = seed == std::numeric_limits<int32_t>::min() ? Modulus : std::abs(seed);
    int32_t mj = Minus(Seed, subtraction);
    _seedArray[55] = mj;
    int32_t mk = 1;
    for (int32_t k = 1; k < 55; ++k) {
        // 21 and 55 share no factor, so the steps 21, 42, 8, ... reach each slot from 1 to 54
        // once; slot 0 stays unused.
        const int32_t ii = (21 * k) % 55;
        _seedArray[ii] = mk;
        mk = Minus(mj, mk);
        if (mk < 0) mk += Modulus;
        mj = _seedArray[ii];
    }
    for (int32_t round = 1; round < 5; ++round) {
        for (int32_t k = 1; k < 56; ++k) {
            // Works in place: from k = 25 on, the second operand was already mixed in this round,
            // so the loop order shapes the sequence.
            _seedArray[k] = Minus(_seedArray[k], _seedArray[1 + (k + 30) % 55]);
            if (_seedArray[k] < 0) _seedArray[k] += Modulus;
        }
    }
    _next = 0;
    _nextP = 21;
}

int32_t SubtractiveRandom::InternalSample() {
    if (++_next >= 56) _next = 1;
    if (++_nextP >= 56) _nextP = 1;
    int32_t result = Minus(_seedArray[_next], _seedArray[_nextP]);
    if (result == Modulus) --result;
    if (result < 0) result += Modulus;
    _seedArray[_next] = result;
    return result;
}

int32_t SubtractiveRandom::Next() { return InternalSample(); }

double SubtractiveRandom::NextDouble() { return InternalSample() * (1.0 / Modulus); }

int32_t SubtractiveRandom::Next(int32_t maxValue) {
    if (maxValue <= 0) {
        // Still takes a sample, so the position in the sequence does not depend on the bounds.
        InternalSample();
        return 0;
    }
    return static_cast<int32_t>(NextDouble() * maxValue);
}

int32_t SubtractiveRandom::Next(int32_t minValue, int32_t maxValue) {
    if (maxValue <= minValue) {
        InternalSample();
        return minValue;
    }
    // 64 bits, as -2000000000 to 2000000000 spans 4000000000. The offset is truncated before
    // minValue is added: bounds -5 and 5 with a fraction of 0.34 give 3, then -2.
    const int64_t range = static_cast<int64_t>(maxValue) - minValue;
    return static_cast<int32_t>(static_cast<int64_t>(NextDouble() * static_cast<double>(range)) + minValue);
}

}  // namespace QF::Utils
