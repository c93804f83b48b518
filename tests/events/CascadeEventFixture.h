#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/codecs/RewardItemType.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/events/StagedEventFixture.h"
#include "values/RewardsTrack.h"

namespace Dozered::Core::Config {
class RewardItemInfo;
class RewardPackInfo;
}  // namespace Dozered::Core::Config

namespace Dozered::Core::Controller {
class CascadeEventController;
class RewardsController;
}  // namespace Dozered::Core::Controller

namespace cascadetest {

using namespace economytest;
using Dozered::Core::Config::RewardItemInfo;
using Dozered::Core::Config::RewardItemType;
using Dozered::Core::Config::RewardPackInfo;
using Dozered::Core::Controller::CascadeEventController;
using Dozered::Core::Rewards::RewardsTrack;
using stagedtest::FakeResources;
using stagedtest::Stage;

std::shared_ptr<RewardItemInfo> Info(const std::string& name, RewardItemType type, int32_t value);
std::shared_ptr<RewardPackInfo> Pack(const std::string& name, std::vector<std::shared_ptr<RewardItemInfo>> rewards);

// The cascade event in a whole game state: its configuration from the loader,
// its art from the test, the internet switched by the test (CascadeEventFixture.cpp).
class CascadeEventControllerTest : public EconomyFixture {
protected:
    CascadeEventControllerTest();
    ~CascadeEventControllerTest() override;

    void SetUp() override;
    void TearDown() override;

    CascadeEventController& Cascade();
    Dozered::Core::Controller::RewardsController& Rewards();
    // The values of the rewards queued on the cascade track, in order.
    std::vector<int32_t> Queued();

    bool online = true;
    // The event's art from the test (so the event runs from the start); else the controller's own.
    bool fakeArt = true;
    std::shared_ptr<FakeResources> resources;
};

}  // namespace cascadetest
