/*
 * Takes an outdated progress record through the two steps of a save migration: PrepareJson reports
 * what is old, then MigrateStateJson rewrites the JSON tree.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/state/StateData.h"
#include "tests/core/SaveTestSupport.h"

// The migration of the game's own records, read with the game's controllers.
namespace {
using namespace savetest;
using Dozered::Core::State::StateData;

class StateMigrationLoadTest : public SaveFixture {};

TEST_F(StateMigrationLoadTest, AnOldProgressRecordIsMigratedInTheDocumentBeforeItIsRead) {
    Start();
    Json tree = Json::parse(
        R"({"client_ver":103000000,"states":{"progress":{"$type":"Dozered.Core.Controller.State.ProgressControllerState, Hearthmere",)"
        R"("cfg_ver":0,"PrestigeState":{"PrestigeRound":1}}}})");
    StateData data;
    std::unique_ptr<StateData::MigrationMap> migrate;
    ASSERT_EQ(StateData::PrepareJson(tree, data, migrate, false), Dozered::Core::State::StateCheckResult::MigrationNeeded);
    ASSERT_NE(migrate, nullptr);
    EXPECT_EQ(migrate->Find("progress")->CurrentVersion, 3);
    // Needs the map that PrepareJson filled. For this record it raises cfg_ver from 0 to 3 and
    // adds CanSkipNextLock and IsPrestigeRunning, neither of which the input held.
    StateData::MigrateStateJson(&tree, migrate.get());
    EXPECT_EQ(tree["states"]["progress"]["cfg_ver"], 3);
    EXPECT_EQ(tree["states"]["progress"]["CanSkipNextLock"], true);
    EXPECT_EQ(tree["states"]["progress"]["PrestigeState"]["IsPrestigeRunning"], true);
}

}  // namespace
