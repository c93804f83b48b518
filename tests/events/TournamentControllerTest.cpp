// The combo tournament in a whole game state: the staged event with an entry
// stage, the leaderboard that joins after it, items after the end, the
// completion that clears the event, and the saved record.
#include <memory>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "config/model/LiveEventConfigs.h"
#include "core/common/InternetWatcher.h"
#include "core/controller/TimeController.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "engine/io/InputLimits.h"
#include "events/controller/TournamentController.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/events/BotsSettingsForTests.h"
#include "tests/events/StagedEventFixture.h"

namespace {

using namespace economytest;
using Dozered::Core::Config::RewardItemInfo;
using Dozered::Core::Config::RewardItemType;
using Dozered::Core::Config::RewardPackInfo;
using Dozered::Core::Controller::TournamentController;
using QF::CascadeEvent::CascadeEventFinishReason;
using QF::CascadeEvent::CascadeEventProgress;
using stagedtest::FakeResources;
using stagedtest::Stage;
using stagedtest::T0;
namespace BotConfigs = QF::TournamentBots::Configs;

// The leaderboard tables are indexed when a configuration is read.
struct ReadTournamentConfig : Dozered::Core::Config::TournamentConfig {
    // Makes the parsing hook callable from the fixture, which fills the configuration in code
    // instead of parsing it. Call it once the tables are in place, since a table added later would
    // miss the indexing.
    void Read() { OnAfterParsing(); }
};

// Builds a table with a single tier for places 1 to 50, which is wide enough for the player and
// the 49 bots of these tests. The coin amount is what tells the tests which table answered.
std::shared_ptr<Dozered::Core::Config::LeaderboardRewardsInfo> Table(const std::string& name, int32_t coins) {
    auto table = std::make_shared<Dozered::Core::Config::LeaderboardRewardsInfo>();
    table->Name = name;
    Dozered::Core::Config::LeaderboardReward first;
    first.MinPlace = 1;
    first.MaxPlace = 50;
    first.Rewards = {std::make_shared<RewardItemInfo>("Soft", RewardItemType::Currency, coins)};
    table->LeaderboardRewards = {first};
    return table;
}

// Runs the tournament on a fake clock, fake resources and a fixed network state. The event's
// stages need 10, 20 and 30 items, so the expected numbers below follow from those sizes.
class TournamentControllerTest : public EconomyFixture {
protected:
    // The three static hooks are set before the base SetUp(), so whatever it builds already sees
    // the fake resources, network and clock. The configurations follow, and the event is started
    // last.
    void SetUp() override {
        resources = std::make_shared<FakeResources>();
        resources->loaded = {"combo_view"};
        // The factory hands out the same object the fixture holds, so a test that later edits
        // resources->loaded changes what the controller finds.
        TournamentController::SetResourcesFactoryForTests([r = resources] { return r; });
        Dozered::Common::InternetWatcher::SetReachabilitySource(
            [] { return engine::NetworkReachability::ReachableViaLocalAreaNetwork; });
        // The lambda reads the member now at each call, so moving that member moves the device
        // clock. It captures this, which is why TearDown() has to remove it.
        Dozered::Core::Controller::TimeController::SetDeviceClockForTests([this] { return now; });
        EconomyFixture::SetUp();
        auto config = std::make_shared<ReadTournamentConfig>();
        config->CascadeEventEventRootInfo = std::make_shared<QF::CascadeEvent::Configs::CascadeEventRootInfo>();
        // The window runs from one hour before T0 to 48 hours after it. At T0 the event is
        // therefore open, 20 hours later it still is, and 49 hours later it is over.
        config->CascadeEventEventRootInfo->EventInfos.push_back(stagedtest::Event(
            "combo", "combo_view", T0 - std::chrono::hours(1), T0 + std::chrono::hours(48),
            {Stage(10, "entry"), Stage(20, "stage1", {{5, "sub1"}}), Stage(30, "stage2")}));
        auto pack = [](const std::string& name, int32_t coins) {
            auto p = std::make_shared<RewardPackInfo>();
            p->Name = name;
            p->Rewards = {std::make_shared<RewardItemInfo>("Soft", RewardItemType::Currency, coins)};
            return p;
        };
        // Each name matches a stage or sub-stage above. The entry stage gets no pack.
        config->RewardInfos = {pack("sub1", 5), pack("stage1", 50), pack("stage2", 500)};
        config->BotsSettingsInfo = botstest::BotsSettings();
        // With withOwnTable false the second table is named "other", which matches no event here,
        // so "default" with 100 coins applies. With true it is named "combo" like the event and
        // pays 700.
        config->LeaderboardRewardsInfo = {Table("default", 100), Table(withOwnTable ? "combo" : "other", 700)};
        config->Read();
        port->Set(std::shared_ptr<Dozered::Core::Config::TournamentConfig>(config));
        auto names = std::make_shared<Dozered::Core::Config::BotNamesConfig>();
        names->BotNames = std::make_shared<BotConfigs::BotNamesInfo>();
        port->Set(names);
        // Both configurations must be on the port before this refresh. The interval update after
        // it then starts the event.
        Tournament().TryRefreshConfig();
        Tournament().ActiveEventManager()->IntervalUpdate();
        // A fatal failure here makes GoogleTest skip the test body, so the tests can rely on a
        // running event.
        ASSERT_TRUE(Tournament().IsEventActive());
    }
    // The hooks are static and would leak into later tests. They are cleared after the base
    // TearDown(), so the game state still has them while it is taken down.
    void TearDown() override {
        EconomyFixture::TearDown();
        TournamentController::SetResourcesFactoryForTests({});
        Dozered::Core::Controller::TimeController::SetDeviceClockForTests({});
        Dozered::Common::InternetWatcher::SetReachabilitySource({});
    }

    // Looked up anew on each call, so code that runs after a restart reaches the current state's
    // controller. Don't keep the reference across Restart().
    TournamentController& Tournament() { return State().Require<TournamentController>(); }
    // Items are queued first and counted by the second call, so a test sees their effect as soon
    // as this returns.
    void Items(int32_t amount) {
        Tournament().AddPendingEventItems(amount);
        Tournament().ProcessPendingEventItems();
    }
    // The player comes back later: the game starts again on a later clock.
    void ComeBackAfter(int32_t hours) {
        // The clock moves before the restart, so the load itself already sees the later time.
        now += std::chrono::hours(hours);
        Restart();
    }
    // One round of updates by hand, with the time controller first so that the steps after it work
    // from the current clock.
    void Tick() {
        State().Require<Dozered::Core::Controller::TimeController>().Update();
        Tournament().ActiveEventManager()->IntervalUpdate();
        Tournament().Leaderboard().Refresh();
        Tournament().Update();
    }

    // Read inside SetUp(), so a derived fixture must set it before calling the base version.
    bool withOwnTable = false;
    DateTime now = T0;
    std::shared_ptr<FakeResources> resources;
};

TEST_F(TournamentControllerTest, TheEntryStageHoldsNoBotsAndNoPlaceReward) {
    EXPECT_TRUE(Tournament().IsStageForStartTournament(0));
    EXPECT_FALSE(Tournament().PlayerJoinedTournament());
    Tick();
    EXPECT_FALSE(Tournament().BotsGenerated());
    EXPECT_EQ(Tournament().GetLeaderboardReward(1), nullptr);
    // The gifts skip the entry stage: stage 1 (a sub-stage and itself) and stage 2.
    EXPECT_EQ(Tournament().CascadeEventMaxGiftsCount(), 3);
    // The recorded start is the clock's time when the event began for the player, not the
    // configured start an hour earlier.
    EXPECT_EQ(Tournament().StateRecord().StartEventTime, T0);

    Items(16);  // past the entry stage, and past stage 1's sub-stage
    // 16 items fill the entry stage's 10 and leave 6 in the stage at index 1.
    EXPECT_EQ(Tournament().EventProgress(), (CascadeEventProgress{1, 6}));
    EXPECT_TRUE(Tournament().PlayerJoinedTournament());
    // 6 items are past the sub-stage at 5 but short of the stage's 20, so one gift of the three is
    // collected.
    EXPECT_EQ(Tournament().CascadeEventCollectedGiftsCount(), 1);
    Tick();
    ASSERT_TRUE(Tournament().BotsGenerated());
    EXPECT_EQ(Tournament().StateRecord().TournamentState->BotsState->Bots.size(), 49u);
    // The score counts the entry stage's items too: 10 + 6.
    EXPECT_EQ(Tournament().CurrentPlayerScore(), 16);
    EXPECT_EQ(Tournament().CurrentGroup(), std::string("first"));
    // Every new bot starts at least at the entry stage's items.
    for (const auto& row : Tournament().GetLeaderboard()) EXPECT_GE(row.Score, 10);
    ASSERT_NE(Tournament().GetLeaderboardReward(1), nullptr);
    EXPECT_EQ(Tournament().GetLeaderboardReward(1)->front()->Value, 100);

    // The bots' scores move on with the clock.
    const auto sum = [&] {
        // The player's row is left out, so a change in the sum can come from the bots alone.
        int64_t total = 0;
        for (const auto& row : Tournament().GetLeaderboard()) total += row.IsPlayer ? 0 : row.Score;
        return total;
    };
    const int64_t before = sum();
    ComeBackAfter(20);
    Tick();
    EXPECT_TRUE(Tournament().BotsGenerated());
    const int64_t later = sum();
    EXPECT_GT(later, before);

    Restart();  // the leaderboard comes back from the save with the same scores
    EXPECT_EQ(sum(), later);
}

TEST_F(TournamentControllerTest, AfterTheEndItemsCountOnlyOnTheBoardUntilTheEventIsCompleted) {
    Items(12);
    Tick();
    ASSERT_TRUE(Tournament().BotsGenerated());
    ComeBackAfter(49);  // the load's first engine tick ends the event by time, and the load announces it
    EXPECT_TRUE(Tournament().StateRecord().LastEventTimeCompleted);
    int timeCompleted = 0;
    // The subscription comes after the load that made the announcement, so the expected count is
    // 0, not 1.
    Tournament().OnEventTimeCompleted.Subscribe(this, [&] { ++timeCompleted; });
    Tick();
    Tick();
    EXPECT_EQ(timeCompleted, 0);  // once per event
    EXPECT_TRUE(Tournament().IsEventActive());  // kept, out of time
    EXPECT_TRUE(Tournament().IsEventTimeCompleted());

    Items(30);
    // The 30 late items leave the stage where the first 12 put it, at 12 - 10 = 2, and go into
    // AdditionalItemsCount instead.
    EXPECT_EQ(Tournament().EventProgress(), (CascadeEventProgress{1, 2}));
    EXPECT_EQ(Tournament().StateRecord().AdditionalItemsCount, 30);
    Tick();
    // 12 items from the stages plus the 30 additional ones.
    EXPECT_EQ(Tournament().CurrentPlayerScore(), 42);

    // A conclusion before the player completes the event changes nothing.
    Tournament().ActiveEventManager()->IntervalUpdate();
    EXPECT_TRUE(Tournament().IsEventActive());
    // Taken before the event is completed, because completion resets the score and the place must
    // be compared with the saved one afterwards.
    const int32_t place = Tournament().GetPlayerPlaceInLeaderboard();
    Tournament().FinishEvent();
    EXPECT_TRUE(Tournament().StateRecord().AllowFinishTournament);
    // FinishEvent() has set the permission, and this update acts on it: it ends the event and
    // clears the record, the permission included. The place reached stays in LastPlaces.
    Tournament().ActiveEventManager()->IntervalUpdate();
    EXPECT_FALSE(Tournament().IsEventActive());
    const auto& record = Tournament().StateRecord();
    EXPECT_EQ(record.AdditionalItemsCount, 0);
    EXPECT_EQ(record.StartEventTime, DateTime::min());
    EXPECT_FALSE(record.AllowFinishTournament);
    EXPECT_EQ(record.TournamentState->LastPlaces, std::vector<int32_t>{place});
    EXPECT_EQ(record.TournamentState->CurrentPlayerScore, 0);
}

// A tournament stopped while its art was gone resumes from where it stood
// once the art is back; it still runs, so items fill its stages again.
TEST_F(TournamentControllerTest, ATournamentResumedAfterItsArtCameBackTakesItemsIntoItsStages) {
    Items(12);
    ASSERT_EQ(Tournament().EventProgress(), (CascadeEventProgress{1, 2}));
    // Empties the list the controller's factory shares, so the next interval update finds the
    // event's view missing and stops the event.
    resources->loaded.clear();
    Tournament().ActiveEventManager()->IntervalUpdate();
    EXPECT_FALSE(Tournament().IsEventActive());
    resources->loaded = {"combo_view"};
    Tournament().ActiveEventManager()->IntervalUpdate();
    ASSERT_TRUE(Tournament().IsEventActive());
    // The reason of the earlier stop remains after the resume, so it does not by itself mean that
    // the event is stopped now.
    EXPECT_EQ(Tournament().ActiveEventManager()->ActiveEventFinishReason(), CascadeEventFinishReason::Resources);
    EXPECT_EQ(Tournament().EventProgress(), (CascadeEventProgress{1, 2}));

    Items(5);
    // 2 + 5 = 7, which crosses the sub-stage at 5 and so earns its pack.
    EXPECT_EQ(Tournament().EventProgress(), (CascadeEventProgress{1, 7}));
    EXPECT_EQ(Tournament().StateRecord().AdditionalItemsCount, 0);
    // The sub-stage crossed on the way pays its pack.
    const auto& track = State().Require<Dozered::Core::Controller::RewardsController>().GetRewardsTrack(
        Dozered::Core::Rewards::RewardsTrack::ComboTournament);
    ASSERT_EQ(track.size(), 1u);
    EXPECT_EQ(track.front().Source, "tournament_event_stage_reward");
}

class TournamentOwnTableTest : public TournamentControllerTest {
protected:
    void SetUp() override {
        withOwnTable = true;
        TournamentControllerTest::SetUp();
    }
};

TEST_F(TournamentOwnTableTest, TheTableNamedAfterTheEventBeatsTheDefault) {
    // 12 items pass the entry stage, before which no place has a reward.
    Items(12);
    ASSERT_NE(Tournament().GetLeaderboardReward(3), nullptr);
    EXPECT_EQ(Tournament().GetLeaderboardReward(3)->front()->Value, 700);
}

TEST_F(TournamentControllerTest, TheSavedRecordRefusesABoardBeyondItsBounds) {
    Items(12);
    Tick();
    nlohmann::ordered_json json;
    to_json(json, Tournament().StateRecord());
    Dozered::Core::Controller::State::TournamentControllerState read;
    from_json(json, read);
    ASSERT_EQ(read.TournamentState->BotsState->Bots.size(), 49u);
    // The seed and the score are compared because a bot restored with other values would not carry
    // on from where it stood.
    EXPECT_EQ(read.TournamentState->BotsState->Bots[3]->RandomSeed,
              Tournament().StateRecord().TournamentState->BotsState->Bots[3]->RandomSeed);
    EXPECT_EQ(read.TournamentState->BotsState->Bots[3]->CurrentScore,
              Tournament().StateRecord().TournamentState->BotsState->Bots[3]->CurrentScore);

    // Each case below spoils one field in its own copy of the valid JSON, so a throw can be traced
    // to that field. The loop stops at one bot above the limit.
    auto tooMany = json;
    auto& bots = tooMany["TournamentState"]["BotsState"]["Bots"];
    while (bots.size() <= engine::InputLimits::MaxTournamentBots) bots.push_back(bots[0]);
    EXPECT_THROW(from_json(tooMany, read), std::exception);
    auto longName = json;
    longName["TournamentState"]["CurrentGroup"] = std::string(engine::InputLimits::MaxTournamentTextBytes + 1, 'g');
    EXPECT_THROW(from_json(longName, read), std::exception);
    auto wrongType = json;
    // A string stands where the list of places belongs, so the type alone must make the read fail.
    wrongType["TournamentState"]["LastPlaces"] = "3";
    EXPECT_THROW(from_json(wrongType, read), std::exception);
}

}  // namespace
