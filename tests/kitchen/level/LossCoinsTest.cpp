/*
 * Checks how many coins a player keeps after a lost level, with ordinary multipliers and with ones
 * that give no usable count.
 */
#include <gtest/gtest.h>

#include <limits>

#include "kitchen/level/flows/LossWindowFlowManager.h"
#include "tests/foundation/LogCapture.h"

namespace {

using Dozered::Manager::LossWindowFlowManager;

TEST(LossCoinsTest, ALostLevelKeepsTheMultipliedCoinsRoundedUp) {
    struct Case {
        int32_t coins;
        float multiplier;
        int32_t kept;
        bool logged;
    };
    // 57 x 0.5 = 28.5 rounds up to 29. Infinity, NaN and 2000000000 x 4, which passes the int32_t
    // range, keep 0 and are logged; a plain zero multiplier is not.
    const Case cases[] = {{57, 0.5f, 29, false},
                          {40, 0.5f, 20, false},
                          {57, 0.0f, 0, false},
                          {57, std::numeric_limits<float>::infinity(), 0, true},
                          {57, std::numeric_limits<float>::quiet_NaN(), 0, true},
                          {2000000000, 4.0f, 0, true}};
    for (const Case& c : cases) {
        testlog::LogCapture log;
        EXPECT_EQ(LossWindowFlowManager::KeptCoins(c.coins, c.multiplier), c.kept) << c.coins << " x " << c.multiplier;
        EXPECT_EQ(log.Contains("gives no coin count; 0 kept"), c.logged) << c.multiplier;
    }
}

}  // namespace
