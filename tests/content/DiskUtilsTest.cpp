/*
 * Checks the disk space queries against the real file system on Android settings, and their
 * fallback values when there is no plug-in or the storage can't be measured. Each test starts an
 * engine for one platform before it asks, with a temporary folder as the data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "content/utils/DiskUtils.h"
#include "engine/core/Engine.h"
#include "tests/foundation/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using QF::Utils::DiskUtils;
using QF::Utils::DiskUtilsUnsafe;

constexpr uint64_t Unlimited = std::numeric_limits<uint64_t>::max();

class DiskUtilsTest : public ::testing::Test {
protected:
    void Start(engine::RuntimePlatform platform) {
        engine::EngineSettings settings;
        settings.fixedDeltaTime = 1.0f / 60;
        settings.dataDir = _data.Path();
        settings.identity.platform = platform;
        _engine = std::make_unique<engine::Engine>(settings);
    }
    // A test may have removed the data folder, so it is put back before the engine shuts down.
    // Nothing happens if it is still there.
    void TearDown() override {
        std::filesystem::create_directories(_data.Path());
        _engine.reset();
    }

    testkit::TempDir _data;
    std::unique_ptr<engine::Engine> _engine;
};

TEST_F(DiskUtilsTest, OnAndroidThePlugInMeasuresTheDataVolume) {
    Start(engine::RuntimePlatform::Android);
    ASSERT_TRUE(DiskUtilsUnsafe::FindNativeClass());
    const auto space = std::filesystem::space(_data.Path());
    const uint64_t available = DiskUtils::CheckAvailableSpace();
    const uint64_t total = DiskUtils::CheckTotalSpace();
    // The capacity is fixed and can be compared exactly; free space may change between two
    // readings, so it only gets bounds.
    EXPECT_EQ(total, space.capacity);
    EXPECT_GT(available, 0u);
    EXPECT_LE(available, total);
    EXPECT_LE(DiskUtils::CheckBusySpace(), total);
}

TEST_F(DiskUtilsTest, WithoutThePlugInEverySpaceIsUnlimited) {
    Start(engine::RuntimePlatform::Desktop);
    EXPECT_FALSE(DiskUtilsUnsafe::FindNativeClass());
    EXPECT_EQ(DiskUtils::CheckAvailableSpace(), Unlimited);
    EXPECT_EQ(DiskUtils::CheckTotalSpace(), Unlimited);
    // Total and available are both the largest value, which leaves 0 as busy.
    EXPECT_EQ(DiskUtils::CheckBusySpace(), 0u);
}

TEST_F(DiskUtilsTest, AStorageThatCantBeMeasuredIsLoggedAndUnlimited) {
    Start(engine::RuntimePlatform::Android);
    // Removed only after the start, so the engine comes up normally and just the measuring fails.
    std::filesystem::remove_all(_data.Path());
    testlog::LogCapture log;
    EXPECT_EQ(DiskUtils::CheckAvailableSpace(), Unlimited);
    EXPECT_EQ(DiskUtils::CheckTotalSpace(), Unlimited);
    EXPECT_TRUE(log.Contains("Failed to call 'DiskUtilsUnsafe.CheckAvailableSpace'")) << log.Text();
    EXPECT_TRUE(log.Contains("Failed to call 'DiskUtilsUnsafe.CheckTotalSpace'")) << log.Text();
}

}  // namespace
