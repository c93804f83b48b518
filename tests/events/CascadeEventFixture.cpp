/*
 * Builds the world the cascade tests run in: fake art, a switchable internet, a fixed clock and a
 * small event of three stages with their reward packs. The global hooks are installed before the
 * base fixture starts and removed after it has shut down. The configuration is then put into the
 * port and refreshed into the controller, and one interval update starts the event. Tests reach
 * the controllers through the game state and read queued rewards as a flat list of values.
 */
#include "tests/events/CascadeEventFixture.h"

#include <chrono>

#include "config/controller/DefsController.h"
#include "config/model/GameplayConfig.h"
#include "config/model/LiveEventConfigs.h"
#include "config/model/RewardItemInfo.h"
#include "config/model/RewardPackInfo.h"
#include "core/common/InternetWatcher.h"
#include "core/controller/TimeController.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "events/controller/CascadeEventController.h"

namespace cascadetest {

using stagedtest::T0;

std::shared_ptr<RewardItemInfo> Info(const std::string& name, RewardItemType type, int32_t value) {
    return std::make_shared<RewardItemInfo>(name, type, value);
}

std::shared_ptr<RewardPackInfo> Pack(const std::string& name, std::vector<std::shared_ptr<RewardItemInfo>> rewards) {
    auto pack = std::make_shared<RewardPackInfo>();
    pack->Name = name;
    pack->Rewards = std::move(rewards);
    return pack;
}

CascadeEventControllerTest::CascadeEventControllerTest() = default;
CascadeEventControllerTest::~CascadeEventControllerTest() = default;

// The fakeArt flag is read here, so a test class that wants the controller's own art must clear it
// before SetUp runs.
void CascadeEventControllerTest::SetUp() {
    resources = std::make_shared<FakeResources>();
    // This name must match the view given to the event below, or the event finds no loaded art to
    // start with.
    resources->loaded = {"spring_view"};
    if (fakeArt) CascadeEventController::SetResourcesFactoryForTests([r = resources] { return r; });
    // The source captures this fixture and reads the online member at each call, so TearDown has
    // to remove it before the fixture dies.
    Dozered::Common::InternetWatcher::SetReachabilitySource([this] {
        return online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                      : engine::NetworkReachability::NotReachable;
    });
    // The event's hours stay the test's across restarts.
    Dozered::Core::Controller::TimeController::SetDeviceClockForTests([] { return T0; });
    EconomyFixture::SetUp();
    gameplay->Balance = std::make_shared<Dozered::Core::Config::BalanceInfo>();
    gameplay->Balance->PickaxeExchangeRate = 25;
    // The exchange rate was changed after the base set the state up, so the definitions are
    // refreshed to pick it up.
    State().Require<::Dozered::Core::Controller::DefsController>().TryRefreshConfig();

    // The object is filled in after it was handed to the port; that works because the refresh
    // comes only once it is complete.
    auto config = port->Set(std::make_shared<Dozered::Core::Config::CascadeEvent::CascadeEventConfig>());
    config->CascadeEventEventRootInfo = std::make_shared<QF::CascadeEvent::Configs::CascadeEventRootInfo>();
    // The window runs from one hour before the fixed clock to 24 hours after it, so the event is
    // already open. Its stages need 10 + 20 + 30 = 60 items in total.
    config->CascadeEventEventRootInfo->EventInfos.push_back(stagedtest::Event(
        "spring", "spring_view", T0 - std::chrono::hours(1), T0 + std::chrono::hours(24),
        {Stage(10, "stage0", {{4, "sub0"}}), Stage(20, "stage1"), Stage(30, "stage2")}));
    // The second stage1 pack is a deliberate duplicate: a lookup has to take the first, so 999
    // must not show up in the queue.
    config->RewardInfos = {Pack("sub0", {Info("Soft", RewardItemType::Currency, 5)}),
                           Pack("stage0", {Info("", RewardItemType::ArcheologyPickaxe, 2)}),
                           Pack("stage1", {Info("Soft", RewardItemType::Currency, 50)}),
                           Pack("stage2", {Info("Soft", RewardItemType::Currency, 500)}),
                           Pack("stage1", {Info("Soft", RewardItemType::Currency, 999)})};
    Cascade().TryRefreshConfig();
    Cascade().ActiveEventManager()->IntervalUpdate();
    if (fakeArt) {
        ASSERT_TRUE(Cascade().IsEventActive());
    }
}

// The base goes down first, while the art, clock and reachability hooks still answer.
void CascadeEventControllerTest::TearDown() {
    EconomyFixture::TearDown();
    CascadeEventController::SetResourcesFactoryForTests({});
    Dozered::Core::Controller::TimeController::SetDeviceClockForTests({});
    Dozered::Common::InternetWatcher::SetReachabilitySource({});
}

CascadeEventController& CascadeEventControllerTest::Cascade() { return State().Require<CascadeEventController>(); }

Dozered::Core::Controller::RewardsController& CascadeEventControllerTest::Rewards() {
    return State().Require<Dozered::Core::Controller::RewardsController>();
}

// Rewards are flattened across packs, so the length equals the number of queued entries only while
// each pack holds one item, as the packs here do.
std::vector<int32_t> CascadeEventControllerTest::Queued() {
    std::vector<int32_t> values;
    for (const auto& pending : Rewards().GetRewardsTrack(RewardsTrack::CascadeEvent))
        for (const auto& info : pending.RewardItemInfos) values.push_back(info->Value);
    return values;
}

}  // namespace cascadetest
