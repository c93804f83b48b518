/*
 * Fills the records that the controllers hand out through Save, writes them to the data folder,
 * drops the GameState singleton, builds a new one on the same folder and compares the nested
 * members that come back. The tests follow one order: create the state, take a record with Record,
 * change it in place, call Restart, then take the record again. They count on the changes made to
 * that record being part of the next save, since nothing hands it back to the controller. A
 * pointer taken before Restart belongs to the old state, so the loaded values are read through a
 * new one.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "ads/controller/AdvertisementController.h"
#include "ads/controller/AdvertisementControllerState.h"
#include "auth/braincloud/BrainCloudAuthService.h"
#include "core/controller/TimeController.h"
#include "core/state/GameState.h"
#include "economy/controller/BoostersController.h"
#include "tests/support/EngineFixture.h"
#include "upgrades/controller/UpgradesController.h"

namespace {

using Dozered::Common::Enum::BoosterType;
using Dozered::Core::Controller::AdvertisementController;
using Dozered::Core::Controller::BoostersController;
using Dozered::Core::Controller::TimeController;
using Dozered::Core::Controller::UpgradesController;
using Dozered::Core::Controller::State::AdvertisementControllerState;
using Dozered::Core::Controller::State::BoostersControllerState;
using Dozered::Core::Controller::State::EndlessBoosterState;
using Dozered::Core::Controller::State::UpgradesControllerState;
using Dozered::Core::State::GameState;

// The records kept inside saved records come back member by member after the
// program is closed and started again on the same data folder.
class NestedRecordsRestartTest : public testkit::EngineFixture {
protected:
    // Drops a GameState that an earlier test in the same process may have left, so that
    // TryCreateWithDocumentPath starts from none.
    void SetUp() override {
        EngineFixture::SetUp();
        QF::Auth::BrainCloud::BrainCloudAuthService::ResetForTests();
        GameState::DestroyInstanceForTests();
    }
    // The state goes first, while the engine fixture still stands.
    void TearDown() override {
        GameState::DestroyInstanceForTests();
        EngineFixture::TearDown();
    }
    // A failed ASSERT_TRUE leaves only this function, not the test that called it. The old state
    // then stays alive and the test goes on reading its records, but the failure is already
    // recorded.
    void Restart() {
        ASSERT_TRUE(GameState::Instance()->Save(true));
        GameState::DestroyInstanceForTests();
        GameState::TryCreateWithDocumentPath(DataDir().string());
    }
    // The cast gives null when the controller's record is of another type, so callers assert the
    // result before using it. Neither type can be deduced, so both are spelled out at each call.
    template <class State, class Controller>
    std::shared_ptr<State> Record() {
        return std::dynamic_pointer_cast<State>(GameState::Instance()->Require<Controller>().Save());
    }
};

TEST_F(NestedRecordsRestartTest, TheAdsDayCountersOutliveTheProgram) {
    using namespace std::chrono_literals;
    GameState::TryCreateWithDocumentPath(DataDir().string());
    auto ads = Record<AdvertisementControllerState, AdvertisementController>();
    ASSERT_TRUE(ads);
    // The day runs on past the restart, so its counters stay.
    ads->NextRefreshTime = GameState::Instance()->Require<TimeController>().InterpolatedTime() + 12h;
    // The three maps differ in keys or counts, so a map read back into another's place would fail
    // its comparison.
    ads->DayInfo.PlacementUsesCount = {{"level_win", 2}};
    ads->DayInfo.AdWatchCount = {{"level_win", 1}, {"shop", 3}};
    ads->DayInfo.LastWatchLevel = {{"shop", 17}};
    ads->DayInfo.ShownInterstitialForLevelWin = true;
    ads->DayInfo.ShownShopByAd = true;
    ads->DayInfo.AtLeastOneLevelWon = true;
    Restart();
    const auto loaded = Record<AdvertisementControllerState, AdvertisementController>();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->DayInfo.PlacementUsesCount, (std::map<std::string, int32_t>{{"level_win", 2}}));
    EXPECT_EQ(loaded->DayInfo.AdWatchCount, (std::map<std::string, int32_t>{{"level_win", 1}, {"shop", 3}}));
    EXPECT_EQ(loaded->DayInfo.LastWatchLevel, (std::map<std::string, int32_t>{{"shop", 17}}));
    EXPECT_TRUE(loaded->DayInfo.ShownInterstitialForLevelWin);
    EXPECT_TRUE(loaded->DayInfo.ShownShopByAd);
    EXPECT_TRUE(loaded->DayInfo.AtLeastOneLevelWon);
}

TEST_F(NestedRecordsRestartTest, EachTracksUpgradeStatesOutliveTheProgram) {
    // Pointers to members let one loop body serve both tracks; the track's name only labels the
    // failures.
    const struct {
        const char* track;
        Dozered::Core::Controller::State::UpgradeAllRestaurantsState UpgradesControllerState::*member;
    } cases[] = {
        {"linear", &UpgradesControllerState::LinearUpgrades},
        {"prestige", &UpgradesControllerState::PrestigeUpgrades},
    };
    for (const auto& c : cases) {
        GameState::TryCreateWithDocumentPath(DataDir().string());
        auto upgrades = Record<UpgradesControllerState, UpgradesController>();
        ASSERT_TRUE(upgrades) << c.track;
        auto& restaurant = ((*upgrades).*c.member).RestaurantStatesByName["Quayside"];
        restaurant.UpgradeLevels["stove"] = 2;
        restaurant.UpgradeStates["stove"] = {true, 4};
        Restart();
        const auto loaded = Record<UpgradesControllerState, UpgradesController>();
        ASSERT_TRUE(loaded) << c.track;
        // Read with contains and at, never with operator[], which would create the very entry that
        // is being looked for.
        const auto& restaurants = ((*loaded).*c.member).RestaurantStatesByName;
        ASSERT_TRUE(restaurants.contains("Quayside")) << c.track;
        EXPECT_EQ(restaurants.at("Quayside").UpgradeLevels.at("stove"), 2) << c.track;
        const auto& state = restaurants.at("Quayside").UpgradeStates.at("stove");
        EXPECT_TRUE(state.IsShownUpgradeInRestaurant) << c.track;
        EXPECT_EQ(state.WatchedAdsForNextUpgrade, 4) << c.track;
        // The second track then starts from the folder that holds the first track's save. Each
        // round looks only at its own member, so what the first one left doesn't matter.
        GameState::DestroyInstanceForTests();
    }
}

// A running period keeps its end, a waiting one its duration.
TEST_F(NestedRecordsRestartTest, EndlessBoosterPeriodsOutliveTheProgram) {
    using namespace std::chrono_literals;
    // The added hours and minutes move the end away from midnight, so an end cut down to its day
    // would not compare equal.
    const EndlessBoosterState::DateTime end{std::chrono::sys_days{std::chrono::year{2031} / 3 / 4} + 5h + 6min};
    GameState::TryCreateWithDocumentPath(DataDir().string());
    auto boosters = Record<BoostersControllerState, BoostersController>();
    ASSERT_TRUE(boosters);
    boosters->EndlessBoostersState[BoosterType::KingsFeast] = EndlessBoosterState(end, 0s);
    // The smallest DateTime marks a period with no end yet, and it has to come back exactly, not
    // as some other early time.
    boosters->EndlessBoostersState[BoosterType::KitchenKnight] =
        EndlessBoosterState(EndlessBoosterState::DateTime::min(), 90min);
    Restart();
    const auto loaded = Record<BoostersControllerState, BoostersController>();
    ASSERT_TRUE(loaded);
    // Just the two boosters set above: loading adds no entries for the other types and keeps the
    // waiting one.
    ASSERT_EQ(loaded->EndlessBoostersState.size(), 2u);
    EXPECT_EQ(loaded->EndlessBoostersState.at(BoosterType::KingsFeast).EndTime, end);
    EXPECT_EQ(loaded->EndlessBoostersState.at(BoosterType::KingsFeast).PendingDuration, 0s);
    EXPECT_EQ(loaded->EndlessBoostersState.at(BoosterType::KitchenKnight).EndTime, EndlessBoosterState::DateTime::min());
    EXPECT_EQ(loaded->EndlessBoostersState.at(BoosterType::KitchenKnight).PendingDuration, 90min);
}

}  // namespace
