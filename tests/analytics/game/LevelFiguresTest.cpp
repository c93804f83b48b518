/*
 * Plays a small kitchen level by firing game events and checks the figures that the level
 * analytics derive from it, first through the facts object and then in the stored event for a lost
 * level. The fixture registers the configurations those figures depend on and starts the game; the
 * test adds the level managers, starts the level and fires the events. Figures are read before the
 * finish is fired, since both readings describe the same running level.
 */
#include <memory>
#include <string>

#include "analytics/game/LevelAnalyticsFacts.h"
#include "config/model/GameplayConfig.h"
#include "config/model/KitchenConfig.h"
#include "config/model/KitchenLevelsConfig.h"
#include "config/model/RestaurantsOrderConfig.h"
#include "config/model/RewardsConfig.h"
#include "kitchen/play/KitchenEvents.h"
#include "core/events/LevelEvents.h"
#include "progress/controller/LevelStarted.h"
#include "foundation/engine/CallbackHub.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/level/manager/LevelProcessManager.h"
#include "tests/analytics/game/AnalyticsWorld.h"

namespace analyticsgame {
namespace {

using Dozered::Common::LevelFinishReason;
using Dozered::Common::LevelHandlerType;
using Dozered::Common::LevelId;
namespace Config = Dozered::Core::Config;
namespace Events = Dozered::Events;

// A running kitchen level whose finish the level analytics report with the level's own figures.
class LevelFiguresTest : public AnalyticsWorld {
protected:
    void SetUp() override {
        AnalyticsWorld::SetUp();
        // Each configuration is registered first and filled in through the returned pointer. All
        // of this has to be done before StartGame at the end, so that the game starts with the
        // complete set.
        auto order = port->Set(std::make_shared<Config::RestaurantsOrderConfig>());
        order->Restaurants = std::make_shared<Config::RestaurantsInfo>();
        auto restaurant = std::make_shared<Config::RestaurantInfo>();
        restaurant->Name = "Rest";
        order->Restaurants->Restaurants.push_back(restaurant);
        auto levels = port->Set(std::make_shared<Config::KitchenLevelsConfig>());
        levels->KitchenLevelInfo = std::make_shared<Config::LevelsInfo>();
        auto level = std::make_shared<Config::LevelInfo>();
        // The same id is used for the level manager and the start event in the test, and its
        // restaurant name matches the entry above; if they differed, the level's settings would
        // not belong to the level being played.
        level->SetupLevelId(Level());
        level->Time = QF::Utils::TimeDelta::FromSec(90);
        level->MaxTips = 2;
        level->DifficultyGrade = Dozered::Common::DifficultyGrade::Hard;
        level->Orders.resize(4);
        level->TargetInfo = std::make_shared<Config::LevelTargetInfo>();
        level->TargetInfo->Type = Dozered::Common::LevelTarget::money;
        level->TargetInfo->Count = 250;
        levels->KitchenLevelInfo->Levels.push_back(level);
        auto kitchen = port->Set(std::make_shared<Config::KitchenConfig>());
        kitchen->KitchenBalance = std::make_shared<Config::KitchenBalance>();
        auto gameplay = port->Set(std::make_shared<Config::GameplayConfig>());
        gameplay->Balance = std::make_shared<Config::BalanceInfo>();
        gameplay->Balance->CoinsFromHearts = 3;
        gameplay->Balance->CoinsOnLose = 0.5f;
        auto rewards = port->Set(std::make_shared<Config::RewardsConfig>());
        Config::DifficultyReward hard;
        hard.DifficultyGrade = Dozered::Common::DifficultyGrade::Hard;
        hard.Rewards = {std::make_shared<Config::RewardItemInfo>("Soft", Config::RewardItemType::Currency, 40)};
        // Only the Hard grade gets a reward, which leaves SuperHard as the case without an entry.
        rewards->DifficultyRewards = {hard};
        StartGame();
    }
    void TearDown() override {
        // The process exists only once a test body has created it. It is shut down before the base
        // class destroys the game state it was added to.
        if (process) process->DeInit();
        AnalyticsWorld::TearDown();
    }
    static LevelId Level() { return LevelId("Rest", 0, LevelHandlerType::Normal); }

    // Declared before the process, which is built on it, so that it is destroyed after it.
    QF::Utils::CallbackHub hub;
    std::shared_ptr<Dozered::Manager::LevelProcessManager> process;
};

TEST_F(LevelFiguresTest, AFinishedLevelReportsItsServedLostAndEarnedFigures) {
    // The level manager is added before the process manager, and the handlers are set up before
    // the level starts, so that the events fired below are counted.
    Game().ManagerResolver()->AddManager(std::make_shared<Dozered::Manager::KitchenLevelManager>(Level()), this);
    process = std::make_shared<Dozered::Manager::LevelProcessManager>(hub);
    Game().ManagerResolver()->AddManager(process, this);
    process->SetupHandlers();
    process->StartLevel();
    Events::LevelStarted started;
    started.CurLevelId = Level();
    EventManager::Fire(started);

    EventManager::Fire(Events::VisitorItemCompleted{true, 2});
    EventManager::Fire(Events::VisitorItemCompleted{true, 1});
    EventManager::Fire(Events::VisitorTimerFinished{});
    for (int i = 0; i < 2; ++i) EventManager::Fire(Events::VisitorLikeReceived{});
    EventManager::Fire(Events::ComboStepChanged{.Step = 1, .Money = 20});

    const auto facts = Dozered::Core::Controller::Analytics::MakeGameLevelAnalyticsFacts();
    const auto figures = facts->Figures();
    // ASSERT stops the test here, because the lines below dereference the optional.
    ASSERT_TRUE(figures.has_value());
    // Counts completed visitors, not the numbers 2 and 1 carried by their events, which would add
    // up to 3.
    EXPECT_EQ(figures->ServedVisitors, 2);
    EXPECT_EQ(figures->LeftVisitors, 1);
    // Fits two likes at the configured 3 coins each.
    EXPECT_EQ(figures->TotalTips, 6);
    EXPECT_EQ(figures->ComboMoney, 20);
    EXPECT_FLOAT_EQ(figures->Target, 250);
    // Tips and combo money together, 6 + 20; the visitor events add nothing to it. It is far below
    // the target of 250, in keeping with the loss reported later.
    EXPECT_FLOAT_EQ(figures->TargetProgress, 26);
    EXPECT_FLOAT_EQ(figures->LossEarningsMultiplier, 0.5f);
    EXPECT_TRUE(figures->TipsEnabledByLevel);
    EXPECT_EQ(facts->TargetCount(), 250);
    EXPECT_EQ(facts->DifficultyBonus(Dozered::Common::DifficultyGrade::Hard), 40);
    // A grade without a configured reward gives zero, not an error.
    EXPECT_EQ(facts->DifficultyBonus(Dozered::Common::DifficultyGrade::SuperHard), 0);

    // The progress announces the finish while the level's figures still stand.
    Events::LevelFinished finished;
    finished.FinishReason = LevelFinishReason::LevelLost;
    EventManager::Fire(finished);
    const auto lost = Stored("level_losed");
    // Exactly one event must be stored, and the check has to stop the test because the next line
    // indexes the first element.
    ASSERT_EQ(lost.size(), 1u);
    const auto& p = lost[0].EventProperties;
    // Stored properties are text, so the figures are compared as strings.
    EXPECT_EQ(p.at("customers_served"), "2");
    EXPECT_EQ(p.at("customers_lost"), "1");
    EXPECT_EQ(p.at("earned_money_on_tips"), "6");
    EXPECT_EQ(p.at("earned_money_on_combo"), "20");
    EXPECT_EQ(p.at("earned_money_total"), "13");  // 26 coins, half kept on a loss
    // The Hard bonus is reported even though the level was lost, and it is kept apart from the
    // total: 13 does not include the 40.
    EXPECT_EQ(p.at("earned_money_bonus"), "40");
}

}  // namespace
}  // namespace analyticsgame
