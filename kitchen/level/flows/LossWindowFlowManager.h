#pragma once

#include <cstdint>

namespace Dozered::Manager {

// The windows after a lost level.
class LossWindowFlowManager {
public:
    // The coins a lost level keeps: the multiplier times the coins collected,
    // rounded up in single precision. A result that is no 32-bit integer
    // (an infinite or NaN multiplier) keeps nothing and is logged.
    static int32_t KeptCoins(int32_t coins, float coinsWhenLostMultiplier);
};

}  // namespace Dozered::Manager
