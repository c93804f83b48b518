#include <gtest/gtest.h>

#include <memory>

#include "config/model/KitchenLevelsConfig.h"
#include "progress/controller/ProgressController.h"
#include "tests/config/AbTests.h"

// The A/B tests that follow the game's progress.
namespace {

using abtesttest::AbTests;
using abtesttest::AbXml;
using abtesttest::TestXml;

// Opening a new episode of the progress is what starts them in the game.
TEST_F(AbTests, OpeningAnEpisodeStartsTheNewEpisodeTests) {
    PutAbConfig(AbXml(TestXml("T", R"(start_since_new_episode="true")"), R"(<group name="A"/>)"));
    StartGame();
    EXPECT_TRUE(Ab().ActiveTests().empty());
    configs.Register<Dozered::Core::Config::KitchenLevelsConfig>();
    configs.Put("KitchenLevelsConfig", "Pancakes", R"(<root><levels name="Pancakes"><level/></levels></root>)");
    Game().Require<::Dozered::Core::Controller::ProgressController>().OpenEpisode("Pancakes");
    EXPECT_EQ(Game().Require<::Dozered::Core::Controller::ProgressController>().CurrentEpisode(), "Pancakes");
    EXPECT_EQ(GroupOf("T"), "A");
}

// Without a stand-in the level bounds read the running progress.
TEST_F(AbTests, TheLevelBoundsReadTheProgressOfTheGame) {
    Dozered::Core::Controller::AbTestServices::Current().FinishedLevelsCount = {};
    PutAbConfig(AbXml(TestXml("T", R"(min_user_level="5")"), R"(<group name="A"/>)"));
    StartGame();
    EXPECT_TRUE(Ab().ActiveTests().empty());
    auto state = std::make_shared<Dozered::Core::Controller::State::ProgressControllerState>();
    state->Episodes.Set("Pancakes", {.CompletedLevelsCount = 5});
    Game().Require<::Dozered::Core::Controller::ProgressController>().Load(state);
    Ab().CheckCurrentActiveTests(Dozered::Core::Controller::AbTestRefreshTrigger::ConfigUpdate);
    EXPECT_EQ(GroupOf("T"), "A");
}

}  // namespace
