/*
 * Drives the cascade event's controller through a full game state and reads back what it queued on
 * the cascade reward track and where the event's progress stands. The tests share the stages set
 * up by the fixture: 10 items with a sub-stage at 4, then 20, then 30. Items reach the event
 * either directly or through a pending count that is processed later, and both paths must pay the
 * same rewards. Other tests cover pickaxe conversion, the cake bonus forecast, the item count of a
 * level and a damaged save.
 */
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
#include "events/archeology/controller/ArcheologyEventController.h"
#include "events/archeology/core/ArcheologySystem.h"
#include "events/controller/CakeSeriesController.h"
#include "events/controller/CascadeEventController.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/events/CascadeEventFixture.h"
#include "tests/events/StagedEventFixture.h"

namespace {

using namespace cascadetest;
using QF::CascadeEvent::CascadeEventProgress;

// 30 items pass the sub-stage at 4, close stage 0 at 10 and use the other 20 to close stage 1,
// which leaves the event at stage 2 with nothing collected in it.
TEST_F(CascadeEventControllerTest, StageAndSubStageRewardsAreQueuedInOrderWithPickaxesAsCoins) {
    // The items entering the event queue the rewards they cross, with no view to ask for them.
    Cascade().AddEventItems(30);
    const CascadeEventProgress to = *Cascade().EventProgress();
    EXPECT_EQ(to, (CascadeEventProgress{2, 0}));
    // sub0, then stage0 (2 pickaxes at 25 coins each), then stage1 (the first of its two packs).
    EXPECT_EQ(Queued(), (std::vector<int32_t>{5, 50, 50}));
    const auto& track = Rewards().GetRewardsTrack(RewardsTrack::CascadeEvent);
    ASSERT_EQ(track.size(), 3u);
    EXPECT_EQ(track[1].RewardItemInfos[0]->Type, RewardItemType::Currency);
    EXPECT_EQ(track[1].Source, "cascade_event_stage_reward");

    EXPECT_FALSE(Cascade().TryAddRewardsAsPending(to, to));  // nothing between a point and itself
    Cascade().AddEventItems(100);
    EXPECT_EQ(Queued().back(), 500);  // maxed: the last stage pays
    // Taken after the event is maxed, so the comparison below catches even one extra reward.
    const size_t queued = Queued().size();
    Cascade().AddEventItems(5);  // a won event takes no more items and pays nothing more
    EXPECT_EQ(Queued().size(), queued);
}

TEST_F(CascadeEventControllerTest, PendingItemsProcessedWithoutAnyViewStillPayTheStagesTheyCross) {
    Cascade().AddPendingEventItems(30);
    // The fixture's reachability source reads this member at each call, so flipping it takes
    // effect at once.
    online = false;
    Cascade().ProcessPendingEventItems();
    EXPECT_TRUE(Queued().empty());  // offline: nothing enters, nothing is paid
    online = true;
    // The same 30 items must still be pending here: the offline attempt may not drop them.
    Cascade().ProcessPendingEventItems();
    EXPECT_EQ(Cascade().EventProgress(), (CascadeEventProgress{2, 0}));
    EXPECT_EQ(Queued(), (std::vector<int32_t>{5, 50, 50}));
}

TEST_F(CascadeEventControllerTest, PickaxesStayPickaxesWhileAnArcheologyEventCanTakeThem) {
    auto& dig = State()
                    .Require<::Dozered::Core::Controller::ArcheologyEventController>()
                    .ArcheologySystem()
                    .ActiveEventManager();
    auto running = std::make_shared<Dozered::Core::Archeology::ArcheologyActiveEventState>();
    running->Id = "dig";
    // The latest possible end time keeps the dig from running out during the test.
    running->EndTime = std::chrono::system_clock::time_point::max();
    dig.Load(running);
    dig.SetIsActiveEventVisiblyStarted(true);
    // The flag is refreshed by hand after the dig was loaded behind the controllers' backs; the
    // pack lookup below depends on it.
    Cascade().RewardsFlow()->UpdateAllowConvertPickaxesToCoinsFlag();
    EXPECT_FALSE(Cascade().RewardsFlow()->AllowConvertPickaxesToCoins());
    auto pack = Cascade().GetRewardPackForEvent("stage0");
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->Rewards[0]->Type, RewardItemType::ArcheologyPickaxe);

    // Concluded, the event is filed at once off the event scene, and its pickaxes are coins again.
    dig.CheatConcludeActiveEvent(Dozered::Core::Archeology::ArcheologyEventFinishReason::Time);
    EXPECT_FALSE(dig.HasActiveEvent());
    // The pack is looked up again because the earlier one was built with pickaxes in it. 2
    // pickaxes at 25 coins give 50.
    pack = Cascade().GetRewardPackForEvent("stage0");
    EXPECT_EQ(pack->Rewards[0]->Type, RewardItemType::Currency);
    EXPECT_EQ(pack->Rewards[0]->Value, 50);
    EXPECT_EQ(Cascade().GetRewardPackForEvent(""), nullptr);
    EXPECT_EQ(Cascade().GetRewardPackForEvent("unknown"), nullptr);
}

TEST_F(CascadeEventControllerTest, TheCakeBonusDoublesTheQueuedItemsItPredicts) {
    // The items wait on the general track and have not entered the event, so the forecast has to
    // count queued rewards. Doubled, 3 become 6 and pass the sub-stage at 4.
    Rewards().AddPendingRewards({Info("", RewardItemType::CascadeEvent, 3)}, "level", RewardsTrack::General);
    EXPECT_FALSE(Cascade().WillGiveRewardsOnProgressAdvance(false));  // 3 items: short of the sub-stage at 4
    EXPECT_TRUE(Cascade().WillGiveRewardsOnProgressAdvance(true));
}

TEST_F(CascadeEventControllerTest, TotalItemsOfALevelCountTheTrophiesOnlyInAPrestigeRound) {
    struct Case {
        int32_t hearts, trophies;
        bool prestige;
        int32_t mult, expected;
    };
    // Outside a prestige round 3 hearts at multiplier 2 give 6 and the trophies are ignored.
    // Inside one the result is not the plain sum times the multiplier: 3 and 5 at 2 give 10, not
    // 16. Without hearts the trophies earn nothing.
    for (const Case& c : {Case{3, 5, true, 2, 10}, Case{3, 5, false, 2, 6}, Case{0, 9, true, 1, 0}, Case{7, 1, true, 1, 8}})
        EXPECT_EQ(CascadeEventController::CalculateTotalItemsCount(c.hearts, c.trophies, c.prestige, c.mult), c.expected)
            << c.hearts << " " << c.trophies << " " << c.prestige;
}

TEST_F(CascadeEventControllerTest, ADamagedEngineDocumentInTheSaveBootsIntoAnEmptyEvent) {
    auto record = RecordOf<Dozered::Core::Controller::State::CascadeEventControllerState>(Cascade());
    // A long run of unclosed braces is both malformed and deeply nested, so the parser has to
    // refuse it without bringing down the boot.
    record->CascadeEventSystemStateRaw = std::string(3000, '{');
    record->PendingItems = 4;
    Restart();
    // The pending count sits beside the engine document in the same record and must outlive its
    // loss.
    EXPECT_EQ(Cascade().PendingItemsCount(), 4);
    Cascade().ActiveEventManager()->IntervalUpdate();
    EXPECT_EQ(Cascade().EventProgress(), (CascadeEventProgress{0, 0}));  // a new run of the event
}

}  // namespace
