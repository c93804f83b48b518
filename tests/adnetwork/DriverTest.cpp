/*
 * Exercises the per-frame driver object, the splitting of long log texts and the device facts,
 * mostly on a test engine that is advanced by hand. The driver tests create a helper whose
 * settings come from a recording log, hand it callbacks, move the engine forward with Step and
 * then compare counters with the exceptions the log has seen. The splitter test works on plain
 * strings and needs no engine. The device test rebuilds the engine for each identity before it
 * asks for facts.
 */
#include <gtest/gtest.h>

#include "adnetwork/user/UserDetector.h"
#include "adnetwork/utils/AdNetworkHelper.h"
#include "adnetwork/utils/LogUtility.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "tests/adnetwork/AdNetworkTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace adnetwork_test {
namespace {

using Quillfern::VelloranAdNetwork::Internal::User::DeviceDetector;
using Quillfern::VelloranAdNetwork::Internal::User::OpenRtbDeviceType;
using Quillfern::VelloranAdNetwork::Internal::User::UserAgentProvider;
using Quillfern::VelloranAdNetwork::Internal::Utils::AdNetworkHelper;
using Quillfern::VelloranAdNetwork::Internal::Utils::LogUtility;

class DriverTest : public testkit::EngineFixture {
protected:
    // The helper survives a scene load, so its object is destroyed by hand, and before the base
    // teardown, while GetWorld can still be used. A test that leaves the handle empty skips the
    // destroy.
    void TearDown() override {
        if (auto* driver = helper.Get()) GetWorld().Destroy(*driver->Object());
        EngineFixture::TearDown();
    }
    // Declared before the handle, because the helper takes its settings from this log; members are
    // destroyed in reverse order, so the log goes last.
    RecordedLog log;
    engine::Handle<AdNetworkHelper> helper;
};

TEST_F(DriverTest, StartActionsRunOnceInOrderAndLateOnesNever) {
    helper = AdNetworkHelper::Create(log.Settings());
    ASSERT_TRUE(helper);
    EXPECT_EQ(helper->Object()->Name(), "[AdNetworkHelper]");
    std::vector<std::string> ran;
    helper->ExecuteOnStart([&] { ran.push_back("first"); });
    // Placed between two recording actions, so the test sees both that a throw does not stop the
    // ones behind it and that their order holds.
    helper->ExecuteOnStart([&] { throw std::runtime_error("broken start"); });
    helper->ExecuteOnStart([&] { ran.push_back("third"); });
    Step(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(log.exceptions, 1);
    // The start list has already run in the first step, so three more frames must leave the count
    // at 2.
    helper->ExecuteOnStart([&] { ran.push_back("late"); });
    Step(3);
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(DriverTest, AThrowingUpdateActionIsLoggedEveryFrameAndTheOthersKeepRunning) {
    helper = AdNetworkHelper::Create(log.Settings());
    int before = 0, after = 0, joined = 0;
    helper->SubscribeForUpdate([&] { ++before; });
    helper->SubscribeForUpdate([] { throw std::runtime_error("broken tick"); });
    helper->SubscribeForUpdate([&] {
        // Registered while the list runs: joins at the next frame.
        if (++after == 1) helper->SubscribeForUpdate([&] { ++joined; });
    });
    // Over four frames the first and third actions count 4 each and the throwing one logs 4
    // exceptions. The nested action is added once, during frame 1, and runs in frames 2, 3 and 4,
    // which gives 3.
    Step(4);
    EXPECT_EQ(before, 4);
    EXPECT_EQ(after, 4);
    EXPECT_EQ(joined, 3);
    EXPECT_EQ(log.exceptions, 4);
}

TEST_F(DriverTest, TheDriverSurvivesASceneLoad) {
    helper = AdNetworkHelper::Create(log.Settings());
    int ticks = 0;
    helper->SubscribeForUpdate([&] { ++ticks; });
    GetEngine().Scenes().Register("Other", [](engine::Scene&) {});
    auto load = GetEngine().Scenes().LoadSceneAsync("Other");
    ASSERT_TRUE(load);
    Step(3);
    EXPECT_TRUE(helper);
    // A lower bound, so the test does not depend on how the load shares the three frames with the
    // updates.
    EXPECT_GE(ticks, 2);
}

TEST(LogUtilityTest, LongTextsAreLoggedInNumberedChunksOfBoundedSize) {
    std::string lines;
    for (int i = 0; i < 1000; ++i) lines += (i ? "\n" : "") + std::string("line");
    const auto chunks = LogUtility::Split(lines, LogUtility::AndroidChunkLimit);
    EXPECT_GE(chunks.size(), 3u);
    size_t total = 0;
    for (const auto& chunk : chunks) {
        // A chunk of n lines holds n - 1 newlines. The sum reaches 1000 only if the newline
        // between two chunks belongs to neither of them.
        const size_t count = std::count(chunk.begin(), chunk.end(), '\n') + 1;
        EXPECT_LE(count, LogUtility::MaxLinesPerChunk);
        total += count;
    }
    EXPECT_EQ(total, 1000u);

    // One line of 900 characters is over the Android limit and yields no chunk at all, while the
    // default limit below takes the same line whole.
    EXPECT_TRUE(LogUtility::Split(std::string(900, 'x'), LogUtility::AndroidChunkLimit).empty());
    // Lines before an overlong one are logged; from it on nothing is.
    EXPECT_EQ(LogUtility::Split("a\n\nb\n" + std::string(900, 'x') + "\nc", LogUtility::AndroidChunkLimit),
              std::vector<std::string>{"a\n\nb"});
    EXPECT_EQ(LogUtility::Split(std::string(900, 'x'), LogUtility::DefaultChunkLimit).size(), 1u);

    RecordedLog log;
    LogUtility(log.Settings()).LogWithoutTruncation(LogType::Log, "Body", "one\ntwo");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "Body (1/1):\none\ntwo");
}

class DeviceTest : public testkit::EngineFixture {};

TEST_F(DeviceTest, TheDeviceAndTheUserAgentDescribeTheRunningProgram) {
    const std::pair<engine::RuntimePlatform, OpenRtbDeviceType> cases[] = {
        {engine::RuntimePlatform::Android, OpenRtbDeviceType::MobileOrTablet},
        {engine::RuntimePlatform::IPhonePlayer, OpenRtbDeviceType::MobileOrTablet},
        {engine::RuntimePlatform::Desktop, OpenRtbDeviceType::PersonalComputer},
    };
    for (const auto& [platform, type] : cases) {
        // The identity is set before the engine is rebuilt and the detector is made after that, so
        // each round describes the platform of its own row.
        UseIdentity({platform, engine::StoreFlavour::Amazon, engine::BuildType::Production});
        RecreateEngine();
        DeviceDetector device;
        EXPECT_EQ(device.DeviceType(), type);
        EXPECT_EQ(device.Model(), GetEngine().Device().Model());
    }
    EXPECT_EQ(UserAgentProvider("Hearthmere", "1.2.3").UserAgent(), "Hearthmere/1.2.3 com.qf.adnetwork/2.5.0");
}

}  // namespace
}  // namespace adnetwork_test
