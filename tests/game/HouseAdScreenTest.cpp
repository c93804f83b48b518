#include <gtest/gtest.h>

#include "ads/window/AdWindow.h"
#include "engine/core/World.h"
#include "game/ads/HouseAdScreen.h"
#include "platform/ads/MediationSdk.h"
#include "tests/support/EngineFixture.h"

namespace {

using Dozered::Game::Ads::HouseAdScreen;

class HouseAdScreenTest : public testkit::EngineFixture {
protected:
    void TearDown() override {
        HouseAdScreen::ServeMediation = false;
        HouseAdScreen::Reset();
        EngineFixture::TearDown();
    }
    bool AnAdShows() {
        for (auto* window : GetWorld().FindObjectsOfType<Quillfern::AdCommon::AdWindow>())
            if (window->IsShown()) return true;
        return false;
    }
};

// With the mediation's ads served as the in-house creative, the boot itself
// shows none: an ad comes only when the placements' rules ask for one.
TEST_F(HouseAdScreenTest, ServingTheMediationsAdsShowsNoneAtBoot) {
    HouseAdScreen::ServeMediation = true;
    HouseAdScreen::Install();
    Step(60);
    EXPECT_FALSE(AnAdShows());

    // An ad the rules show does come up in the window.
    HouseAdScreen::Present(platform::ads::AdFormat::Interstitial, {}, [](bool) {});
    EXPECT_TRUE(RunUntil([&] { return AnAdShows(); }, 120));
}

}  // namespace
