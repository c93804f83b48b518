#include "config/model/GameplayConfig.h"
#include "core/controller/TimeController.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "events/controller/CascadeEventController.h"
#include "kitchen/level/flows/RunningEvents.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/events/CascadeEventFixture.h"
#include "tests/events/StagedEventFixture.h"

// The cascade event in the whole game: the end of a level asks it whether it runs.
namespace {

using namespace cascadetest;
using QF::CascadeEvent::CascadeEventProgress;

TEST_F(CascadeEventControllerTest, AWonLevelsItemsWaitOfflineAndEnterTheEventOnline) {
    EXPECT_TRUE(Dozered::Manager::RunningEvents::IsCascadeEventActive());
    Rewards().AddPendingRewards({Info("", RewardItemType::CascadeEvent, 7)}, "level", RewardsTrack::General);
    Rewards().CollectAllPendingRewards(RewardsTrack::General);
    EXPECT_EQ(Cascade().PendingItemsCount(), 7);

    online = false;
    Cascade().ProcessPendingEventItems();
    EXPECT_EQ(Cascade().PendingItemsCount(), 7);
    EXPECT_EQ(Cascade().EventProgress(), (CascadeEventProgress{0, 0}));
    EXPECT_FALSE(Cascade().WillGiveRewardsOnProgressAdvance(false));

    online = true;
    EXPECT_TRUE(Cascade().WillGiveRewardsOnProgressAdvance(false));  // 7 items cross the sub-stage at 4
    Cascade().ProcessPendingEventItems();
    EXPECT_EQ(Cascade().PendingItemsCount(), 0);
    EXPECT_EQ(Cascade().EventProgress(), (CascadeEventProgress{0, 7}));

    Restart();  // the engine's document and the pending count live in the save
    EXPECT_EQ(Cascade().EventProgress(), (CascadeEventProgress{0, 7}));
    EXPECT_EQ(Cascade().StateRecord().PendingItems, 0);
}

}  // namespace
