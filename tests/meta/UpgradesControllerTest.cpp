/*
 * Checks the controller that stores upgrade levels, watched ads and shown flags per restaurant, in
 * separate linear and prestige tracks. Reads and writes go to the track that is currently running,
 * which SetPrestigeRunning switches. Record() exposes the saved form for checks on both tracks,
 * and Load() passes a JSON document through the same two steps as real loading: taking the record
 * over, then PostLoad, which settles migrated records and brings groups level with their members.
 * Some tests call PostLoad alone to run that step on the current state.
 */
#include <nlohmann/json.hpp>

#include "tests/meta/UpgradesFixture.h"

namespace metatest {
namespace {

using Dozered::Core::Controller::State::UpgradesControllerState;
using Json = nlohmann::ordered_json;

class UpgradesControllerTest : public UpgradesFixture {
protected:
    // Reading a level takes a full level id, while writing takes only the restaurant's name. Index
    // 0 is enough here, but a negative one would read as 0.
    const LevelId level{Restaurant, 0, LevelHandlerType::Normal};

    // The cast gives null if the saved state has another type.
    std::shared_ptr<UpgradesControllerState> Record() {
        return std::dynamic_pointer_cast<UpgradesControllerState>(Controller().Save());
    }
    // Loads a record as the save document would hand it over, then runs the load steps.
    void Load(const Json& json) {
        auto record = std::make_shared<UpgradesControllerState>();
        from_json(json, *record);
        Controller().Load(record);
        Controller().PostLoad();
    }
    // Changes the record that Save() returns. This takes effect only because that record is the
    // progress controller's own state and not a copy.
    void SetPrestigeRunning(bool running) {
        auto record = std::dynamic_pointer_cast<Dozered::Core::Controller::State::ProgressControllerState>(
            State().Get<Dozered::Core::Controller::ProgressController>()->Save());
        record->Prestige.IsPrestigeRunning = running;
    }
    // A group whose own upgrade has `levels` levels, with members "m1" and "m2".
    void Group(int levels) {
        // The rows are all alike; only their number matters, as it sets the top level to `levels`
        // - 1.
        Dozered::Core::Config::UpgradesGroupInfo group;
        group.GroupedUpgrades = {"m1", "m2"};
        group.UpgradeInfo = std::make_shared<UpgradeInfo>(Upgrade("group", std::vector<UpgradeLevelInfo>(levels, Row(0))));
        upgrades->Groups.push_back(group);
    }
};

TEST_F(UpgradesControllerTest, ANewPlayersRecordHoldsBothEmptyTracks) {
    Json json;
    // The whole text is compared, so the order of the keys counts as well; the ordered JSON type
    // keeps them as they were written.
    to_json(json, *Record());
    EXPECT_EQ(json.dump(), R"({"cfg_ver":1,"LinearUpgrades":{"cfg_ver":0,"RestaurantStatesByName":{}},)"
                           R"("PrestigeUpgrades":{"cfg_ver":0,"RestaurantStatesByName":{}},)"
                           R"("NeedToRefreshUpgradesAfterMigration":false})");
}

TEST_F(UpgradesControllerTest, LevelsAdsAndShownFlagsRoundTripThroughTheDocument) {
    Controller().SetUpgradeLevel("grill", Restaurant, 2);
    Controller().SetWatchedAdCount("grill", Restaurant, 1);
    // The soda gets a state entry from its flag alone: the document has no level for it, and its
    // ad count is 0.
    Controller().AddShownUpgradeInRestaurant("soda", Restaurant);
    Json json;
    to_json(json, *Record());
    EXPECT_EQ(json["LinearUpgrades"]["RestaurantStatesByName"][Restaurant].dump(),
              R"({"UpgradeLevels":{"grill":2},"UpgradeStates":{"grill":{"IsShownUpgradeInRestaurant":false,)"
              R"("WatchedAdsForNextUpgrade":1},"soda":{"IsShownUpgradeInRestaurant":true,"WatchedAdsForNextUpgrade":0}}})");

    // Empties the controller first, so the values read afterwards can only come from the document.
    Controller().Reset();
    EXPECT_EQ(Controller().GetUpgradeLevel("grill", level), 0);
    Load(json);
    EXPECT_EQ(Controller().GetUpgradeLevel("grill", level), 2);
    EXPECT_EQ(Controller().GetWatchedAdCount("grill", Restaurant), 1);
    EXPECT_TRUE(Controller().IsShownUpgradeInRestaurant("soda", Restaurant));
}

TEST_F(UpgradesControllerTest, AMigratedRecordKeepsItsLevelsWithTheRunningTrack) {
    // The older form keeps the restaurants at the top of the document, without tracks.
    const Json old = Json::parse(R"({"RestaurantStatesByName":{"TestRestaurant":{"UpgradeLevels":{"grill":3}}}})");
    for (const bool prestige : {false, true}) {
        SCOPED_TRACE(prestige ? "prestige" : "linear");
        SetPrestigeRunning(prestige);
        // The copy into both tracks that the document's migration makes.
        Json migrated = old;
        migrated["NeedToRefreshUpgradesAfterMigration"] = true;
        migrated["LinearUpgrades"] = old;
        migrated["PrestigeUpgrades"] = old;
        Load(migrated);
        const auto record = Record();
        EXPECT_FALSE(record->NeedToRefreshUpgradesAfterMigration);
        // Only the running track keeps the copied levels and the other is emptied, so in either
        // mode exactly one of the two is empty.
        EXPECT_EQ(record->LinearUpgrades.RestaurantStatesByName.empty(), prestige);
        EXPECT_EQ(record->PrestigeUpgrades.RestaurantStatesByName.empty(), !prestige);
        EXPECT_EQ(Controller().GetUpgradeLevel("grill", level), 3);
    }
}

TEST_F(UpgradesControllerTest, LoadingRaisesAGroupToItsMostAdvancedMemberBelowItsTop) {
    struct Case {
        const char* name;
        int groupLevel, m1, m2;
        int expectedGroup, expectedM1, expectedM2;
    };
    // The group has five rows, so its top is 4. At level 1 with members at 2 and 3, all three end
    // at 3. A group at its top, or ahead of its members, changes nothing, and the members keep
    // their own levels.
    const Case cases[] = {
        {"behind its members", 1, 2, 3, 3, 3, 3},
        {"at its top", 4, 2, 3, 4, 2, 3},
        {"ahead of its members", 3, 1, 2, 3, 1, 2},
    };
    Group(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The levels of the previous case would otherwise carry over.
        Controller().Reset();
        Controller().SetUpgradeLevel("group", Restaurant, c.groupLevel);
        Controller().SetUpgradeLevel("m1", Restaurant, c.m1);
        Controller().SetUpgradeLevel("m2", Restaurant, c.m2);
        Controller().PostLoad();
        EXPECT_EQ(Controller().GetUpgradeLevel("group", level), c.expectedGroup);
        EXPECT_EQ(Controller().GetUpgradeLevel("m1", level), c.expectedM1);
        EXPECT_EQ(Controller().GetUpgradeLevel("m2", level), c.expectedM2);
    }
}

TEST_F(UpgradesControllerTest, TheGroupCheckWorksOnTheRunningTrackOnly) {
    Group(5);
    Controller().SetUpgradeLevel("group", Restaurant, 1);
    // In the linear track the member is ahead of its group, which would be raised to 3 if the
    // check ran there.
    Controller().SetUpgradeLevel("m1", Restaurant, 3);
    // A prestige round reads the restaurant's prestige kitchen.
    port->Set(kitchen, Restaurant + "_Prestige");
    SetPrestigeRunning(true);
    Controller().PostLoad();
    const auto record = Record();
    // The restaurant known from the linear track gets an empty record in the prestige track.
    ASSERT_TRUE(record->PrestigeUpgrades.HasState(Restaurant));
    EXPECT_TRUE(record->PrestigeUpgrades.RestaurantStatesByName.at(Restaurant).UpgradeLevels.empty());
    const auto& linear = record->LinearUpgrades.RestaurantStatesByName.at(Restaurant).UpgradeLevels;
    // Still 1 and 3: the pass over the prestige track didn't touch the linear one.
    EXPECT_EQ(linear.at("group"), 1);
    EXPECT_EQ(linear.at("m1"), 3);
}

TEST_F(UpgradesControllerTest, ALevelUpClearsTheAdsAndTheShownFlagAndAResetKeepsThem) {
    Controller().SetUpgradeLevel("grill", Restaurant, 1);
    Controller().SetWatchedAdCount("grill", Restaurant, 2);
    Controller().AddShownUpgradeInRestaurant("grill", Restaurant);
    EXPECT_TRUE(Controller().IsShownUpgradeInRestaurant("grill", Restaurant));
    // Ads and the shown flag belong to the next level on offer, so reaching a level clears both.
    Controller().LevelUpUpgrade("grill", Restaurant);
    EXPECT_EQ(Controller().GetUpgradeLevel("grill", level), 2);
    EXPECT_EQ(Controller().GetWatchedAdCount("grill", Restaurant), 0);
    EXPECT_FALSE(Controller().IsShownUpgradeInRestaurant("grill", Restaurant));
    // A missing entry counts as level 0.
    Controller().LevelUpUpgrade("soda", Restaurant);
    EXPECT_EQ(Controller().GetUpgradeLevel("soda", level), 1);

    Controller().SetWatchedAdCount("grill", Restaurant, 1);
    Controller().AddShownUpgradeInRestaurant("grill", Restaurant);
    // The reset only puts the levels back to 0; the ad count and the flag set just before are
    // still there.
    Controller().ResetAllUpgrades(Restaurant);
    EXPECT_EQ(Controller().GetUpgradeLevel("grill", level), 0);
    EXPECT_EQ(Controller().GetWatchedAdCount("grill", Restaurant), 1);
    EXPECT_TRUE(Controller().IsShownUpgradeInRestaurant("grill", Restaurant));
}

TEST_F(UpgradesControllerTest, InvalidNamesAndLevelsReadZeroAndMakeNoRecord) {
    EXPECT_EQ(Controller().GetUpgradeLevel("grill", LevelId(Restaurant, -1, LevelHandlerType::Normal)), 0);
    EXPECT_EQ(Controller().GetUpgradeLevel("", level), 0);
    // A write without a restaurant name is dropped. The last check also shows that the reads above
    // and below create no entries.
    Controller().SetUpgradeLevel("grill", "", 3);
    EXPECT_EQ(Controller().GetWatchedAdCount("grill", ""), 0);
    EXPECT_FALSE(Controller().IsShownUpgradeInRestaurant("grill", ""));
    EXPECT_TRUE(Record()->LinearUpgrades.RestaurantStatesByName.empty());
}

TEST_F(UpgradesControllerTest, TheTracksAreKeptApartAndALaterPrestigeRoundStartsEmpty) {
    Controller().SetUpgradeLevel("grill", Restaurant, 2);
    SetPrestigeRunning(true);
    EXPECT_EQ(Controller().GetUpgradeLevel("grill", level), 0);
    Controller().SetUpgradeLevel("grill", Restaurant, 1);
    // Clears the running track only, here prestige, so the linear level of 2 is back once prestige
    // ends.
    Controller().ResetAllCurrentRestaurantStates();
    EXPECT_EQ(Controller().GetUpgradeLevel("grill", level), 0);
    SetPrestigeRunning(false);
    EXPECT_EQ(Controller().GetUpgradeLevel("grill", level), 2);
}

TEST_F(UpgradesControllerTest, AMemberOfTheWrongTypeFailsTheDocument) {
    // "two" stands where a number is expected. Parsing the text succeeds; it is the conversion
    // into the record that has to throw, rather than skip the entry.
    const Json bad = Json::parse(R"({"LinearUpgrades":{"RestaurantStatesByName":{"TestRestaurant":{"UpgradeLevels":{"grill":"two"}}}}})");
    UpgradesControllerState record;
    EXPECT_ANY_THROW(from_json(bad, record));
}

}  // namespace
}  // namespace metatest
