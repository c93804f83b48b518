/*
 * Tests interval timers and the result types that hold either a value or an exception. The timers
 * are driven by hand with fixed steps, and once through engine frames, where scaled and unscaled
 * time drift apart. Steps are traced so that both the tick and the time left over are fixed.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/engine/CustomResult.h"
#include "foundation/engine/CustomTimer.h"
#include "foundation/engine/Result.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace QF::Utils;

TEST(CustomTimer, TicksOnlyWhenStrictlyPastItsInterval) {
    // The interval is subtracted on a tick, not reset to zero: 3, then 6 ticks and leaves 1, then
    // 4, then 7 ticks and leaves 2.
    CustomTimer timer(5.0f);
    std::vector<std::pair<bool, float>> seen;
    for (int i = 0; i < 4; ++i) {
        const bool ticked = timer.Tick(3.0f);
        seen.emplace_back(ticked, timer.Timer());
    }
    EXPECT_EQ(seen, (std::vector<std::pair<bool, float>>{{false, 3.0f}, {true, 1.0f}, {false, 4.0f}, {true, 2.0f}}));

    CustomTimer exact(std::chrono::seconds(2));
    EXPECT_FALSE(exact.Tick(2.0f));
    EXPECT_TRUE(exact.Tick(0.001f));
    // A long step yields one tick now and the rest on the next ticks.
    CustomTimer burst(1.0f);
    // 3.5 leaves 2.5, then 1.5, then 0.5, which is no longer past the interval.
    EXPECT_TRUE(burst.Tick(3.5f));
    EXPECT_TRUE(burst.Tick(0.0f));
    EXPECT_TRUE(burst.Tick(0.0f));
    EXPECT_FALSE(burst.Tick(0.0f));
    burst.Reset(0.5f, 2.0f);
    EXPECT_EQ(burst.Timer(), 0.5f);
    EXPECT_EQ(burst.Interval(), 2.0f);
}

using CustomTimerFrames = testkit::EngineFixture;

TEST_F(CustomTimerFrames, UnscaledTicksIgnoreTheTimeScale) {
    CustomTimer scaled(3 * FrameTime);
    CustomTimer unscaled(3 * FrameTime);
    GetEngine().SetTimeScale(0);
    int scaledTicks = 0, unscaledTicks = 0;
    for (int i = 0; i < 8; ++i) {
        Step();
        scaledTicks += scaled.DeltaTick();
        unscaledTicks += unscaled.UnscaledDeltaTick();
    }
    EXPECT_EQ(scaledTicks, 0);
    // Eight frames against an interval of three give two ticks, at about frames 4 and 7.
    EXPECT_EQ(unscaledTicks, 2);
}

TEST(Results, CarryValueOrException) {
    const auto error = std::make_exception_ptr(std::runtime_error("x"));
    const Result<int> ok = Result<int>::Of(5);
    const Result<int> failed = Result<int>::Of(error);
    EXPECT_TRUE(ok.Success());
    EXPECT_EQ(ok.ValueOrDefault(1), 5);
    EXPECT_FALSE(failed.Success());
    EXPECT_EQ(failed.Exception(), error);
    EXPECT_EQ(failed.ValueOrDefault(1), 1);
    // The fallback may also be a callable, which suits values that are costly to make.
    EXPECT_EQ(failed.ValueOrDefault([] { return 9; }), 9);
    EXPECT_EQ(Result<std::string>("a").ValueOrDefault([] { return std::string("b"); }), "a");

    EXPECT_TRUE(EmptyResult::Ok().Success());
    EXPECT_FALSE(EmptyResult::Of(error).Success());
    const CustomResult custom(false, error);
    EXPECT_FALSE(custom.Success());
    EXPECT_EQ(custom.Exception(), error);
}

}  // namespace
