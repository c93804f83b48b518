/*
 * Checks that migrators bring an old record up to the version its controller expects, and what
 * follows when a record has the wrong shape or a step is missing. The table and failure tests work
 * without a game state: Migrate parses a record, lets StateDataMigrator rewrite it in place and
 * returns it. The load test goes through real save documents, where a failed migration sends the
 * loader to the backup. SetValue, the helper that replaces plain JSON values, is tested on its
 * own.
 */
#include <gtest/gtest.h>

#include "core/state/StateDataMigrator.h"
#include "core/state/migration/StateMigrators.h"
#include "core/state/migration/TestJsonUtils.h"
#include "foundation/logging/EngineConsole.h"
#include "tests/core/SaveTestSupport.h"
#include "tests/foundation/LogCapture.h"

namespace {
using namespace savetest;
using Dozered::Core::State::RawControllerStateInfo;
using Dozered::Core::State::StateData;
using Dozered::Core::State::StateDataMigrator;
using Dozered::Core::State::StateMigration::TestJsonUtils;

// Runs a record of `key` at `from` up to `to` and gives the result.
Json Migrate(const std::string& key, int from, int to, const std::string& record) {
    Json tree = Json::parse(record);
    Dozered::Core::State::OrderedMap<RawControllerStateInfo> infos;
    // The info points at the local tree, which the migrators change in place; that is why the tree
    // is returned and not the document.
    infos.Add(key, RawControllerStateInfo{key, from, to, false, &tree, std::nullopt});
    Json document = Json::object();
    StateDataMigrator().Migrate(document, infos);
    return tree;
}

TEST(StateMigration, EveryMigratorRewritesItsRecord) {
    struct Case {
        const char* name;
        const char* key;
        // The span may cover several migrators: ads from 0 to 3 runs through the versions between,
        // and cfg_ver ends at the last one.
        int from;
        int to;
        const char* before;
        const char* after;
    };
    // Some rows traced. In boosters 0 the amount 4 of PositiveFreeze moves to SweetDreams, but in
    // the unlocked list only the first PositiveFreeze is removed and SweetDreams is added at the
    // end. In boosters 1 the text "2" of PerfectChef becomes the number 2 of KitchenKnight. In
    // purchases a textual ProductId becomes FullProductId at the end of its entry, while an entry
    // with an object as id, or one that is a bare number, stays as it was. In progress a
    // PrestigeRound of 2 gives IsPrestigeRunning true, and 0 gives false.
    const Case cases[] = {
        {"ads 0 to 3", "ads", 0, 3, R"({"cfg_ver":0})",
         R"({"cfg_ver":3,"NeedCheckForNoAds":true,"LifeTimeRevenue":0.0})"},
        {"ads 1 to 3 keeps an object", "ads", 1, 3, R"({"cfg_ver":1,"NeedCheckForNoAds":{"x":1},"LifeTimeRevenue":5})",
         R"({"cfg_ver":3,"NeedCheckForNoAds":{"x":1},"LifeTimeRevenue":0.0})"},
        {"boosters 0", "boosters", 0, 1,
         R"({"cfg_ver":0,"BoostersPartsAmount":{"PositiveFreeze":4,"SecondChance":1,"SuperFood":2},)"
         R"("UnlockedBoosters":["SecondChance","PositiveFreeze","SuperFood","PositiveFreeze"]})",
         R"({"cfg_ver":1,"BoostersPartsAmount":{"SuperFood":2,"SweetDreams":4},)"
         R"("UnlockedBoosters":["SuperFood","PositiveFreeze","SweetDreams"]})"},
        {"boosters 0 without PositiveFreeze", "boosters", 0, 1,
         R"({"cfg_ver":0,"BoostersPartsAmount":{},"UnlockedBoosters":[]})",
         R"({"cfg_ver":1,"BoostersPartsAmount":{"SweetDreams":0},"UnlockedBoosters":["SweetDreams"]})"},
        {"boosters 1", "boosters", 1, 2,
         R"({"cfg_ver":1,"BoostersPartsAmount":{"KingsFeast":9,"PatientVisitors":3,"PerfectChef":"2",)"
         R"("NoOvercook":1,"TastyTimeOld":1,"Waiter":1},"UnlockedBoosters":["Waiter","SuperFood","SweetDreams"]})",
         R"({"cfg_ver":2,"BoostersPartsAmount":{"KingsFeast":0,"NonStickShield":3,"KitchenKnight":2},)"
         R"("UnlockedBoosters":["SweetDreams"]})"},
        {"purchases 0 to 2", "purchases", 0, 2,
         R"({"cfg_ver":0,"PendingPurchases":[{"ProductId":"pack_1","Price":1},{"ProductId":{"x":1}},3]})",
         R"({"cfg_ver":2,"PendingPurchases":[{"Price":1,"FullProductId":"pack_1"},{"ProductId":{"x":1}},3],)"
         R"("NeedClearSpriteCache":true})"},
        {"cross promotion", "cross_promo", 0, 1, R"({"cfg_ver":0,"NeedClearSpriteCache":false})",
         R"({"cfg_ver":1,"NeedClearSpriteCache":true})"},
        {"cloud keeps 7", "cloud", 0, 1, R"({"cfg_ver":0,"NextEntityVersion":7})",
         R"({"cfg_ver":1,"NextEntityVersion":7})"},
        {"cloud -1 becomes 0", "cloud", 0, 1, R"({"cfg_ver":0,"NextEntityVersion":-1})",
         R"({"cfg_ver":1,"NextEntityVersion":0})"},
        {"cloud without a version", "cloud", 0, 1, R"({"cfg_ver":0})", R"({"cfg_ver":1})"},
        {"energy", "energy", 0, 1, R"({"cfg_ver":0,"EnergyAmount":2})", R"({"cfg_ver":1,"EnergyAmount":5})"},
        {"energy not added", "energy", 0, 1, R"({"cfg_ver":0})", R"({"cfg_ver":1})"},
        {"progress 0 to 3", "progress", 0, 3,
         R"({"cfg_ver":0,"CurrentEpisode":{"old":1},"PrestigeState":{"PrestigeRound":2}})",
         R"({"cfg_ver":3,"PrestigeState":{"PrestigeRound":2,"IsPrestigeRunning":true},"CanSkipNextLock":true})"},
        {"progress 1 in the pancakes", "progress", 1, 3,
         R"({"cfg_ver":1,"CurrentEpisode":"Pancakes","PrestigeState":{"PrestigeRound":0}})",
         R"({"cfg_ver":3,"CurrentEpisode":"Pancakes","PrestigeState":{"PrestigeRound":0,"IsEocPrestigeRun":true,)"
         R"("IsPrestigeRunning":false}})"},
        {"rewards", "rewards", 0, 1, R"({"cfg_ver":0,"PendingRewards":[1],"BrainCloudCompensationRewards":[2]})",
         R"({"cfg_ver":1,"Tracks":[{"Track":"General","Rewards":[1]},{"Track":"AllPurchases","Rewards":null},)"
         R"({"Track":"BrainCloudCompensations","Rewards":[2]}]})"},
        {"upgrades", "upgrades", 0, 1, R"({"cfg_ver":0,"RestaurantStatesByName":{"a":{"Level":1}}})",
         R"({"cfg_ver":1,"RestaurantStatesByName":{"a":{"Level":1}},"NeedToRefreshUpgradesAfterMigration":true,)"
         R"("LinearUpgrades":{"RestaurantStatesByName":{"a":{"Level":1}}},)"
         R"("PrestigeUpgrades":{"RestaurantStatesByName":{"a":{"Level":1}}}})"},
        {"a record without cfg_ver gets none", "ads", 0, 3, R"({})",
         R"({"NeedCheckForNoAds":true,"LifeTimeRevenue":0.0})"},
    };
    // Compares the dumped text, so the order of the keys and the form of numbers count too: 0.0 is
    // not 0.
    for (const Case& c : cases) EXPECT_EQ(Migrate(c.key, c.from, c.to, c.before).dump(), c.after) << c.name;
}

TEST(StateMigration, UnexpectedShapesAndMissingStepsRaise) {
    // The record lacks RestaurantStatesByName, which this step copies into two new members.
    EXPECT_THROW(Migrate("upgrades", 0, 1, R"({"cfg_ver":0})"), std::exception);
    // The entry already has a FullProductId, so ProductId cannot be renamed to it.
    EXPECT_THROW(Migrate("purchases", 1, 2, R"({"PendingPurchases":[{"ProductId":"a","FullProductId":"b"}]})"),
                 std::exception);
    // The record is an array, which has no members to migrate.
    EXPECT_THROW(Migrate("ads", 0, 1, R"([1])"), std::exception);
    try {
        // The steps up to version 3 exist, so the message names 3, the last version reached, and
        // not the 0 it began with.
        Migrate("ads", 0, 4, R"({"cfg_ver":0})");
        FAIL() << "a missing step must raise";
    } catch (const Dozered::Core::State::StateMigrationException& e) {
        EXPECT_STREQ(e.what(),
                     "Cannot migrate state of controller with name 'ads': Cannot find controller migrator from version 3 "
                     "to version 4");
    }
}

TEST(StateMigration, SetValueChangesOnlyPlainValues) {
    // A plain value is replaced; the object further down is left unchanged and an error is logged.
    Json value = 3;
    TestJsonUtils::SetValue(value, 5);
    EXPECT_EQ(value, 5);
    Json object = Json::parse(R"({"a":1})");
    std::vector<std::string> errors;
    using QF::Utils::Logger::EngineConsole;
    // Keeps errors only, so other log entries cannot upset the exact comparison below. It refers
    // to the local list, so it is removed straight after the one call it watches.
    const auto listener = EngineConsole::AddListener([&errors](const EngineConsole::Entry& entry) {
        if (entry.type == QF::Utils::Logger::LogType::Error) errors.push_back(entry.message);
    });
    TestJsonUtils::SetValue(object, 5);
    EngineConsole::RemoveListener(listener);
    EXPECT_EQ(object.dump(), R"({"a":1})");
    EXPECT_EQ(errors, std::vector<std::string>{"Can't set value 5 to token {\"a\":1}. Token is not JValue"});
}

// A controller whose record is at version 2, with no migrators.
struct Versioned2State : BaseState {
    static constexpr std::string_view FullName = "Tests.State.Versioned2State";
    bool ShouldSerialize() const override { return true; }
    // Saved records therefore carry version 2, which the load test lowers to 0 to ask for a
    // migration that nobody provides.
    int32_t CfgVer() const override { return 2; }
    std::string_view TypeFullName() const override { return FullName; }
};
class Versioned2Controller : public BaseStateController<Versioned2State, BaseState> {
public:
    using BaseStateController::BaseStateController;
};

class StateMigrationLoadTest : public SaveFixture {};

TEST_F(StateMigrationLoadTest, AMissingMigratorMakesTheLoaderUseTheBackup) {
    // Set before Start, which creates the game state with these controllers; the note controller
    // is there to show which document was loaded.
    GameState::SetExtraControllersForTests([](GameState& state) {
        state.Add("note", std::make_shared<NoteController>(state));
        state.Add("versioned", std::make_shared<Versioned2Controller>(state));
    });
    Start();
    Note().Global().Counter = 1;
    ASSERT_TRUE(State().Save(true));
    // The second save turns the first into the backup, so save.json holds 2 and the backup holds
    // 1.
    Note().Global().Counter = 2;
    ASSERT_TRUE(State().Save(true));
    Json main = Json::parse(Read("save.json"));
    // Only the main document is changed; the backup keeps version 2 and needs no migration.
    main["states"]["versioned"]["cfg_ver"] = 0;
    Write("save.json", main.dump());
    // Begins after the saves, so the message it finds comes from the second Start.
    testlog::LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains("Cannot find controller migrator from version 0 to version 2")) << log.Text();
    // The value tells the source: 1 is the backup, 2 would be the main document and 0 a new state.
    EXPECT_EQ(Note().Global().Counter, 1);
    EXPECT_FALSE(State().IsFirstSession());
}

}  // namespace
