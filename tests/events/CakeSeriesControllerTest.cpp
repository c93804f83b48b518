/*
 * Drives the cake series through a whole game state: levels start and end by events fired on the
 * event manager, and the checks read the controller's answers. The series keeps two counts. A
 * level's end changes the future one at once, while the current one follows only when
 * ProcessEventItems commits it or the next level starts. The bonus goes by the current count, and
 * the tests measure it from outside, by how many cascade items a reward of 3 brings in.
 */
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "config/controller/DefsController.h"
#include "config/model/DefsConfig.h"
#include "core/events/LevelEvents.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "events/controller/CakeSeriesController.h"
#include "events/controller/CascadeEventController.h"
#include "foundation/events/EventManager.h"
#include "progress/controller/LevelStarted.h"
#include "tests/economy/EconomyFixture.h"
#include "values/LevelFinishReason.h"

namespace {

using namespace economytest;
using Dozered::Common::LevelFinishReason;
using Dozered::Core::Controller::CakeSeriesController;
using Dozered::Core::Controller::State::CakeSeriesControllerState;
using Dozered::Core::Rewards::RewardsTrack;
using QF::Events::EventManager;

class CakeSeriesControllerTest : public EconomyFixture {
protected:
    CakeSeriesController& Cakes() { return State().Require<CakeSeriesController>(); }
    // This refers to the controller's own record, so a write through it takes effect at once, with
    // no event fired.
    CakeSeriesControllerState& Record() { return *RecordOf<CakeSeriesControllerState>(Cakes()); }
    // The shown flag defaults to true because wins do not count before the start window has been
    // shown, as the first row of the table below checks.
    void Counts(int32_t current, int32_t future, bool shown = true) {
        Record().CurrentEventItemsCount = current;
        Record().FutureEventItemsCount = future;
        Record().IsStartWindowShown = shown;
    }
    void Finish(LevelFinishReason reason) { EventManager::Fire(Dozered::Events::LevelFinished{{}, reason}); }
    void StartLevel() { EventManager::Fire(Dozered::Events::LevelStarted{}); }
    // The cascade items that a reward window of 3 hands out now.
    int32_t CollectThreeCascadeItems() {
        // The growth is measured, not the total, so items left by earlier calls in the same test
        // do not matter: a call that goes from 6 pending items to 12 returns 6.
        const int32_t before =
            State().Require<::Dozered::Core::Controller::CascadeEventController>().PendingItemsCount();
        State().Require<::Dozered::Core::Controller::RewardsController>().AddPendingRewards(
            {std::make_shared<Dozered::Core::Config::RewardItemInfo>(
                "", Dozered::Core::Config::RewardItemType::CascadeEvent, 3)},
            "level", RewardsTrack::General);
        State().Require<::Dozered::Core::Controller::RewardsController>().CollectAllPendingRewards(
            RewardsTrack::General);
        return State().Require<::Dozered::Core::Controller::CascadeEventController>().PendingItemsCount() - before;
    }
};

TEST_F(CakeSeriesControllerTest, TableOfLevelEndings) {
    struct Case {
        const char* what;
        bool shown;
        int32_t current, future;
        LevelFinishReason reason;
        int32_t expectedFuture;
    };
    const Case cases[] = {
        {"start window never shown", false, 0, 0, LevelFinishReason::LevelWon, 0},
        {"a win adds a cake", true, 3, 3, LevelFinishReason::LevelWon, 4},
        {"the tenth win", true, 9, 9, LevelFinishReason::LevelWon, 10},
        {"no more than ten", true, 10, 10, LevelFinishReason::LevelWon, 10},
        {"a loss with the bonus on empties the series", true, 10, 10, LevelFinishReason::LevelLost, 0},
        {"leaving with the bonus on too", true, 10, 10, LevelFinishReason::PlayerLeft, 0},
        {"a loss without the bonus keeps the cakes", true, 6, 6, LevelFinishReason::LevelLost, 6},
        {"no reason takes the shown count back", true, 4, 7, LevelFinishReason::None, 4},
    };
    // The rows share one game state, so each sets all three fields of the record and takes nothing
    // over from the row before.
    for (const Case& c : cases) {
        Counts(c.current, c.future, c.shown);
        // In the last row the start turns the pair 4 and 7 into 7 and 7. If the pair were not set
        // again after it, taking the shown count back would end at 7, not 4.
        StartLevel();
        EXPECT_TRUE(Cakes().IsLevelPlaying()) << c.what;
        Counts(c.current, c.future, c.shown);  // the start brought the shown count up; keep the case's pair
        Finish(c.reason);
        EXPECT_FALSE(Cakes().IsLevelPlaying()) << c.what;
        EXPECT_EQ(Cakes().FutureEventItemsCount(), c.expectedFuture) << c.what;
        EXPECT_EQ(Cakes().CurrentItemsCount(), c.current) << c.what;  // the shown count waits for the meta screen
    }
}

TEST_F(CakeSeriesControllerTest, TheBonusDoublesCascadeItemsOnlyOnceTheTenthCakeIsShown) {
    Counts(9, 9);
    EXPECT_EQ(CollectThreeCascadeItems(), 3);
    // The win lifts the future count to 10 and leaves the current one at 9. That gap is the
    // activation stage: the bonus is earned but does not double anything yet.
    Finish(LevelFinishReason::LevelWon);
    EXPECT_TRUE(Cakes().IsEventBonusActivationStage());
    EXPECT_FALSE(Cakes().IsEventBonusActive());
    EXPECT_EQ(CollectThreeCascadeItems(), 3);  // the tenth cake is not on the meta screen yet

    // Starting at -1 tells a missing announcement from an announced count of 0.
    int32_t announced = -1;
    Cakes().OnEvenUpdated.Subscribe(this, QF::Events::Action<int32_t>([&](const int32_t& n) { announced = n; }));
    Cakes().ProcessEventItems();
    EXPECT_EQ(announced, 10);
    EXPECT_TRUE(Cakes().IsEventBonusActive());
    EXPECT_EQ(CollectThreeCascadeItems(), 6);

    // The loss sets the future count to 0 but leaves the current one at 10, so the bonus holds
    // until StartLevel brings the current count down.
    Finish(LevelFinishReason::LevelLost);
    EXPECT_TRUE(Cakes().IsEventBonusActive());  // off at the next commit or level start
    StartLevel();
    EXPECT_FALSE(Cakes().IsEventBonusActive());
    EXPECT_EQ(CollectThreeCascadeItems(), 3);
}

TEST_F(CakeSeriesControllerTest, TheSeriesIsLockedBelowItsLevelAndThenCountsNothing) {
    auto defs = port->Set(std::make_shared<Dozered::Core::Config::DefsConfig>());
    defs->Events = std::make_shared<Dozered::Core::Config::EventsInfo>();
    defs->Events->CakeSeriesMinLevel = 8;
    // The refresh comes after the section is filled in, so the controller reads the minimum level
    // of 8.
    State().Require<::Dozered::Core::Controller::DefsController>().TryRefreshConfig();
    // These two values sit on either side of the limit: with 6 levels finished the player is on
    // level 7 and the series is locked, with 7 finished he is on level 8 and it opens.
    SetFinishedLevels(6);
    Counts(10, 10);
    EXPECT_FALSE(Cakes().IsEventActive());
    EXPECT_FALSE(Cakes().IsEventBonusActive());
    EXPECT_EQ(CollectThreeCascadeItems(), 3);
    Finish(LevelFinishReason::LevelLost);
    // In an open series this loss would empty the count. Here the 10 stays, so the bonus works as
    // soon as the series opens.
    EXPECT_EQ(Cakes().FutureEventItemsCount(), 10);
    SetFinishedLevels(7);
    EXPECT_TRUE(Cakes().IsEventActive());
    EXPECT_EQ(CollectThreeCascadeItems(), 6);
}

TEST_F(CakeSeriesControllerTest, AGameClosedDuringALevelWithTheBonusOnCountsAsALoss) {
    Counts(10, 10);
    StartLevel();
    // The level was started but never finished, and the restart settles it: the future count falls
    // to 0, while the current one keeps its 10 for the meta screen to take down. Cakes() looks the
    // controller up at each call, so no reference from before the restart is used after it.
    Restart();
    EXPECT_EQ(Cakes().FutureEventItemsCount(), 0);
    EXPECT_FALSE(Cakes().IsLevelPlaying());
    EXPECT_EQ(Cakes().CurrentItemsCount(), 10);

    Counts(5, 5);
    StartLevel();
    Restart();
    EXPECT_EQ(Cakes().FutureEventItemsCount(), 5);  // without the bonus nothing is lost
}

TEST_F(CakeSeriesControllerTest, TheStartWindowIsAnnouncedOnceAndTheCheatKeepsToTheSeriesLength) {
    int started = 0;
    Cakes().OnEventStarted.Subscribe(this, QF::Events::Action<>([&] { ++started; }));
    EXPECT_TRUE(Cakes().CanShowEventStartWindow());
    Cakes().SetStartWindowShownState();
    Cakes().SetStartWindowShownState();
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(Cakes().CanShowEventStartWindow());

    Cakes().CheatSetEventItemsCounter(10);
    EXPECT_EQ(Cakes().CurrentItemsCount(), 10);
    // These are the nearest values outside 0 to 10. They are refused, not pulled into range: a
    // clamp would turn -1 into 0, but both counts stay at 10.
    for (int32_t refused : {11, -1}) {
        Cakes().CheatSetEventItemsCounter(refused);
        EXPECT_EQ(Cakes().CurrentItemsCount(), 10);
        EXPECT_EQ(Cakes().FutureEventItemsCount(), 10);
    }
    EXPECT_EQ(Cakes().ItemsLeftForUnlock(), 0);
}

TEST_F(CakeSeriesControllerTest, StoredCountsOutsideTheSeriesArePulledBackIntoIt) {
    // Loading clamps where the cheat refuses: 99 becomes 10 and -5 becomes 0, while 7 lies inside
    // the range and passes unchanged.
    for (const auto& [stored, expected] : std::vector<std::pair<int, int>>{{99, 10}, {-5, 0}, {7, 7}}) {
        nlohmann::ordered_json json = {{"CurrentEventItemsCount", stored}, {"FutureEventItemsCount", stored}};
        CakeSeriesControllerState record;
        from_json(json, record);
        EXPECT_EQ(record.CurrentEventItemsCount, expected) << stored;
        EXPECT_EQ(record.FutureEventItemsCount, expected) << stored;
    }
}

}  // namespace
