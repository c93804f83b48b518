#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/controller/DefsController.h"
#include "config/model/GameplayConfig.h"
#include "config/model/LiveEventConfigs.h"
#include "core/common/InternetWatcher.h"
#include "core/controller/TimeController.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "events/controller/CascadeEventController.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/events/StagedEventFixture.h"

namespace cascadetest {

using namespace economytest;
using Dozered::Core::Config::RewardItemInfo;
using Dozered::Core::Config::RewardItemInfoList;
using Dozered::Core::Config::RewardItemType;
using Dozered::Core::Config::RewardPackInfo;
using Dozered::Core::Controller::CascadeEventController;
using Dozered::Core::Rewards::RewardsTrack;
using stagedtest::FakeResources;
using stagedtest::Stage;

inline std::shared_ptr<RewardItemInfo> Info(const std::string& name, RewardItemType type, int32_t value) {
    return std::make_shared<RewardItemInfo>(name, type, value);
}

inline std::shared_ptr<RewardPackInfo> Pack(const std::string& name, RewardItemInfoList rewards) {
    auto pack = std::make_shared<RewardPackInfo>();
    pack->Name = name;
    pack->Rewards = std::move(rewards);
    return pack;
}

// The cascade event in a whole game state: its configuration from the loader,
// its art from the test, the internet switched by the test.
class CascadeEventControllerTest : public EconomyFixture {
protected:
    void SetUp() override {
        resources = std::make_shared<FakeResources>();
        resources->loaded = {"spring_view"};
        if (fakeArt) CascadeEventController::SetResourcesFactory([r = resources] { return r; });
        Dozered::Common::InternetWatcher::SetReachabilitySource([this] {
            return online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                          : engine::NetworkReachability::NotReachable;
        });
        // The event's hours stay the test's across restarts.
        Dozered::Core::Controller::TimeController::SetDeviceClockForTests([] { return T0; });
        EconomyFixture::SetUp();
        gameplay->Balance = std::make_shared<Dozered::Core::Config::BalanceInfo>();
        gameplay->Balance->PickaxeExchangeRate = 25;
        State().Require<::Dozered::Core::Controller::DefsController>().TryRefreshConfig();

        auto config = port->Set(std::make_shared<Dozered::Core::Config::CascadeEvent::CascadeEventConfig>());
        config->CascadeEventEventRootInfo = std::make_shared<QF::CascadeEvent::Configs::CascadeEventRootInfo>();
        config->CascadeEventEventRootInfo->EventInfos.push_back(stagedtest::Event(
            "spring", "spring_view", T0 - std::chrono::hours(1), T0 + std::chrono::hours(24),
            {Stage(10, "stage0", {{4, "sub0"}}), Stage(20, "stage1"), Stage(30, "stage2")}));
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
    void TearDown() override {
        EconomyFixture::TearDown();
        CascadeEventController::SetResourcesFactory({});
        Dozered::Core::Controller::TimeController::SetDeviceClockForTests({});
        Dozered::Common::InternetWatcher::SetReachabilitySource({});
    }

    CascadeEventController& Cascade() { return State().Require<CascadeEventController>(); }
    Dozered::Core::Controller::RewardsController& Rewards() {
        return State().Require<::Dozered::Core::Controller::RewardsController>();
    }
    // The values of the rewards queued on the cascade track, in order.
    std::vector<int32_t> Queued() {
        std::vector<int32_t> values;
        for (const auto& pending : Rewards().GetRewardsTrack(RewardsTrack::CascadeEvent))
            for (const auto& info : pending.RewardItemInfos) values.push_back(info->Value);
        return values;
    }

    bool online = true;
    // The event's art from the test (so the event runs from the start); else the controller's own.
    bool fakeArt = true;
    std::shared_ptr<FakeResources> resources;
};

}  // namespace cascadetest
