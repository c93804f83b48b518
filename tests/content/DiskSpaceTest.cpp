/*
 * Checks the rule that decides whether a download fits on the disk, the text that reports it and
 * the exception that carries it. The resolver gets a function for the free space and a fixed
 * reserve, and compares them with the bytes needed. The tests supply the numbers, so no real disk
 * is read.
 */
#include <gtest/gtest.h>

#include "content/bundles/DiskSpaceResolver.h"
#include "content/bundles/exceptions/BundleExceptions.h"

namespace {

using QF::Bundles::CheckDiskSpaceResult;
using QF::Bundles::DiskSpaceResolver;

constexpr uint64_t MB = 1ull << 20;
constexpr uint64_t GB = 1ull << 30;

TEST(DiskSpaceTest, EnoughMeansStrictlyMoreThanNeededPlusReserve) {
    // 100 MB plus the 21 MB reserve is 121 MB: exactly that much fails, one byte more passes. In
    // the overflow case a wrapped sum would be 11 MB - 1 and would wrongly pass.
    const struct {
        uint64_t needed;
        uint64_t available;
        bool enough;
    } cases[] = {
        {100 * MB, 121 * MB, false},
        {100 * MB, 121 * MB + 1, true},
        {0, 21 * MB + 1, true},
        {0, 21 * MB, false},
        {0, 0, false},
        {UINT64_MAX - 10 * MB, UINT64_MAX, false},  // needed plus reserve passes the largest value
        {5 * GB, UINT64_MAX, true},                 // free space that can't be read
    };
    for (const auto& c : cases) {
        DiskSpaceResolver resolver([&] { return c.available; }, 21 * MB);
        const auto result = resolver.GetResult(c.needed);
        EXPECT_EQ(result.IsEnough(), c.enough) << c.needed << " of " << c.available;
        EXPECT_EQ(result.NeededBytes, c.needed);
        EXPECT_EQ(result.AvailableBytes, c.available);
        EXPECT_EQ(result.ThresholdBytes, 21 * MB);
    }
    EXPECT_TRUE(DiskSpaceResolver::GetAlwaysEnough().IsEnough());
}

TEST(DiskSpaceTest, FreeSpaceIsAskedAtEveryCheck) {
    uint64_t free = 10 * MB;
    // The lambda reads the variable by reference, so the same resolver must change its answer once
    // 10 MB become 30 MB.
    DiskSpaceResolver resolver([&] { return free; }, 0);
    EXPECT_FALSE(resolver.GetResult(20 * MB).IsEnough());
    free = 30 * MB;
    EXPECT_TRUE(resolver.GetResult(20 * MB).IsEnough());
}

TEST(DiskSpaceTest, ResultText) {
    EXPECT_EQ(CheckDiskSpaceResult(512, 2 * GB, 21 * MB).ToString(),
              "IsEnough: True, Needed: 512 B, Available: 2 GB, Threshold: 21 MB");
    EXPECT_EQ(CheckDiskSpaceResult(300 * MB, 200 * MB, 21 * MB).ToString(),
              "IsEnough: False, Needed: 300 MB, Available: 200 MB, Threshold: 21 MB");
}

TEST(DiskSpaceTest, TheExceptionKeepsItsResult) {
    const QF::Bundles::Exceptions::CheckDiskSpaceException error(CheckDiskSpaceResult(300 * MB, 200 * MB, 21 * MB));
    EXPECT_EQ(error.Result().NeededBytes, 300 * MB);
    EXPECT_EQ(error.Result().AvailableBytes, 200 * MB);
    EXPECT_EQ(error.Result().ThresholdBytes, 21 * MB);
    EXPECT_EQ(error.Message(), "Not enough disk space: IsEnough: False, Needed: 300 MB, Available: 200 MB, Threshold: 21 MB");
}

}  // namespace
