/*
 * Drives the ad system through the program's own context, with a local HTTP server in the content
 * server's place. The fixture registers handlers for a configuration and one PNG, starts the
 * server and sets its address as the base override. A test's call to HearthmereContext::Instance
 * then builds the context, which fetches from there while the engine steps. Context, type provider
 * and resolver are process-wide, so TearDown resets them after each test. Whatever a test wants
 * the context to see at start must be in place before that call.
 */
#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>

#include "core/context/HearthmereContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/io/FileSystem.h"
#include "engine/sdl/SdlPlatform.h"
#include "foundation/util/ProjectContextResolver.h"
#include "foundation/util/TypeProvider.h"
#include "analytics/client/GameAnalytics.h"
#include "analytics/platform/AppDetect.h"
#include "ads/adsystem/IAdSystem.h"
#include "platform/device/InstalledAppsPlatform.h"
#include "game/ads/AdSystemWiring.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using Dozered::Context::HearthmereContext;
using Dozered::Game::AdSystemWiring;

// The address is base, "/configs/", version, store platform and "/ads", with no slash at the end.
// The fixture's handlers expect this same shape plus a file name, so a changed layout breaks them
// too.
TEST(AdSystemWiringTest, TheRemoteAddressFollowsTheVersionAndTheStorePlatform) {
    EXPECT_EQ(AdSystemWiring::RemoteUrl("https://cdn.example", "1.2.3", "AMAZON"),
              "https://cdn.example/configs/1.2.3/AMAZON/ads");
}

// The program's context starts the ad system's parts against the content
// server given with "--cdn": the configuration and its creative arrive and
// are cached in the data folder; the runner object goes with the context.
class AdSystemInContextTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Group 1 takes the version and group 2 the platform in capitals:
        // "/configs/1.2.3/AMAZON/ads/adconfig.json" gives "AMAZON" in matches[2].
        server.Server().Get(R"(/configs/([^/]+)/([A-Z]+)/ads/adconfig.json)",
                            [this](const httplib::Request& request, httplib::Response& response) {
                                // Atomic because httplib runs handlers off the test's thread.
                                ++configRequests;
                                platformFolder = request.matches[2];
                                // The member is read at each request, so a test can swap the
                                // configuration before it creates the context.
                                response.set_content(config, "application/json");
                            });
        server.Server().Get(R"(/configs/([^/]+)/([A-Z]+)/ads/promo.png)",
                            [this](const httplib::Request&, httplib::Response& response) {
                                response.set_content(png, "image/png");
                            });
        server.Start();
        HearthmereContext::SetBaseCdnOverride(server.BaseUrl());
    }
    void TearDown() override {
        // The context goes first, while the server it fetches from is still up.
        HearthmereContext::ResetForTests();
        HearthmereContext::SetBaseCdnOverride("");
        QF::Utils::Reflection::TypeProvider::Reset();
        QF::Context::ProjectContextResolver::Reset();
        server.Stop();
        EngineFixture::TearDown();
    }

    testkit::LocalHttpServer server;
    std::string config = R"({"Version":"cdn-1","Interstitials":[{"Id":"a","Image":"promo.png"}]})";
    std::atomic<int> configRequests{0};
    std::string platformFolder;
    // Kept as a string of raw bytes so that it can be the response body and be compared directly
    // with the cached file's text.
    const std::string png = [] {
        const auto bytes = engine::sdl::EncodePng(200, 120, engine::Color{0.2f, 0.4f, 0.6f, 1});
        return std::string(bytes.begin(), bytes.end());
    }();
};

TEST_F(AdSystemInContextTest, TheContextFetchesTheConfigurationAndItsCreativeFromTheContentServer) {
    HearthmereContext::Instance();
    auto* runner = GetWorld().Find("[AdSystemHelper]");
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->GetScene()->Name(), engine::World::PersistentSceneName);
    const auto cached = DataDir() / "AdSystem" / "Cache" / "promo.png";
    // The download finishes some frames later, so the engine is run until the file appears.
    ASSERT_TRUE(RunUntilWithin([&] { return engine::FileSystem::Exists(cached); }));
    EXPECT_EQ(configRequests.load(), 1);
    EXPECT_EQ(platformFolder, "AMAZON");
    EXPECT_EQ(engine::FileSystem::ReadAllText(cached), png);
    EXPECT_TRUE(engine::FileSystem::Exists(DataDir() / "AdSystem" / "state.json"));
    HearthmereContext::ResetForTests();
    Step(1);
    EXPECT_EQ(GetWorld().Find("[AdSystemHelper]"), nullptr);
}

// An own creative of an app the player has installed is never the one shown;
// the others still are.
TEST_F(AdSystemInContextTest, ACreativeOfAnInstalledAppIsLeftOut) {
    // Both entries share one image and differ in id and app, so a different outcome can't come
    // from the creative itself.
    config = R"({"Version":"cdn-2","Interstitials":[{"Id":"bakery","Image":"promo.png","AppId":"bakery_lane"},)"
             R"({"Id":"grill","Image":"promo.png","AppId":"harbour_grill"}]})";
    // The simulated device must be set before the context is created below.
    auto apps = std::make_shared<platform::device::SimulatedInstalledAppsPlatform>();
    apps->script.installed = {"com.quillfern.bakerylane"};
    platform::device::InstalledAppsPlatform::SetInstance(apps);
    QF::AppDetect::AppDetect::ResetForTests();
    auto system = HearthmereContext::Instance().Get<::Dozered::Ads::IAdSystem>();
    ASSERT_NE(system, nullptr);
    const auto next = [&] {
        std::map<std::string, bool> shouldBeNext;
        // Looking up an id that isn't listed yields false, so the wait below simply goes on until
        // the configuration has arrived.
        for (const auto& unit : system->CollectDebugInfo().AdUnits) shouldBeNext[unit.Id] = unit.ShouldBeNext;
        return shouldBeNext;
    };
    ASSERT_TRUE(RunUntilWithin([&] { return next()["grill"]; }));
    EXPECT_FALSE(next()["bakery"]);
    EXPECT_GE(apps->Queries(), 1);
    platform::device::InstalledAppsPlatform::SetInstance(nullptr);
    QF::AppDetect::AppDetect::ResetForTests();
}

// The ad system's watch events reach the game's analytics with their values.
TEST_F(AdSystemInContextTest, AMediatedWatchEventGoesToTheGamesAnalytics) {
    auto& context = HearthmereContext::Instance();
    auto& analytics = Dozered::Analytics::GameAnalytics::Instance();
    // Drops whatever start-up has recorded, so a match below comes from the call that follows.
    analytics.Reset();
    context.Get<::Dozered::Ads::IAdSystem>()->SendThirdPartyInterstitialWatchEvents("level_end", {{"revenue", 0.25}}, nullptr);
    const Dozered::Analytics::GameAnalytics::DelayedCall* sent = nullptr;
    for (const auto& call : analytics.DelayedEvents())
        if (call.Operation == "LogEvent" && call.Name == "ad_interstitial") sent = &call;
    // Still null if no recorded call had both the operation and the event name.
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(std::get<std::string>(sent->Properties.at("ad_placement")), "level_end");
    // std::get throws on another type, so this pins the stored type int64_t as well as the value
    // 0.
    EXPECT_EQ(std::get<int64_t>(sent->Properties.at("daily_watch_count")), 0);
    analytics.Reset();
}

}  // namespace
