/*
 * Builds a running three-stage combo event inside a full game state and gives tests short steps to
 * drive it. Setup redirects the art resources, reachability and device clock to fixture members,
 * feeds hand-made configs through the port, then has the controller pick them up and start the
 * event. From there tests add items, tick the controllers, jump past the end or open the window,
 * all against that one shared state. Teardown undoes this in reverse, windows before the game
 * state and the redirects last.
 */
#include "tests/events/TournamentViewsFixture.h"
#include "core/controller/TimeController.h"

#include <chrono>

#include "analytics/controller/AchievementsController.h"
#include "config/model/LeaderboardReward.h"
#include "config/model/LeaderboardRewardsInfo.h"
#include "core/common/InternetWatcher.h"
#include "economy/controller/RewardsController.h"
#include "events/ui/CascadeEventViews.h"
#include "tests/events/BotsSettingsForTests.h"
#include "tests/events/StagedViewChecks.h"

namespace tournamenttest {

using Dozered::Core::Controller::TournamentController;

void TournamentViewsTest::SetUp() {
    resources = std::make_shared<stagedtest::FakeResources>();
    resources->loaded = {"combo_view"};
    TournamentController::SetResourcesFactoryForTests([r = resources] { return r; });
    // Reads the member on each call, so a test that sets online to false midway takes effect
    // without installing a new source.
    Dozered::Common::InternetWatcher::SetReachabilitySource([this] {
        return online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork : engine::NetworkReachability::NotReachable;
    });
    Dozered::Core::Controller::TimeController::SetDeviceClockForTests([this] { return now; });
    Dozered::Events::UI::TournamentViewTypes::Register();
    Dozered::Events::UI::StagedEventViewTypes::Register();
    EconomyFixture::SetUp();
    auto config = std::make_shared<ReadTournamentConfig>();
    config->CascadeEventEventRootInfo = std::make_shared<QF::CascadeEvent::Configs::CascadeEventRootInfo>();
    // The event is already an hour old at T0 and ends 48 hours after it. The stage sizes add up:
    // 10 items pass the entry stage, 30 the second and 60 the last, so 3 items leave 7 to go.
    config->CascadeEventEventRootInfo->EventInfos.push_back(stagedtest::Event(
        "combo", "combo_view", T0 - std::chrono::hours(1), T0 + std::chrono::hours(48),
        {stagedtest::Stage(10, "entry"), stagedtest::Stage(20, "stage1"), stagedtest::Stage(30, "stage2")}));
    auto pack = [](const std::string& name, int32_t coins) {
        auto p = stagedviewtest::Pack({stagedviewtest::Coins(coins)});
        p->Name = name;
        return p;
    };
    config->RewardInfos = {pack("stage1", 50), pack("stage2", 500)};
    config->BotsSettingsInfo = botstest::BotsSettings();
    auto table = std::make_shared<Dozered::Core::Config::LeaderboardRewardsInfo>();
    table->Name = "default";
    Dozered::Core::Config::LeaderboardReward prizes;
    // Places count from 1 and both ends are included, while the board's player index counts from
    // 0: index 9 is still a prize place, index 10 is not.
    prizes.MinPlace = 1;
    prizes.MaxPlace = 10;
    prizes.Rewards = {stagedviewtest::Coins(100)};
    table->LeaderboardRewards = {prizes};
    config->LeaderboardRewardsInfo = {table};
    // Runs the protected after-parsing step by hand, since no parser built this config; the fields
    // must be filled before it.
    config->Read();
    port->Set(std::shared_ptr<Dozered::Core::Config::TournamentConfig>(config));
    auto names = std::make_shared<Dozered::Core::Config::BotNamesConfig>();
    names->BotNames = std::make_shared<QF::TournamentBots::Configs::BotNamesInfo>();
    port->Set(names);
    Tournament().TryRefreshConfig();
    Tournament().ActiveEventManager()->IntervalUpdate();
    ASSERT_TRUE(Tournament().IsEventActive());
    windows.SetUp(DataDir());
}

void TournamentViewsTest::TearDown() {
    windows.TearDown();
    EconomyFixture::TearDown();
    // The reachability and clock lambdas hold this fixture's pointer, so they must not outlive the
    // test.
    TournamentController::SetResourcesFactoryForTests({});
    Dozered::Core::Controller::TimeController::SetDeviceClockForTests({});
    Dozered::Common::InternetWatcher::SetReachabilitySource({});
}

void TournamentViewsTest::Items(int32_t amount) {
    Tournament().AddPendingEventItems(amount);
    Tournament().ProcessPendingEventItems();
}

void TournamentViewsTest::Tick() {
    State().Require<Dozered::Core::Controller::TimeController>().Update();
    Tournament().ActiveEventManager()->IntervalUpdate();
    Tournament().Leaderboard().Refresh();
    Tournament().Update();
}

void TournamentViewsTest::EndByTime() {
    Tick();  // the bots join the player who passed the entry stage
    // 49 hours from T0 passes the 48-hour end by one. The member feeds the device clock and SetNow
    // passes the same time to the base fixture, so both move together.
    now += std::chrono::hours(49);
    SetNow(now);
    Tick();
    ASSERT_TRUE(Tournament().IsEventTimeCompleted())
        << static_cast<int>(Tournament().ActiveEventManager()->ActiveEventFinishReason()) << " active "
        << Tournament().IsEventActive() << " dt " << std::chrono::duration_cast<std::chrono::hours>(Now() - T0).count();
}

Dozered::Events::UI::TournamentWindow* TournamentViewsTest::OpenWindow() {
    Dozered::Events::UI::TournamentWindow::Open();
    // Null means either that the window did not become visible on top in time or that the top
    // window has another type.
    if (!RunUntil([&] { return windows.TopType() == "TournamentWindow" && windows.Top()->IsVisible(); })) return nullptr;
    return dynamic_cast<Dozered::Events::UI::TournamentWindow*>(windows.Top()->Window());
}

bool TournamentViewsTest::Achieved(const std::string& id) {
    return State().Require<Dozered::Core::Controller::Achievements::AchievementsController>().IsAchieved(id);
}

std::vector<std::string> TournamentViewsTest::GeneralSources() {
    std::vector<std::string> sources;
    for (const auto& reward : State().Require<Dozered::Core::Controller::RewardsController>().GetRewardsTrack(
             Dozered::Core::Rewards::RewardsTrack::General))
        sources.push_back(reward.Source);
    return sources;
}

}  // namespace tournamenttest
