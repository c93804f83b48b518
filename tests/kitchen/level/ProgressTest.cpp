/*
 * Checks the player's progress through restaurants and prestige rounds, and the controllers that
 * depend on it: kitchen lookups, upgrades, achievements and difficulty. Configs are built in
 * memory and kept in ObjectLoader, which the config facade owns. SetRestaurants and direct writes
 * to Objects only change what the loader would return; Start or Refresh makes the game state read
 * it. Tests then finish levels or start rounds and compare the resulting position, counts and
 * UpdateProgress events. Two tests work on the saved record alone, covering its JSON form and its
 * repair after loading.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "analytics/controller/AchievementsController.h"
#include "analytics/platform/CustomCrashlyticsLogger.h"
#include "core/context/HearthmereContext.h"
#include "config/access/IConfigsLoaderPort.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/model/DifficultyConfig.h"
#include "config/model/KitchenConfig.h"
#include "config/model/KitchenLevelsConfig.h"
#include "config/model/RestaurantsOrderConfig.h"
#include "core/events/LevelEvents.h"
#include "core/state/GameState.h"
#include "foundation/events/EventManager.h"
#include "progress/balance/BalanceConfigProvider.h"
#include "progress/controller/DifficultyController.h"
#include "progress/controller/KitchenController.h"
#include "progress/controller/ProgressController.h"
#include "upgrades/controller/UpgradesController.h"
#include "tests/foundation/LogCapture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace {

using namespace Dozered::Core;
using Dozered::Common::LevelFinishReason;
using Dozered::Common::LevelHandlerType;
using Dozered::Common::LevelId;
using Controller::ProgressController;
using Controller::State::EpisodeState;
using Controller::State::ProgressControllerState;

// Configuration objects made in the test, by "<type>" or "<type>_<variant>".
class ObjectLoader final : public Configs::IConfigsLoaderPort {
public:
    std::map<std::string, std::shared_ptr<QF::Configs::IConfig>> Objects;

    std::shared_ptr<QF::Configs::IConfig> GetLatest(const QF::Core::ConfigSerializer::TypeRef& type,
                                                    const std::string& variant) override {
        // The variant is joined with an underscore, so KitchenLevelsConfig with variant Rest is
        // looked up as KitchenLevelsConfig_Rest. An unknown key gives null, which is how a failed
        // load is produced.
        auto found = Objects.find(variant.empty() ? type.ShortName() : type.ShortName() + "_" + variant);
        return found == Objects.end() ? nullptr : found->second;
    }
    void Unload(const QF::Core::ConfigSerializer::TypeRef&, const std::string&) override {}
    bool CanStartDownloadNewConfigs() const override { return false; }
    // Returns a promise that is already resolved, so code waiting for a download goes on at once.
    engine::Promise<void> DownloadNewestConfigs() override {
        engine::Promise<void> done;
        done.Resolve();
        return done;
    }
    bool IsLatestDownloadSuccess() const override { return true; }
    void ResetLastLoadTime() override {}
    void ClearEmbeddedConfigs() override {}
    void ClearSavedConfigs() override {}
    void SetConfigPreprocessor(Preprocessor) override {}
};

// The records keep their default values; these tests depend on the number of levels, not on their
// content.
std::shared_ptr<Config::KitchenLevelsConfig> Levels(int count) {
    auto config = std::make_shared<Config::KitchenLevelsConfig>();
    config->KitchenLevelInfo = std::make_shared<Config::LevelsInfo>();
    for (int i = 0; i < count; ++i) config->KitchenLevelInfo->Levels.push_back(std::make_shared<Config::LevelInfo>());
    return config;
}

class ProgressTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto owned = std::make_unique<ObjectLoader>();
        // The raw pointer is taken before ownership moves to the facade, so that tests can still
        // change the objects afterwards.
        loader = owned.get();
        facade = std::make_unique<Configs::VevovivOrididOdariv>(std::move(owned));
        Configs::VevovivOrididOdariv::SetCurrent(facade.get());
        QF::Events::EventManager::Subscribe<Dozered::Events::UpdateProgress>(this, onUpdate);
    }
    void TearDown() override {
        QF::Events::EventManager::Unsubscribe<Dozered::Events::UpdateProgress>(onUpdate);
        // The game state goes before the facade, so its controllers never outlive the config
        // source they were loaded from.
        State::GameState::DestroyInstanceForTests();
        Configs::VevovivOrididOdariv::SetCurrent(nullptr);
        facade.reset();
        EngineFixture::TearDown();
    }
    // Replaces the restaurant order as a whole and gives each listed restaurant the same number of
    // levels in its normal and prestige variants. Level lists of restaurants no longer named stay
    // in the loader.
    void SetRestaurants(std::vector<std::pair<std::string, int>> restaurants) {
        auto order = std::make_shared<Config::RestaurantsOrderConfig>();
        order->Restaurants = std::make_shared<Config::RestaurantsInfo>();
        for (const auto& [name, levels] : restaurants) {
            auto info = std::make_shared<Config::RestaurantInfo>();
            info->Name = name;
            order->Restaurants->Restaurants.push_back(info);
            loader->Objects["KitchenLevelsConfig_" + name] = Levels(levels);
            loader->Objects["KitchenLevelsConfig_" + name + "_Prestige"] = Levels(levels);
        }
        loader->Objects["RestaurantsOrderConfig"] = order;
    }
    // A game state over the temporary folder, loaded as at start-up.
    ProgressController& Start() {
        State::GameState::TryCreateWithDocumentPath(dir.Path().string());
        // Drops the updates fired during loading, so a test sees only those it causes.
        updates.clear();
        return Game().Require<::Dozered::Core::Controller::ProgressController>();
    }
    State::GameState& Game() { return *State::GameState::Instance(); }
    void Refresh() { Game().TryRefreshConfigs(); }

    testkit::TempDir dir;
    // Not owned; valid until the facade is reset in TearDown.
    ObjectLoader* loader = nullptr;
    std::unique_ptr<Configs::VevovivOrididOdariv> facade;
    std::vector<LevelId> updates;
    QF::Events::Action<Dozered::Events::UpdateProgress> onUpdate{
        [this](const Dozered::Events::UpdateProgress& e) { updates.push_back(e.NextLevel); }};
};

TEST_F(ProgressTest, ANewPlayerStartsOnTheFirstLevelOfTheFirstRestaurant) {
    SetRestaurants({{"Rest", 20}, {"Cafe", 3}});
    ProgressController& progress = Start();
    EXPECT_EQ(progress.CurrentEpisode(), "Rest");
    EXPECT_EQ(progress.MaxProgressLevel(), LevelId("Rest", 0, LevelHandlerType::Normal));
    // The shown number is the index plus one. Across restaurants the indexes run on: Cafe's index
    // 2 follows Rest's 20 levels and becomes 22, out of 20 + 3 = 23 levels.
    EXPECT_EQ(progress.GetCurrentEpisodeProgress(), "1/20");
    EXPECT_EQ(progress.TotalGameLevels(), 23);
    EXPECT_EQ(progress.GetLevelIndex(LevelId("Cafe", 2, LevelHandlerType::Normal)), 22);
    EXPECT_FALSE(progress.IsAllAvailableEpisodesCompleted());
}

TEST_F(ProgressTest, TwoLossesThenAWin) {
    SetRestaurants({{"Rest", 20}});
    ProgressController& progress = Start();
    progress.CountLevelAttempt(false);
    EXPECT_EQ(progress.LevelTryAttempts(), 1);
    progress.CountLevelAttempt(false);
    EXPECT_EQ(progress.LevelTryAttempts(), 2);
    // A win resets the running count to 0 and keeps the old value, 2, as the last one.
    progress.CountLevelAttempt(true);
    EXPECT_EQ(progress.LevelTryAttempts(), 0);
    EXPECT_EQ(progress.LastLevelTryAttempts(), 2);
}

TEST_F(ProgressTest, WinsAdvanceAndTheLastLevelOpensTheNextRestaurant) {
    SetRestaurants({{"Rest", 20}, {"Cafe", 3}});
    ProgressController& progress = Start();
    const LevelId first("Rest", 0, LevelHandlerType::Normal);
    progress.RegisterLevelAttempt(first);
    progress.RegisterLevelAttempt(first);
    EXPECT_EQ(progress.GetLevelTryCount(first), 2);
    for (int i = 0; i < 4; ++i) progress.FinishLevel(LevelId("Rest", i, LevelHandlerType::Normal), LevelFinishReason::LevelWon);
    // Winning the level discards its registered attempts.
    EXPECT_EQ(progress.GetLevelTryCount(first), 0);
    EXPECT_EQ(progress.GetCurrentEpisodeProgress(), "5/20");
    EXPECT_EQ(progress.FinishedLevelsCount(), 4);
    // A loss moves nothing.
    progress.FinishLevel(LevelId("Rest", 4, LevelHandlerType::Normal), LevelFinishReason::LevelLost);
    EXPECT_EQ(progress.FinishedLevelsCount(), 4);
    EXPECT_EQ(progress.LastLevelFinishReason, LevelFinishReason::LevelLost);
    // Wins for 4 to 18 bring the player to index 19, the last of 20 levels, with the restaurant
    // still unfinished.
    for (int i = 4; i < 19; ++i) progress.FinishLevel(LevelId("Rest", i, LevelHandlerType::Normal), LevelFinishReason::LevelWon);
    EXPECT_TRUE(progress.IsOnLastLevelOfEpisode());

    updates.clear();
    progress.FinishLevel(LevelId("Rest", 19, LevelHandlerType::Normal), LevelFinishReason::LevelWon);
    EXPECT_EQ(progress.FinishedEpisodes(), std::vector<std::string>{"Rest"});
    EXPECT_EQ(progress.CurrentEpisode(), "Cafe");
    // One win fires two updates, and the order matters to listeners: first the opening of the next
    // restaurant at level 0, then the level that was just finished.
    EXPECT_EQ(updates, (std::vector<LevelId>{LevelId("Cafe", 0, LevelHandlerType::Normal),
                                             LevelId("Rest", 19, LevelHandlerType::Normal)}));
    EXPECT_EQ(Game().Require<::Dozered::Core::Controller::Achievements::AchievementsController>().CurrentProgress(
                  "complete_rest_3"),
              1);
    // The count runs over restaurants, so it is 20 here and does not restart with Cafe.
    EXPECT_EQ(progress.FinishedLevelsCount(), 20);

    // The last restaurant done: the end of the content, still on its last level.
    for (int i = 0; i < 3; ++i) progress.FinishLevel(LevelId("Cafe", i, LevelHandlerType::Normal), LevelFinishReason::LevelWon);
    EXPECT_TRUE(progress.IsAllAvailableEpisodesCompleted());
    EXPECT_EQ(progress.MaxProgressLevel(), LevelId("Cafe", 2, LevelHandlerType::Normal));
    EXPECT_EQ(progress.FinishedEpisodesCount(), 2);
}

// The program presents itself as an Android build, so its logger has crash reporting.
TEST_F(ProgressTest, CrashReportsNameTheFurthestLevelFromTheLoadOnAndAfterEveryWin) {
    const auto logger = std::dynamic_pointer_cast<Dozered::Context::CustomCrashlyticsLogger>(
        Dozered::Context::HearthmereContext::CrashReportKeys());
    // The cast gives null for another kind of logger, and the test stops before using it.
    ASSERT_NE(logger, nullptr);
    const auto levelKey = [&] { return logger->UpdateInfo().IndependentKeyValues().at("level_id"); };
    SetRestaurants({{"Rest", 20}});
    ProgressController& progress = Start();
    // The key is set by the load, before a level has been finished. A win moves it to the next
    // level; the loss on level 1 leaves it there.
    EXPECT_EQ(levelKey(), progress.MaxProgressLevel().ToString());
    progress.FinishLevel(LevelId("Rest", 0, LevelHandlerType::Normal), LevelFinishReason::LevelWon);
    EXPECT_EQ(levelKey(), LevelId("Rest", 1, LevelHandlerType::Normal).ToString());
    progress.FinishLevel(LevelId("Rest", 1, LevelHandlerType::Normal), LevelFinishReason::LevelLost);
    EXPECT_EQ(levelKey(), LevelId("Rest", 1, LevelHandlerType::Normal).ToString());
}

TEST_F(ProgressTest, ARestaurantWithoutLevelsIsNotOpened) {
    SetRestaurants({{"Rest", 0}});
    // Started before the game state, because the message is logged while the state loads.
    testlog::LogCapture log;
    ProgressController& progress = Start();
    EXPECT_TRUE(log.Contains("ProgressController.OpenEpisode: Cannot find balance info for episode 'Rest' or it's empty"));
    // With nothing opened there is no current level, and the progress text is a bare 1 without a
    // total.
    EXPECT_EQ(progress.MaxProgressLevel(), LevelId::Empty);
    EXPECT_EQ(progress.GetCurrentEpisodeProgress(), "1");
}

TEST_F(ProgressTest, RecordsRoundTripThroughJson) {
    ProgressControllerState state;
    state.CurrentEpisode = "Rest";
    state.Episodes.Set("Rest", {.LevelIndex = 3, .OpenOrder = 0, .TotalLevelCount = 20, .CompletedLevelsCount = 3});
    state.Prestige.Restaurants = {"Rest"};
    state.LevelTryAttempts = 2;
    state.UnfinishedLevels = {{LevelId("Rest", 3, LevelHandlerType::Normal).ToString(), 2}};
    state.CanSkipNextLock = true;
    state.LinearContentLockEndTime = "2026-01-02T03:04:05Z";
    nlohmann::ordered_json json = state;
    // An unset lose reason is written as Unknown, while the unset episode names are left out of
    // the JSON altogether.
    EXPECT_EQ(json["LastLoseReason"], "Unknown");
    EXPECT_EQ(json["UnfinishedLevels"], nlohmann::ordered_json::parse(R"({"Rest,3":2})"));
    EXPECT_FALSE(json.contains("UnlockingEpisodeName"));
    EXPECT_FALSE(json["PrestigeState"].contains("CurrentEpisode"));
    EXPECT_EQ(json["Episodes"]["Rest"]["TotalLevelCount"], 20);

    // Fills in values the first record did not have, so that reading and writing them is covered
    // as well. The second write has to give back the same values.
    json["LastLoseReason"] = "nonLimit";
    json["UnlockingEpisodeName"] = "Cafe";
    ProgressControllerState read = json.get<ProgressControllerState>();
    EXPECT_EQ(read.LastLoseReason, Dozered::Common::LevelLimitType::nonLimit);
    EXPECT_EQ(read.UnlockingEpisodeName, "Cafe");
    EXPECT_TRUE(read.CanSkipNextLock);
    EXPECT_EQ(read.LinearContentLockEndTime, "2026-01-02T03:04:05Z");
    EXPECT_EQ(read.Episodes.Find("Rest")->LevelIndex, 3);
    EXPECT_EQ(read.Prestige.Restaurants, std::vector<std::string>{"Rest"});
    nlohmann::ordered_json again = read;
    EXPECT_EQ(again["UnlockingEpisodeName"], "Cafe");
    EXPECT_EQ(again["LastLoseReason"], "nonLimit");
    EXPECT_EQ(again["UnfinishedLevels"], json["UnfinishedLevels"]);
}

TEST_F(ProgressTest, PostLoadRepairsMissingCompletedCounts) {
    ProgressControllerState state;
    // The three records cover the ways a count is restored. An unfinished episode takes its index,
    // 4; a finished one with 10 levels takes 10; the finished prestige one at index 2 takes 2 + 1
    // = 3.
    state.Episodes.Set("A", {.LevelIndex = 4, .IsCompleted = false, .CompletedLevelsCount = -1});
    state.Episodes.Set("B", {.LevelIndex = 9, .IsCompleted = true, .TotalLevelCount = 10, .CompletedLevelsCount = 0});
    state.Prestige.Episodes.Set("A", {.LevelIndex = 2, .IsCompleted = true, .CompletedLevelsCount = -1});
    state.PostLoad();
    EXPECT_EQ(state.Episodes.Find("A")->CompletedLevelsCount, 4);
    EXPECT_EQ(state.Episodes.Find("B")->CompletedLevelsCount, 10);
    EXPECT_EQ(state.Prestige.Episodes.Find("A")->CompletedLevelsCount, 3);
    // Only the normal track fills this list: the finished prestige episode is not in it.
    EXPECT_EQ(state.FinishedEpisodes, std::vector<std::string>{"B"});
}

TEST(ProgressMigration, ShortenedLevelLists) {
    struct Case {
        int index, oldCount, newCount, expected;
    } cases[] = {
        {23, 30, 20, 13}, {7, 20, 10, 2}, {3, 20, 18, 3},
        // Keeping the place in the block of five would pass the new end.
        {24, 30, 3, 2}, {0, 5, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgressController::MigratedLevelIndex(c.index, c.oldCount, c.newCount), c.expected) << c.index;
}

TEST_F(ProgressTest, ARefreshFitsTheProgressToAShorterLevelList) {
    SetRestaurants({{"Rest", 30}});
    ProgressController& progress = Start();
    for (int i = 0; i < 23; ++i) progress.FinishLevel(LevelId("Rest", i, LevelHandlerType::Normal), LevelFinishReason::LevelWon);
    // The same numbers as in the migration table: index 23 of 30 becomes 13 of 20. Nothing changes
    // until the refresh, which reports the new position exactly once.
    loader->Objects["KitchenLevelsConfig_Rest"] = Levels(20);
    updates.clear();
    Refresh();
    EXPECT_EQ(progress.MaxProgressLevel().LevelIndex, 13);
    EXPECT_EQ(updates, std::vector<LevelId>{LevelId("Rest", 13, LevelHandlerType::Normal)});
}

TEST_F(ProgressTest, ANewFirstRestaurantRestartsAPlayerWithoutFinishedLevels) {
    SetRestaurants({{"Rest", 5}});
    ProgressController& progress = Start();
    // Rest is still configured, but the player has won nothing there, so the refresh moves the
    // player to the new first restaurant.
    SetRestaurants({{"Cafe", 5}, {"Rest", 5}});
    Refresh();
    EXPECT_EQ(progress.CurrentEpisode(), "Cafe");
}

TEST_F(ProgressTest, PrestigeRounds) {
    SetRestaurants({{"Rest", 2}, {"Cafe", 1}});
    ProgressController& progress = Start();
    progress.FinishLevel(LevelId("Rest", 0, LevelHandlerType::Normal), LevelFinishReason::LevelWon);
    progress.FinishLevel(LevelId("Rest", 1, LevelHandlerType::Normal), LevelFinishReason::LevelWon);
    progress.FinishLevel(LevelId("Cafe", 0, LevelHandlerType::Normal), LevelFinishReason::LevelWon);
    ASSERT_TRUE(progress.IsAllAvailableEpisodesCompleted());
    // Finishing all the content is not enough for a bonus; it needs a started round.
    EXPECT_EQ(progress.GetPrestigeBonusPercent(), 0);
    EXPECT_EQ(progress.TotalPrestigeLevels(), 0);

    progress.StartNewPrestigeRound();
    EXPECT_EQ(progress.PrestigeRound(), 1);
    EXPECT_TRUE(Game().Require<::Dozered::Core::Controller::Achievements::AchievementsController>().IsAchieved(
        "unlock_prestige"));
    // The first round keeps the linear track's upgrades; a later round starts with none.
    Game().Require<::Dozered::Core::Controller::UpgradesController>().SetUpgradeLevel("Grill", "Rest", 2);
    const LevelId rest("Rest", 0, LevelHandlerType::Normal);
    // Upgrade lookups by level id still find the linear upgrade of 2 in round 1. The same lookup
    // gives 0 once round 2 has begun.
    EXPECT_EQ(Game().Require<::Dozered::Core::Controller::UpgradesController>().GetUpgradeLevel("Grill", rest), 2);
    EXPECT_EQ(progress.MaxProgressLevel(), LevelId("Rest", 0, LevelHandlerType::Normal));
    // The restaurants are open again for the round, so the content no longer counts as finished.
    EXPECT_FALSE(progress.IsAllAvailableEpisodesCompleted());
    EXPECT_EQ(progress.FinishedLevelsCount(), 3);  // the linear count stays
    progress.FinishLevel(LevelId("Rest", 0, LevelHandlerType::Normal), LevelFinishReason::LevelWon);
    EXPECT_EQ(progress.FinishedPrestigeLevelsCount(), 1);
    // During a round the count for the current type is the prestige count, not the linear 3.
    EXPECT_EQ(progress.FinishedCurrentTypeLevelsCount(), 1);

    // The second round starts although the first is not finished; the round's count goes back to
    // 0.
    progress.StartNewPrestigeRound();
    EXPECT_EQ(progress.PrestigeRound(), 2);
    EXPECT_EQ(Game().Require<::Dozered::Core::Controller::UpgradesController>().GetUpgradeLevel("Grill", rest), 0);
    EXPECT_EQ(progress.FinishedPrestigeLevelsCount(), 0);
    EXPECT_EQ(progress.Prestige().Restaurants(), (std::vector<std::string>{"Rest", "Cafe"}));

    // The bonus is 10 percent a round with a ceiling of 100, so round 12 gives 100 and not 120.
    progress.Cheat_SetPrestigeRound(12);
    EXPECT_EQ(progress.PrestigeTrophiesReward(), 10);
    EXPECT_EQ(progress.GetPrestigeBonusPercent(), 100);
    // At 10 percent, 5 items give 0.5, 15 give 1.5 and 25 give 2.5. Exact halves go to the even
    // neighbour, so 15 and 25 both give 2.
    progress.Cheat_SetPrestigeRound(1);
    EXPECT_EQ(progress.GetPrestigeBonusItemsAmount(5), 0);   // 0.5 to the even 0
    EXPECT_EQ(progress.GetPrestigeBonusItemsAmount(15), 2);  // 1.5 to the even 2
    EXPECT_EQ(progress.GetPrestigeBonusItemsAmount(25), 2);  // 2.5 to the even 2

    // The prestige variant of a restaurant's levels is loaded after a refresh.
    loader->Objects["KitchenLevelsConfig_Rest_Prestige"] = Levels(7);
    Refresh();
    // While a round is running the prestige list decides the number of levels: 7, although the
    // normal list still has 2.
    EXPECT_EQ(Game().Require<::Dozered::Core::Controller::KitchenController>().GetLevelsAmount("Rest"), 7);
}

TEST_F(ProgressTest, KitchenLookupsByLevelId) {
    SetRestaurants({{"Rest", 2}});
    auto kitchen = std::make_shared<Config::KitchenConfig>();
    kitchen->KitchenBalance = std::make_shared<Config::KitchenBalance>();
    kitchen->KitchenBalance->UpgradesInfo = std::make_shared<Config::UpgradesInfo>();
    Config::UpgradeInfo& upgrade = kitchen->KitchenBalance->UpgradesInfo->Upgrades.emplace_back();
    upgrade.Name = "u";
    // These are the level indexes from which each upgrade level is recommended, in rising order.
    for (int32_t recommendation : {0, 3, 8}) upgrade.Levels.emplace_back().RecommendationLevel = recommendation;
    loader->Objects["KitchenConfig_Rest"] = kitchen;
    Start();
    auto& controller = Game().Require<::Dozered::Core::Controller::KitchenController>();
    // The highest upgrade level whose recommendation is not above the level index is taken. Index
    // 5 reaches 3 but not 8 and gives 1; index 8 reaches 8 itself and gives 2. The restaurant has
    // only 2 levels, and the lookup does not mind.
    EXPECT_EQ(controller.GetUpgradeLevel("u", LevelId("Rest", 5, LevelHandlerType::Normal)), 1);
    EXPECT_EQ(controller.GetUpgradeLevel("u", LevelId("Rest", 8, LevelHandlerType::Normal)), 2);
    testlog::LogCapture log;
    // An unknown upgrade gives -1, which cannot be mistaken for upgrade level 0.
    EXPECT_EQ(controller.GetUpgradeLevel("x", LevelId("Rest", 8, LevelHandlerType::Normal)), -1);
    EXPECT_TRUE(log.Contains("Can't find upgrade x on level Rest,8"));
    EXPECT_NE(controller.GetLevelInfoById(LevelId("Rest", 0, LevelHandlerType::Normal)), nullptr);
    // Index 2 is one past the end of two levels, so the result is null.
    EXPECT_EQ(controller.GetLevelInfoById(LevelId("Rest", 2, LevelHandlerType::Normal)), nullptr);
    EXPECT_EQ(controller.GetUpgradesInfo(LevelId("", 0, LevelHandlerType::Normal)), nullptr);
    EXPECT_TRUE(log.Contains("KitchenController.GetUpgradesInfos: can't get food infos: input is invalid"));
    // A restaurant without configs gives 0 levels and log messages instead of a failure.
    EXPECT_EQ(controller.GetLevelsAmount("Nowhere"), 0);
    EXPECT_TRUE(log.Contains("Loading embedded KitchenConfig for 'Nowhere' failed!"));
    EXPECT_TRUE(log.Contains("can't get episode info by name Nowhere : episode not found"));
}

TEST(PrestigeLevels, TotalOverAllRounds) {
    // Rounds before the current one count in full: two finished rounds of 120 plus 7 in the third
    // are 247. In round 0 no round has begun, so the 7 is ignored.
    EXPECT_EQ(ProgressController::GetTotalPrestigeLevels(120, 3, 7), 247);
    EXPECT_EQ(ProgressController::GetTotalPrestigeLevels(120, 1, 7), 7);
    EXPECT_EQ(ProgressController::GetTotalPrestigeLevels(120, 0, 7), 0);
}

TEST_F(ProgressTest, ARestaurantAddedDuringARoundTakesOverTheUnplayedCurrentOne) {
    SetRestaurants({{"Rest", 1}});
    ProgressController& progress = Start();
    progress.FinishLevel(LevelId("Rest", 0, LevelHandlerType::Normal), LevelFinishReason::LevelWon);
    progress.StartNewPrestigeRound();
    // Loads the configs once with the round running, so that the next refresh sees New as the only
    // change.
    Refresh();
    SetRestaurants({{"Rest", 1}, {"New", 2}});
    Refresh();
    // Nothing has been played in the round yet, so the new restaurant is put in front and becomes
    // the current one.
    EXPECT_EQ(progress.Prestige().Restaurants(), (std::vector<std::string>{"New", "Rest"}));
    EXPECT_EQ(progress.CurrentEpisode(), "New");
    EXPECT_TRUE(progress.IsEpisodeCompleted("New", true));
    // On the linear track New is treated as already finished: 1 level won in Rest plus the 2 of
    // New make 3.
    EXPECT_EQ(progress.FinishedLevelsCount(), 3);
}

// Past the first level the round stays where it is: the new restaurant comes next.
TEST_F(ProgressTest, ARestaurantAddedDuringARoundPastTheFirstLevelComesRightAfterTheCurrentOne) {
    SetRestaurants({{"Rest", 3}, {"Cafe", 1}});
    ProgressController& progress = Start();
    for (int32_t level = 0; level < 3; ++level)
        progress.FinishLevel(LevelId("Rest", level, LevelHandlerType::Normal), LevelFinishReason::LevelWon);
    progress.FinishLevel(LevelId("Cafe", 0, LevelHandlerType::Normal), LevelFinishReason::LevelWon);
    progress.StartNewPrestigeRound();
    Refresh();
    // Two wins put the round at index 2 of Rest, so the current restaurant counts as begun.
    progress.FinishLevel(LevelId("Rest", 0, LevelHandlerType::Normal), LevelFinishReason::LevelWon);
    progress.FinishLevel(LevelId("Rest", 1, LevelHandlerType::Normal), LevelFinishReason::LevelWon);
    ASSERT_EQ(progress.MaxProgressLevel(), LevelId("Rest", 2, LevelHandlerType::Normal));

    SetRestaurants({{"Rest", 3}, {"New", 2}, {"Cafe", 1}});
    Refresh();
    EXPECT_EQ(progress.Prestige().Restaurants(), (std::vector<std::string>{"Rest", "New", "Cafe"}));
    EXPECT_EQ(progress.CurrentEpisode(), "Rest");
    EXPECT_EQ(progress.MaxProgressLevel(), LevelId("Rest", 2, LevelHandlerType::Normal));
    // The new restaurant adds nothing to the round's count of 2, but the linear count grows from 3
    // + 1 = 4 by its 2 levels to 6.
    EXPECT_EQ(progress.FinishedPrestigeLevelsCount(), 2);
    EXPECT_TRUE(progress.IsEpisodeCompleted("New", true));
    EXPECT_EQ(progress.FinishedLevelsCount(), 6);
}

TEST_F(ProgressTest, DifficultyFollowsThePrestigeRoundAndRemembersThePayer) {
    auto config = std::make_shared<Config::DifficultyConfig>();
    Config::DifficultyRestaurantInfo rest;
    rest.RestaurantName = "Rest";
    rest.Modifiers.resize(2);
    rest.Modifiers[0].Difficulty = 1;
    rest.Modifiers[1].Difficulty = 2;
    config->RestaurantInfos = {rest};
    Config::PrestigeRoundDifficultyInfo round;
    round.Round = 1;
    round.RestaurantInfos = {rest};
    // The round holds its own copy of the restaurant's modifiers, so the 5 set here leaves the
    // normal list at 1 and 2.
    round.RestaurantInfos[0].Modifiers[0].Difficulty = 5;
    config->PrestigeRoundDifficultyInfos = {round};
    loader->Objects["DifficultyConfig"] = config;
    SetRestaurants({{"Rest", 1}});
    Start();
    auto& difficulty = Game().Require<::Dozered::Core::Controller::DifficultyController>();
    EXPECT_FALSE(difficulty.UsePayingBalance());
    const auto* before = difficulty.GetInfo("Rest", 2, 1);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->Difficulty, 2);
    difficulty.RegisterEpisodeStart(true);
    EXPECT_TRUE(difficulty.UsePayingBalance());
    // Becoming a payer changes the flag, while the same lookup still returns the same entry.
    EXPECT_EQ(difficulty.GetInfo("Rest", 2, 1), before);

    auto& progress = Game().Require<::Dozered::Core::Controller::ProgressController>();
    progress.FinishLevel(LevelId("Rest", 0, LevelHandlerType::Normal), LevelFinishReason::LevelWon);
    progress.StartNewPrestigeRound();
    // In round 1 the lookup reads the round's own list and finds the 5 set above. With 0 as the
    // last argument it finds nothing and returns null, so callers have to check.
    EXPECT_EQ(difficulty.GetInfo("Rest", 7, 1)->Difficulty, 5);
    EXPECT_EQ(difficulty.GetInfo("Rest", 7, 0), nullptr);
}

}  // namespace
