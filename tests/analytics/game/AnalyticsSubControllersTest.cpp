/*
 * Checks the analytics sub-controllers by what a running game makes them log. A test starts the
 * game, fires the events or controller signals that gameplay would fire, and then reads the stored
 * analytics events, the user properties and the attribution calls through the helpers of
 * AnalyticsWorld. Several fixtures put configuration, clocks or network sources in place before
 * StartGame, because the controllers are to find them when they are made. Some helpers write
 * straight into a controller's state to set up a situation without the events that normally come
 * with it, so the test decides when the analytics hears of it.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analytics/game/LevelAnalyticsFacts.h"
#include "account/controller/NetworkController.h"
#include "analytics/controller/AnalyticsController.h"
#include "config/model/DefsConfig.h"
#include "config/model/GameplayConfig.h"
#include "config/controller/GeoInformationController.h"
#include "core/common/InternetWatcher.h"
#include "core/context/Configs.h"
#include "core/controller/SessionController.h"
#include "core/controller/TimeController.h"
#include "core/events/AppEvents.h"
#include "core/events/BoosterEvents.h"
#include "core/events/MetaEvents.h"
#include "core/events/SettingsEvents.h"
#include "economy/controller/BoostersController.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "events/archeology/core/ArcheologySystem.h"
#include "economy/rewards/RewardCollected.h"
#include "events/controller/CakeSeriesController.h"
#include "events/controller/PrestigeLeaderboardController.h"
#include "events/controller/WinStreakEventController.h"
#include "core/manager/ManagerResolver.h"
#include "meta/manager/MetaManagers.h"
#include "tests/analytics/game/AnalyticsWorld.h"
#include "tests/events/CakeSeriesTestHooks.h"
#include "upgrades/manager/UpgradeManager.h"

namespace analyticsgame {
namespace {

using Dozered::Common::Enum::BoosterType;
using Dozered::Core::Archeology::ArcheologyEventFinishReason;
namespace Events = Dozered::Events;

// ---- the owner

class AnalyticsControllerTest : public AnalyticsWorld {};

// A write that changes a saved key has to lead to a save request, and writing the same value again
// must not. The calls with the empty key come before the first snapshot, so they have no part in
// the comparison; reading that key gives no value.
TEST_F(AnalyticsControllerTest, SavedKeysRequestASaveOnlyWhenTheyChange) {
    StartGame();
    auto& analytics = Game().Require<::Dozered::Core::Controller::AnalyticsController>();
    EXPECT_EQ(analytics.GetStateKey(""), std::nullopt);
    analytics.SetStateKey("", "x");
    // A request either saves at once or waits for the interval.
    const auto saves = [] { return std::make_pair(Game().SaveRequestCount(), Game().LastSaveTime()); };
    const auto before = saves();
    analytics.SetStateKey("LastActiveScene", "Start");
    const auto requested = saves();
    EXPECT_NE(requested, before);
    analytics.SetStateKey("LastActiveScene", "Start");
    EXPECT_EQ(saves(), requested);
    EXPECT_EQ(analytics.GetStateKey("LastActiveScene"), "Start");
}

TEST_F(AnalyticsControllerTest, TheFirstTierIsAnythingButAnotherNumber) {
    StartGame();
    auto& analytics = Game().Require<::Dozered::Core::Controller::AnalyticsController>();
    EXPECT_TRUE(analytics.IsFirstTier());
    struct Case {
        const char* tier;
        bool first;
    };
    // Only a tier that reads as a number other than 1 takes a player out of the first tier. A
    // missing key, an empty text and a word all count as first, so a player whose tier is unknown
    // is treated as first tier.
    for (const Case& c : std::vector<Case>{{"1", true}, {"tier", true}, {"", true}, {"2", false}}) {
        analytics.SetStateKey("country_tier", c.tier);
        EXPECT_EQ(analytics.IsFirstTier(), c.first) << c.tier;
    }
}

// In the QA build the country does not matter, so "DE" is available. In the production build the
// code is compared exactly, with its case: "US" passes, while "us" and "DE" do not.
TEST_F(AnalyticsControllerTest, CountryFeaturesAreOnlyForTheUsInAProductionBuild) {
    StartGame();
    auto& analytics = Game().Require<::Dozered::Core::Controller::AnalyticsController>();
    Dozered::Context::Configs::ResetForTests(
        engine::RuntimeIdentity{engine::RuntimePlatform::Android, engine::StoreFlavour::GooglePlay, engine::BuildType::QA});
    Game().Require<::Dozered::Core::Controller::GeoInformationController>().SetUserCountryCode("DE");
    EXPECT_TRUE(analytics.IsAvailableInCurrentCountry());
    Dozered::Context::Configs::ResetForTests(
        engine::RuntimeIdentity{engine::RuntimePlatform::Android, engine::StoreFlavour::GooglePlay, engine::BuildType::Production});
    for (const auto& [code, available] : std::vector<std::pair<std::string, bool>>{{"US", true}, {"us", false}, {"DE", false}}) {
        Game().Require<::Dozered::Core::Controller::GeoInformationController>().SetUserCountryCode(code);
        EXPECT_EQ(analytics.IsAvailableInCurrentCountry(), available) << code;
    }
    // The configuration set above is shared by the process, so the production identity is dropped
    // again before other tests run. A failed EXPECT does not leave the test early, so this line is
    // still reached.
    Dozered::Context::Configs::ResetForTests();
}

// After Reset the lookup gives a null pointer instead of a sub-controller from before, so code
// that can run after a reset has to check the result.
TEST_F(AnalyticsControllerTest, AResetControllerHasNoSubControllers) {
    StartGame();
    auto& analytics = Game().Require<::Dozered::Core::Controller::AnalyticsController>();
    EXPECT_NE(analytics.GetController<Dozered::Core::Controller::Analytics::SessionSubController>(), nullptr);
    analytics.Reset();
    EXPECT_EQ(analytics.GetController<Dozered::Core::Controller::Analytics::SessionSubController>(), nullptr);
}

TEST_F(AnalyticsControllerTest, TheLastLoadedSceneOfAKnownKindIsKept) {
    StartGame();
    // "Start" is stored first; the empty name and the unknown one that follow must leave it as it
    // is and not clear it.
    EventManager::Fire(Events::SceneLoadCompleted{"Start"});
    EventManager::Fire(Events::SceneLoadCompleted{""});
    EventManager::Fire(Events::SceneLoadCompleted{"NoSuchScene"});
    EXPECT_EQ(Game().Require<::Dozered::Core::Controller::AnalyticsController>().GetStateKey("LastActiveScene"),
              "Start");
}

// ---- boosters

class BoostersAnalyticsTest : public AnalyticsWorld {
protected:
    // The booster configuration is put in place before the game starts. Both kinds get a pack of 1
    // at a price of 10, so one booster is worth 10 and the two kinds differ only in whether they
    // are counted.
    void SetUp() override {
        AnalyticsWorld::SetUp();
        auto gameplay = port->Set(std::make_shared<Dozered::Core::Config::GameplayConfig>());
        gameplay->Boosters = std::make_shared<Dozered::Core::Config::BoostersInfo>();
        for (BoosterType type : {BoosterType::KingsFeast, BoosterType::AdTime}) {
            Dozered::Core::Config::BoosterInfo row;
            row.Type = type;
            row.PackCount = 1;
            row.BoosterPrice = 10;
            gameplay->Boosters->Boosters.push_back(row);
        }
        StartGame();
    }
    // Gives the live amounts inside the controller's state, not a copy. Writing here changes the
    // stock without AddBoosters, so the analytics learns of it only from the event a test fires
    // next. The reference is good for as long as the controller keeps that state.
    std::map<BoosterType, int32_t>& Stock() {
        return std::dynamic_pointer_cast<Dozered::Core::Controller::State::BoostersControllerState>(
                   Game().Require<::Dozered::Core::Controller::BoostersController>().Save())
            ->BoostersPartsAmount;
    }
    static float InHard() { return std::stof(Property("boosters_in_hard")); }
};

// Three boosters at 10 each make 30. The two of the other kind would bring it to 50 if they were
// counted, but that kind has no count property and adds nothing to the worth.
TEST_F(BoostersAnalyticsTest, CountsTheStockOfEveryCountedKindAndItsWorth) {
    Game().Require<::Dozered::Core::Controller::BoostersController>().AddBoosters(BoosterType::KingsFeast, 3, "test");
    Game().Require<::Dozered::Core::Controller::BoostersController>().AddBoosters(BoosterType::AdTime, 2, "test");
    EXPECT_EQ(Property("booster_kings_feast_count"), "3");
    EXPECT_EQ(Property("booster_ad_time_count"), "<none>");
    EXPECT_FLOAT_EQ(InHard(), 30.0f);
}

// During a level the change to 5 is held back and the property keeps 3 until the next
// LevelStarted. Once LevelFinished has been fired, the same kind of change is written at once,
// here as 1.
TEST_F(BoostersAnalyticsTest, AnEndlessChangeDuringALevelWaitsForTheNextLevelStart) {
    Game().Require<::Dozered::Core::Controller::BoostersController>().AddBoosters(BoosterType::KingsFeast, 3, "test");
    EventManager::Fire(Events::LevelStarted{});
    Stock()[BoosterType::KingsFeast] = 5;
    EventManager::Fire(Events::BoosterEndlessChanged{BoosterType::KingsFeast, true});
    EXPECT_EQ(Property("booster_kings_feast_count"), "3");
    EventManager::Fire(Events::LevelStarted{});
    EXPECT_EQ(Property("booster_kings_feast_count"), "5");

    EventManager::Fire(Events::LevelFinished{});
    Stock()[BoosterType::KingsFeast] = 1;
    EventManager::Fire(Events::BoosterEndlessChanged{BoosterType::KingsFeast, false});
    EXPECT_EQ(Property("booster_kings_feast_count"), "1");
}

// ---- upgrades

class UpgradeAnalyticsTest : public AnalyticsWorld {
protected:
    // The upgrade manager was registered with this fixture as its owner, so it is taken out while
    // the game still exists. A test can end without a game, hence the null check.
    void TearDown() override {
        if (GameState::Instance()) GameState::Instance()->ManagerResolver()->UnregSceneScopedManagers(this);
        AnalyticsWorld::TearDown();
    }
    std::shared_ptr<Dozered::Manager::UpgradeManager> AddUpgradeManager() {
        // "grill": four levels open from the start, the first two after it recommended;
        // "plates": two levels.
        auto records = std::make_shared<Dozered::Core::Config::UpgradesInfo>();
        // The length of the recommendation list sets the number of levels, and an entry of -1
        // marks a level that is not recommended. Level 0 is the one an upgrade starts on, so
        // "grill" has three levels to buy and "plates" has one.
        const auto upgrade = [](const std::string& name, std::vector<int> recommendations) {
            Dozered::Core::Config::UpgradeInfo info;
            info.Name = name;
            for (const int recommendation : recommendations) {
                Dozered::Core::Config::UpgradeLevelInfo level;
                level.UnlockLevel = 0;
                level.RecommendationLevel = recommendation;
                info.Levels.push_back(level);
            }
            return info;
        };
        records->Upgrades = {upgrade("grill", {0, 0, 0, -1}), upgrade("plates", {0, -1})};
        auto upgrades = std::make_shared<Dozered::Manager::UpgradeManager>(
            Dozered::Common::LevelId("TestRestaurant", 0, Dozered::Common::LevelHandlerType::Normal), records);
        Game().ManagerResolver()->AddManager(upgrades, this);
        return upgrades;
    }
};

TEST_F(UpgradeAnalyticsTest, ThePanelLogsItsSourceAndTheShopCountsFollowTheScenesManager) {
    StartGame();
    // A scene without upgrades sets nothing.
    EventManager::Fire(Events::UpgradesPanelShown{});
    EXPECT_EQ(Count("upgrades_shop_opened"), 1u);
    EXPECT_EQ(Property("upgrade_shop_bought_items"), "<none>");

    auto upgrades = AddUpgradeManager();
    // "plates" is now at its last level, so what is left are the three levels of "grill". Two of
    // them have recommendation 0 and the last has -1, which gives 3 available, 2 recommended and 1
    // bought.
    upgrades->SetCurrentUpgradeLevel("plates", 1);
    EventManager::Fire(Events::SceneLoadCompleted{"Start"});
    EXPECT_EQ(Property("upgrade_shop_available_items"), "3");
    EXPECT_EQ(Property("upgrade_shop_recommended_items"), "2");
    EXPECT_EQ(Property("upgrade_shop_bought_items"), "1");

    upgrades->SetCurrentUpgradeLevel("grill", 1);
    // The event carries the purchase but does not perform it, so the level is raised in the
    // manager first. The count is then read from the manager: one level of each upgrade, 2 in all.
    EventManager::Fire(Events::UpgradePurchased{"TestRestaurant", nullptr, 1, 0});
    EXPECT_EQ(Property("upgrade_shop_bought_items"), "2");
    const auto bought = Stored("upgrade_bought");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].EventProperties.at("free_by_ad"), "True");  // bought for 0 coins: by an ad
}

// The facts object is made before there is a manager and then gives 0. The same object sees the
// manager added later, so it looks the manager up on each call and does not keep one from its
// creation. The argument true narrows the count to recommended levels, 2 of the 3.
TEST_F(UpgradeAnalyticsTest, TheLevelEventsCountTheUpgradeLevelsOfTheScenesManager) {
    StartGame();
    const auto facts = Dozered::Core::Controller::Analytics::MakeGameLevelAnalyticsFacts();
    EXPECT_EQ(facts->AvailableUpgradeLevels(false), 0);
    auto upgrades = AddUpgradeManager();
    upgrades->SetCurrentUpgradeLevel("plates", 1);
    EXPECT_EQ(facts->AvailableUpgradeLevels(false), 3);
    EXPECT_EQ(facts->AvailableUpgradeLevels(true), 2);
}

// ---- sessions and configuration versions

class SessionAnalyticsTest : public AnalyticsWorld {
protected:
    static size_t Times(const std::vector<std::string>& names, const std::string& name) {
        return static_cast<size_t>(std::count(names.begin(), names.end(), name));
    }
    Dozered::Core::Controller::SessionControllerState& Sessions() {
        return *std::dynamic_pointer_cast<Dozered::Core::Controller::SessionControllerState>(
            Game().Require<::Dozered::Core::Controller::SessionController>().Save());
    }
    // The session calls the sub-controller makes, held by the analytics as they are before its start.
    std::vector<Dozered::Analytics::GameAnalytics::DelayedCall> SessionCalls(int32_t sessionNumber) {
        Sessions().CurrentSessionId = sessionNumber;
        // Reset drops the calls held from the game's own start and puts the analytics back to
        // holding calls. PostInit then runs with the new session number, and the list contains
        // what this one call made.
        Dozered::Analytics::GameAnalytics::Instance().Reset();
        Sub<Dozered::Core::Controller::Analytics::SessionSubController>().PostInit();
        return Dozered::Analytics::GameAnalytics::Instance().DelayedEvents();
    }
};

// The first-session flag is set again after the restart, so both starts would qualify for the
// event. The check on start_session shows that the session start really ran more than once;
// without it, a single first_interaction could also mean that the later starts did nothing.
TEST_F(SessionAnalyticsTest, TheFirstInteractionIsLoggedOncePerProcess) {
    StartGame();
    Game().SetIsFirstSession(true);
    RestartGame();
    Game().SetIsFirstSession(true);
    Sub<Dozered::Core::Controller::Analytics::SessionSubController>().PostInit();
    EXPECT_EQ(Times(Attribution(), "first_interaction"), 1u);
    EXPECT_GE(Times(Attribution(), "start_session"), 2u);
}

TEST_F(SessionAnalyticsTest, TheSessionEndCarriesThePreviousIndexAndBothCarryTheCampaign) {
    StartGame();
    struct Case {
        int32_t number;
        std::optional<int64_t> endIndex;
    };
    // Session 1 has no session before it, so no end is logged and the index stays empty. Session 5
    // logs the end of session 4 and its own start with index 5.
    for (const Case& c : std::vector<Case>{{1, std::nullopt}, {5, 4}}) {
        const auto calls = SessionCalls(c.number);
        std::optional<int64_t> endIndex;
        bool startHasCampaign = false;
        for (const auto& call : calls) {
            if (call.Operation == "LogSessionEnd") endIndex = std::get<int64_t>(call.Properties.at("session_index"));
            if (call.Operation == "LogSessionStart") {
                startHasCampaign = call.Properties.count("af_campaign") == 1;
                EXPECT_EQ(std::get<int64_t>(call.Properties.at("session_index")), c.number);
            }
        }
        EXPECT_EQ(endIndex, c.endIndex) << c.number;
        EXPECT_TRUE(startHasCampaign);
    }
}

// The first version a player sees is remembered under "last_config_version" but not logged, as
// there is nothing to compare it with. After the restart V2 differs from the stored V1 and gives
// one event with both names. Announcing V2 again finds it already stored and adds none.
TEST_F(SessionAnalyticsTest, AConfigurationVersionChangeIsLoggedOnceFromTheSecondVersionOn) {
    SetConfigVersion("V1");
    StartGame();
    EXPECT_EQ(Count("config_update"), 0u);
    EXPECT_EQ(Property("config_version"), "V1");
    EXPECT_EQ(Game().Require<::Dozered::Core::Controller::AnalyticsController>().GetStateKey("last_config_version"),
              "V1");

    SetConfigVersion("V2");
    RestartGame();
    ASSERT_EQ(Count("config_update"), 1u);
    const auto update = Stored("config_update")[0].EventProperties;
    EXPECT_EQ(update.at("previous_version"), "V1");
    EXPECT_EQ(update.at("current_version"), "V2");
    EXPECT_EQ(Property("config_version"), "V2");

    EventManager::Fire(Events::ConfigVersionUpdated{"V2"});
    EXPECT_EQ(Count("config_update"), 1u);
}

// ---- live events

class LiveEventAnalyticsTest : public AnalyticsWorld {
protected:
    void SetUp() override {
        AnalyticsWorld::SetUp();
        StartGame();
    }
    // A running event on that stage with those pickaxes spent per stage.
    static std::shared_ptr<Dozered::Core::Archeology::ArcheologyActiveEventState> Event(std::string id, int32_t stage,
                                                                                      std::vector<int32_t> perStage) {
        auto state = std::make_shared<Dozered::Core::Archeology::ArcheologyActiveEventState>();
        state->Id = std::move(id);
        state->StageIndex = stage;
        // The total is summed before the list is moved into the state on the next line, because
        // the list cannot be relied on after the move. Stages of 4 and 3 give a total of 7.
        for (int32_t spent : perStage) state->SpentPickaxeCount += spent;
        state->SpentPickaxeCountPerStage = std::move(perStage);
        state->EndTime = std::chrono::system_clock::time_point::max();
        return state;
    }
    Dozered::Core::Archeology::ArcheologySystem& Dig() {
        return Game().Require<::Dozered::Core::Controller::ArcheologyEventController>().ArcheologySystem();
    }
    static std::string Prop(const QF::Analytics::AnalyticsEventState& event, const std::string& key) {
        const auto found = event.EventProperties.find(key);
        return found == event.EventProperties.end() ? "<none>" : found->second;
    }
    // The reward events of the cake series (the collected rewards are logged as rewards too).
    static std::vector<QF::Analytics::AnalyticsEventState> CakeRewards() {
        std::vector<QF::Analytics::AnalyticsEventState> found;
        for (auto& e : Stored("reward_received"))
            if (Prop(e, "type") == "CakeSeriesEvent") found.push_back(std::move(e));
        return found;
    }
    // (progress, picks_spent) of every stored milestone.
    static std::vector<std::pair<std::string, std::string>> Milestones() {
        std::vector<std::pair<std::string, std::string>> found;
        for (const auto& e : Stored("event_milestone_completed")) found.emplace_back(Prop(e, "progress"), Prop(e, "picks_spent"));
        // Sorted so that the tests do not depend on the order in which events are stored. The
        // order is that of text, where "10" comes before "2", which is worth knowing when a test
        // gets ten stages or more.
        std::sort(found.begin(), found.end());
        return found;
    }
};

// The state is loaded before each signal, because the analytics reads the active event when the
// signal arrives. By then the stage index already points at the new stage, so the finished stage
// is the one before it: index 1 logs progress 1 with 4 picks, and index 2 logs progress 2 with 6.
// No advance follows the last stage, so the victory logs progress 3 with 5 picks before the
// completion.
TEST_F(LiveEventAnalyticsTest, AnArcheologyVictoryLogsEveryStageThenTheCompletion) {
    auto& active = Dig().ActiveEventManager();
    active.Load(Event("dig_1", 0, {4}));
    active.OnEventVisiblyStarted.Fire();
    active.Load(Event("dig_1", 1, {4, 0}));
    active.OnStageAdvanced.Fire();
    active.Load(Event("dig_1", 2, {4, 6, 5}));
    active.OnStageAdvanced.Fire();
    active.OnEventConcluded.Fire(ArcheologyEventFinishReason::Victory);

    using P = std::pair<std::string, std::string>;
    EXPECT_EQ(Milestones(), (std::vector<P>{{"1", "4"}, {"2", "6"}, {"3", "5"}}));
    ASSERT_EQ(Count("event_completed"), 1u);
    EXPECT_EQ(Prop(Stored("event_completed")[0], "event_id"), "dig_1");
    EXPECT_EQ(Prop(Stored("event_started")[0], "type"), "ArcheologyEvent");
}

TEST_F(LiveEventAnalyticsTest, AnArcheologyEventOutOfTimeLogsItsTotalPickaxesActiveOrFinished) {
    auto& active = Dig().ActiveEventManager();
    active.Load(Event("dig_1", 1, {4, 3}));
    active.OnEventConcluded.Fire(ArcheologyEventFinishReason::Time);
    active.Load(nullptr);
    // No event is active any more, so the id and the total have to come from the finished events.
    // With the event still active, as above, they come from its state: 4 + 3 = 7.
    Dig().FinishedEventsManager().Load({{"dig_2", "", ArcheologyEventFinishReason::Time, 9, {9}}});
    active.OnEventConcluded.Fire(ArcheologyEventFinishReason::Time);
    // Nothing is finished for these reasons; an empty history is only logged as an error.
    active.OnEventConcluded.Fire(ArcheologyEventFinishReason::Config);

    std::vector<std::string> totals;
    for (const auto& e : Stored("event_expired")) totals.push_back(Prop(e, "event_id") + ":" + Prop(e, "picks_spent"));
    std::sort(totals.begin(), totals.end());
    EXPECT_EQ(totals, (std::vector<std::string>{"dig_1:7", "dig_2:9"}));
    EXPECT_EQ(Count("event_completed"), 0u);
}

TEST_F(LiveEventAnalyticsTest, AWinStreakLogsOnlyRealChanges) {
    using namespace Dozered::BrindlecourtConfigs::Config::Main::WinstreakEvent;
    auto& streak = Game().Require<::Dozered::Core::Controller::WinStreakEvent::WinStreakEventController>();
    auto config = std::make_shared<WinStreakEventConfig>();
    WinStreakEventInfo info;
    info.Id = "streak_7";
    // The start and end lie a day inside the limits of the clock, so the event is running at
    // whatever time the test is run, and adding or subtracting up to a day cannot overflow.
    info.StartTime = std::chrono::system_clock::time_point::min() + std::chrono::hours(24);
    info.EndTime = std::chrono::system_clock::time_point::max() - std::chrono::hours(24);
    info.StagesInfo.resize(3);
    config->WinStreakEventsInfo.push_back(info);
    streak.SetConfigForTests(config);
    // The controller picks its active event from the configuration here, so the configuration has
    // to be set first. The ASSERT stops the test if there is none, as the streak changes below
    // would then have no event to belong to.
    streak.UpdateEventData(false);
    ASSERT_TRUE(streak.HasActiveEvent());
    streak.CheatSetWinStreak(2);
    // The pair holds the old and the new streak. An equal pair is no change and logs nothing,
    // while 2 to 3 logs 3. Breaking the streak sends its own signal, so the 0 appears without a
    // Fire in the test.
    streak.OnWinStreakChanged.Fire(std::make_pair(2, 2));
    streak.CheatSetWinStreak(3);
    streak.OnWinStreakChanged.Fire(std::make_pair(2, 3));
    streak.CheatBreakWinStreak();
    std::vector<std::string> progress;
    for (const auto& e : Stored("event_updated")) progress.push_back(Prop(e, "event_id") + ":" + Prop(e, "progress"));
    std::sort(progress.begin(), progress.end());
    EXPECT_EQ(progress, (std::vector<std::string>{"streak_7:0", "streak_7:3"}));
}

// The controller's signal is fired directly, so no event has to be running. The place travels in
// the signal itself and comes out as the text "3".
TEST_F(LiveEventAnalyticsTest, APrestigeEventEndedByTimeLogsThePlayersPlace) {
    Game().Require<::Dozered::Core::Controller::Progress::PrestigeLeaderboardController>().OnEventTimeCompleted.Fire(
        {"prestige_1", 3});
    ASSERT_EQ(Count("event_expired"), 1u);
    const auto expired = Stored("event_expired")[0];
    EXPECT_EQ(Prop(expired, "player_place"), "3");
    EXPECT_EQ(Prop(expired, "type"), "PrestigeEvent");
}

TEST_F(LiveEventAnalyticsTest, CakeSeriesBonusRewardsAreLoggedOnlyDuringTheBonus) {
    using Dozered::Core::Config::RewardItemType;
    auto item = [](RewardItemType type, int32_t value) {
        auto info = std::make_shared<Dozered::Core::Config::RewardItemInfo>();
        info->Type = type;
        info->Value = value;
        return std::make_shared<Dozered::Core::Rewards::RewardItem>(info);
    };
    // Two items of the same kind in one collection. The logged value is that of the later item, 7,
    // and not the sum of 12. The same event object is fired for each case, so the cases differ
    // only in the state of the series.
    const Events::RewardCollected collected{std::make_shared<std::vector<std::shared_ptr<Dozered::Core::Rewards::RewardItem>>>(
        std::vector<std::shared_ptr<Dozered::Core::Rewards::RewardItem>>{
            item(RewardItemType::CascadeEvent, 5), item(RewardItemType::CascadeEvent, 7)})};
    auto& state = *Dozered::Core::State::GameState::Instance();
    struct Case {
        int32_t minLevel, shown, future;
    };
    // Outside the bonus, locked, and in its activation stage.
    for (const Case& c : std::vector<Case>{{0, 9, 9}, {100, 10, 10}, {0, 9, 10}}) {
        caketest::SetCakeSeriesMinLevel(state, c.minLevel);
        caketest::SetCounts(state, c.shown, c.future);
        EventManager::Fire(collected);
    }
    EXPECT_TRUE(CakeRewards().empty());
    // The series is now unlocked and both counts stand at 10, the one combination here that counts
    // as the bonus. The third case above had the same level and future count but still showed 9,
    // and logged nothing.
    caketest::SetCakeSeriesMinLevel(state, 0);
    caketest::SetCounts(state, 10, 10);
    EventManager::Fire(collected);
    // Exactly one reward event for four firings also confirms that the three before it were not
    // held back and logged later.
    ASSERT_EQ(CakeRewards().size(), 1u);
    const auto logged = CakeRewards()[0];
    EXPECT_EQ(Prop(logged, "cascade_event_items"), "7");
    EXPECT_EQ(Prop(logged, "tournament_event_items"), "<none>");
}

TEST_F(LiveEventAnalyticsTest, WithoutABackEndLoginTheStatusIsNoneAndNoIdIsSet) {
    EXPECT_EQ(Property("braincloud_login_status"), "None");
    EXPECT_EQ(Property("braincloud_id"), "<none>");
}

// ---- connection

class NetworkTest : public AnalyticsWorld {
protected:
    using Clock = std::chrono::system_clock;

    void SetUp() override {
        AnalyticsWorld::SetUp();
        // The reachability source and the device clock are shared by the process and read members
        // of this fixture. They are set before StartGame so that the controllers use them from
        // their first call, and TearDown has to remove them before the fixture is destroyed.
        Dozered::Common::InternetWatcher::SetReachabilitySource([this] { return reachability; });
        Dozered::Core::Controller::TimeController::SetDeviceClockForTests([this] { return now; });
        EventManager::Subscribe<Events::NetworkReachabilityChanged>(
            nullptr, QF::Events::Action<Events::NetworkReachabilityChanged>(
                         [this](const Events::NetworkReachabilityChanged& e) { announced.push_back(e.CurrentNetworkReachability); }));
    }
    void TearDown() override {
        Dozered::Common::InternetWatcher::SetReachabilitySource({});
        Dozered::Core::Controller::TimeController::SetDeviceClockForTests({});
        AnalyticsWorld::TearDown();
    }
    // The controller with its check interval (the configuration's, none without one).
    Dozered::Core::Controller::NetworkController& Network() {
        return Game().Require<::Dozered::Core::Controller::NetworkController>();
    }
    // One frame: the device clock moves on and the controller is updated once. A zero step is a
    // frame in which no time has passed.
    void Tick(Clock::duration later) {
        now += later;
        Network().Update();
    }

    engine::NetworkReachability reachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    // A fixed time, 56 years of 365 days after the clock's epoch. It moves only through Tick, so
    // the interval tests do not depend on how fast they run.
    Clock::time_point now = Clock::time_point(std::chrono::hours(24 * 365 * 56));
    std::vector<engine::NetworkReachability> announced;
};

// Without a configured interval even two updates at the same time both check. The first sees the
// lost connection and announces it, and the second sees no change and stays silent, so the three
// updates give two announcements. IsAvailable does not wait for a check and asks the source
// directly.
TEST_F(NetworkTest, WithoutAnIntervalEveryFrameChecksAndOnlyChangesAreAnnounced) {
    StartGame();
    Network().PostInit();
    EXPECT_TRUE(Network().IsAvailable());
    reachability = engine::NetworkReachability::NotReachable;
    // Read at call time, before any check.
    EXPECT_FALSE(Network().IsAvailable());
    Tick({});
    Tick({});
    reachability = engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    Tick({});
    EXPECT_EQ(announced, (std::vector<engine::NetworkReachability>{engine::NetworkReachability::NotReachable,
                                                                   engine::NetworkReachability::ReachableViaCarrierDataNetwork}));
    EXPECT_EQ(Property("internet_connection"), "True");
}

// The interval is 30 seconds. At 10 s no check is due, so the drop goes unseen; at 35 s a check
// runs, but the connection is back and nothing has changed. After the second drop 45 s is again
// too early, and at 65 s the next check is due and announces the loss once.
TEST_F(NetworkTest, AConnectionThatDropsAndReturnsWithinOneIntervalIsNotAnnounced) {
    auto defs = port->Set(std::make_shared<Dozered::Core::Config::DefsConfig>());
    defs->Common = std::make_shared<Dozered::Core::Config::CommonInfo>();
    defs->Common->NetworkCheckInterval = QF::Utils::TimeDelta::FromMsLong(30000);
    StartGame();
    Network().PostInit();
    reachability = engine::NetworkReachability::NotReachable;
    Tick(std::chrono::seconds(10));
    reachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    Tick(std::chrono::seconds(25));
    EXPECT_TRUE(announced.empty());
    reachability = engine::NetworkReachability::NotReachable;
    Tick(std::chrono::seconds(10));
    EXPECT_TRUE(announced.empty());
    Tick(std::chrono::seconds(20));
    EXPECT_EQ(announced, std::vector<engine::NetworkReachability>{engine::NetworkReachability::NotReachable});
}

}  // namespace
}  // namespace analyticsgame
