#include <gtest/gtest.h>

#include <memory>

#include "config/model/RestaurantsOrderConfig.h"
#include "tests/kitchen/level/LevelFixture.h"

namespace {

using namespace leveltest;

// The level cheats of the progress over two restaurants of 20 levels each, "Rest" then "Next".
class ProgressCheatsTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        auto order = port->Set(std::make_shared<Config::RestaurantsOrderConfig>());
        order->Restaurants = std::make_shared<Config::RestaurantsInfo>();
        for (const char* name : {Restaurant, "Next"}) {
            auto info = std::make_shared<Config::RestaurantInfo>();
            info->Name = name;
            order->Restaurants->Restaurants.push_back(info);
        }
        port->Set(levels, "Next");
        Start();
    }
};

TEST_F(ProgressCheatsTest, SettingTheLevelWalksAcrossRestaurantsBothWays) {
    auto& progress = Progress();
    ASSERT_EQ(progress.TotalGameLevels(), 40);
    progress.Cheat_SetupLevel(23);
    EXPECT_EQ(progress.FinishedCurrentTypeLevelsCount(), 23);
    EXPECT_EQ(progress.CurrentEpisode(), "Next");
    EXPECT_EQ(progress.MaxProgressLevel().LevelIndex, 3);
    // Down past the second restaurant's start: back into the first, which is no longer finished.
    progress.Cheat_SetupLevel(18);
    EXPECT_EQ(progress.FinishedCurrentTypeLevelsCount(), 18);
    EXPECT_EQ(progress.CurrentEpisode(), Restaurant);
    EXPECT_FALSE(progress.IsEpisodeCompleted(Restaurant, true));
    EXPECT_EQ(progress.GetCompletedLevelsCount(Restaurant), 18);
    // And up again to everything.
    progress.Cheat_SetupLevel(1000);
    EXPECT_EQ(progress.FinishedCurrentTypeLevelsCount(), 40);
    EXPECT_TRUE(progress.IsAllEpisodesCompleted(true));
    EXPECT_FALSE(State().IsCheatAction());
}

}  // namespace
