/*
 * Checks the win streak counter: how wins, losses, interrupted levels and long pauses move it,
 * which values it refuses, and which scheme a level gets. Tests set a starting value, trigger one
 * event and read the counter back.
 */
#include "tests/kitchen/level/LevelFixture.h"
#include "tests/foundation/LogCapture.h"

namespace leveltest {
namespace {

class WinStreakBalanceTest : public LevelFixture {};

TEST_F(WinStreakBalanceTest, AWinOrALossMovesTheStreakWithinItsLimits) {
    struct Case {
        int32_t before;
        bool win;
        int32_t after;
    };
    // A win lifts a negative streak straight to 1, otherwise it adds one up to 1000. A loss halves
    // a positive streak, rounding down, so 9 gives 4; where half would be 1 or less, as with 3, it
    // becomes -1.
    const Case cases[] = {{-3, true, 1},    {5, true, 6},     {1000, true, 1000}, {0, true, 1},
                          {0, false, -1},   {2, false, -1},   {3, false, -1},     {4, false, 2},
                          {9, false, 4},    {-5, false, -6},  {-1000, false, -1000}};
    Start();
    for (const Case& c : cases) {
        Streak().SetStreakCounter(c.before);
        c.win ? Streak().OnWin() : Streak().OnLoss();
        EXPECT_EQ(Streak().GetStreakCounter(false), c.after) << c.before << (c.win ? " won" : " lost");
    }
}

TEST_F(WinStreakBalanceTest, AValueBeyondTheLimitsIsRefused) {
    Start();
    Streak().SetStreakCounter(7);
    testlog::LogCapture log;
    Streak().SetStreakCounter(1001);
    // The old value stays; 1001 is not clamped to 1000.
    EXPECT_EQ(Streak().GetStreakCounter(false), 7);
    EXPECT_TRUE(log.Contains("Streak value must be between -1000 and 1000, inclusive."));
}

TEST_F(WinStreakBalanceTest, AnInterruptedLevelCountsAsOneLossOnce) {
    Start();
    Streak().SetStreakCounter(6);
    Streak().ResetIsLevelCompletedState();
    Streak().OnWin();  // the level-start value stays
    EXPECT_EQ(Streak().GetStreakCounter(true), 6);
    Streak().SetStreakCounter(6);
    // The restart finds the level unfinished and books a loss, 6 to 3. Were the second restart to
    // book another, 3 would become -1.
    Restart();
    EXPECT_EQ(Streak().GetStreakCounter(false), 3);
    EXPECT_TRUE(Streak().IsLevelCompleted());
    Restart();
    EXPECT_EQ(Streak().GetStreakCounter(false), 3);
}

TEST_F(WinStreakBalanceTest, SchemesCountNegativeLevelBoundsFromTheEnd) {
    Start();
    SetScheme(0, 20, 0, 0);
    EXPECT_NE(Streak().GetScheme(20, 0), nullptr);
    EXPECT_NE(Streak().GetScheme(1, 0), nullptr);
    testlog::LogCapture log;
    EXPECT_EQ(Streak().GetScheme(21, 0), nullptr);
    EXPECT_TRUE(log.Contains("No suitable WinStreakBalance scheme. Loaded without modifications."));
}

TEST_F(WinStreakBalanceTest, ALongPauseStartsTheStreakAgain) {
    Start();
    Streak().SetStreakCounter(4);
    Streak().OnWin();
    SetNow(T0 + 23h);
    Streak().CheckAndResetStreakCounter();
    EXPECT_EQ(Streak().GetStreakCounter(false), 5);
    SetNow(T0 + 25h);
    // Had the check at 23 hours restarted the pause, only two hours would have passed here and the
    // streak would survive.
    Streak().CheckAndResetStreakCounter();
    EXPECT_EQ(Streak().GetStreakCounter(false), 0);
}

}  // namespace
}  // namespace leveltest
