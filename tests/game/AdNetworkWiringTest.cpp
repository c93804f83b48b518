#include <gtest/gtest.h>

#include "core/context/HearthmereContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "foundation/util/ProjectContextResolver.h"
#include "foundation/util/TypeProvider.h"
#include "game/ads/AdNetworkWiring.h"
#include "game/ads/AdTestScenes.h"
#include "adnetwork/AdNetworkManager.h"
#include "ads/controller/AdvertisementController.h"
#include "ads/window/AdWindowManager.h"
#include "core/state/GameState.h"
#include "tests/support/EngineFixture.h"

namespace {

using Dozered::Context::HearthmereContext;
using Dozered::Game::AdNetworkWiring;
using engine::BuildType;
using engine::RuntimePlatform;
using engine::StoreFlavour;

TEST(AdNetworkWiringTest, ThePlatformKeyFollowsTheBuildAndThePlatform) {
    struct Case {
        RuntimePlatform platform;
        bool production;
        std::string key;
    };
    const Case cases[] = {{RuntimePlatform::Android, true, "Amazon"}, {RuntimePlatform::IPhonePlayer, true, "IOS"},
                          {RuntimePlatform::Desktop, true, ""},       {RuntimePlatform::Android, false, "QA"},
                          {RuntimePlatform::Desktop, false, "QA"}};
    for (const Case& c : cases)
        EXPECT_EQ(AdNetworkWiring::Platform({c.platform, StoreFlavour::Amazon, BuildType::Production}, c.production), c.key);
}

// The build's network settings: the app store "Amazon", no analytics events
// sent, the program's shared window manager, and the resolved IP handed on.
TEST(AdNetworkWiringTest, TheSettingsNameTheStoreTheWindowManagerAndTheIpHandler) {
    std::vector<std::string> addresses;
    auto windows = std::make_shared<Quillfern::AdCommon::AdWindowManager>(nullptr, nullptr);
    const auto settings =
        AdNetworkWiring::Settings([&](const std::string& address) { addresses.push_back(address); }, windows);
    EXPECT_EQ(settings->OverrideAppStore(), std::optional<std::string>("Amazon"));
    EXPECT_FALSE(settings->SendAmplitudeEvents());
    EXPECT_TRUE(settings->AlwaysResolveIp());
    EXPECT_EQ(settings->CustomAdWindowManager(), windows);
    settings->OnIpResolved()("198.51.100.7");
    EXPECT_EQ(addresses, std::vector<std::string>{"198.51.100.7"});
}

// The network's test and debug modes are the ad controller's developer
// switches, read when the network asks; without a game state both are off.
class AdNetworkModesTest : public testkit::EngineFixture {
protected:
    void TearDown() override {
        Dozered::Core::State::GameState::DestroyInstanceForTests();
        EngineFixture::TearDown();
    }
};

TEST_F(AdNetworkModesTest, TheTestAndDebugModesFollowTheAdControllersSwitches) {
    const auto settings = AdNetworkWiring::Settings({}, nullptr);
    EXPECT_FALSE(settings->IsTestModeCallback()());
    EXPECT_FALSE(settings->IsDebugModeCallback()());
    Dozered::Core::State::GameState::TryCreate();
    auto& ads = Dozered::Core::State::GameState::Instance()->Require<Dozered::Core::Controller::AdvertisementController>();
    for (const auto& [test, debug] : {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
        ads.AdNetworkTestMode = test;
        ads.AdNetworkDebugMode = debug;
        EXPECT_EQ(settings->IsTestModeCallback()(), test);
        EXPECT_EQ(settings->IsDebugModeCallback()(), debug);
    }
}

class AdNetworkInContextTest : public testkit::EngineFixture {
protected:
    void TearDown() override {
        HearthmereContext::ResetForTests();
        QF::Utils::Reflection::TypeProvider::Reset();
        QF::Context::ProjectContextResolver::Reset();
        EngineFixture::TearDown();
    }
};

// The application context starts the ad network with the engine: its driver
// object survives scene loads, the run is counted in the stored state, and
// the network goes with the context.
TEST_F(AdNetworkInContextTest, TheContextStartsTheNetworkAndEndsItWithItself) {
    HearthmereContext::Instance();
    auto* driver = GetWorld().Find("[AdNetworkHelper]");
    ASSERT_NE(driver, nullptr);
    ASSERT_NE(driver->GetScene(), nullptr);
    EXPECT_EQ(driver->GetScene()->Name(), engine::World::PersistentSceneName);
    EXPECT_NE(GetEngine().Prefs().GetString("VelloranAdNetworkRuntimeState").find(R"("SessionIndex":0)"),
              std::string::npos);
    Step(3);
    HearthmereContext::ResetForTests();
    Step(1);
    EXPECT_EQ(GetWorld().Find("[AdNetworkHelper]"), nullptr);
}

// The network test scene's factory builds the whole network: a platform key
// of the built-in app configuration gives a manager that is ready to use, each
// build with a key a new session; without a key it is not ready and ends a
// show as not supported.
TEST_F(AdNetworkInContextTest, TheTestScenesFactoryBuildsTheWholeNetwork) {
    using Quillfern::VelloranAdNetwork::AdNetworkManager;
    using Quillfern::VelloranAdNetwork::Example::ExampleNetworkArguments;
    ExampleNetworkArguments keyed;
    keyed.platformKey = "Amazon";
    const auto network = Dozered::Game::Ads::AdTestScenes::BuildExampleNetwork(keyed);
    const auto manager = std::dynamic_pointer_cast<AdNetworkManager>(network);
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->IsReadyToUse());
    EXPECT_NE(GetWorld().Find("[AdNetworkHelper]"), nullptr);

    const auto keyless = Dozered::Game::Ads::AdTestScenes::BuildExampleNetwork(ExampleNetworkArguments{});
    ASSERT_NE(std::dynamic_pointer_cast<AdNetworkManager>(keyless), nullptr);
    EXPECT_FALSE(keyless->IsReadyToUse());
    std::optional<Quillfern::AdCommon::CloseReason> closed;
    keyless->ShowRewardedAd("example_rewarded_video",
                            [&](Quillfern::AdCommon::CloseReason reason, const auto&) { closed = reason; });
    Step(2);
    EXPECT_EQ(closed, Quillfern::AdCommon::CloseReason::NotSupported);
    const auto second = std::dynamic_pointer_cast<AdNetworkManager>(Dozered::Game::Ads::AdTestScenes::BuildExampleNetwork(keyed));
    ASSERT_NE(second, nullptr);
    const auto session = [](const AdNetworkManager& network) {
        return network.Parts().basics->persistantStateManager->CurrentState().Analytics.SessionIndex;
    };
    EXPECT_EQ(session(*second), session(*manager) + 1);
}

}  // namespace
