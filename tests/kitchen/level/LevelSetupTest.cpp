/*
 * Checks how a kitchen level is set up from its config record, the modifier, the win-streak scheme
 * and the player's progress, and what a level start does with boosters, lives and attempt counts.
 * A test calls Start first, changes configs or progress through the fixture, and then reads the
 * result from a params or level manager. The start tests drive the level controller instead:
 * StartLevel, in some tests ProcessAllActivePreLevelBoosters once the kitchen has loaded, then
 * FinishLevel or ReturnFromLevel. What the controller reports on the way is read from the
 * fixture's lists started, finished and levelLoads.
 */
#include "economy/boosters/BoosterTypeExtensions.h"
#include "kitchen/level/manager/LevelManagers.h"
#include "kitchen/level/manager/LevelParamsManager.h"
#include "tests/foundation/LogCapture.h"
#include "tests/kitchen/level/LevelFixture.h"

namespace leveltest {
namespace {

using Dozered::Common::LevelFinishReason;
using Dozered::Common::LevelStartParams;
using Dozered::Manager::KitchenLevelManager;
using Dozered::Manager::LevelParamsManager;

class LevelParamsTest : public LevelFixture {};

// The first argument of SetModifier scales the time: 90 s x 0.9 = 81 s. The manager is built anew
// after the change, so the test does not ask whether an existing one picks up a new modifier.
TEST_F(LevelParamsTest, TheModifierScalesTheLevelTime) {
    Start();
    EXPECT_EQ(LevelParamsManager(Level(0)).Timer(), TimeDelta::FromSec(90));
    SetModifier(0.9f, 1);
    EXPECT_EQ(LevelParamsManager(Level(0)).Timer(), TimeDelta::FromSec(81));
}

TEST_F(LevelParamsTest, TheSchemeChangesWaitSpawnAndComboByPercent) {
    struct Case {
        int32_t change;
        int64_t waitMs;
    };
    Start();
    // The second scheme value is a percentage added to the configured wait of 10000 ms: 20 gives
    // 10000 x 1.2 = 12000, -20 gives 8000, and 0 leaves the wait alone.
    for (const Case& c : {Case{20, 12000}, Case{-20, 8000}, Case{0, 10000}}) {
        SetScheme(0, c.change, 0, 0);
        EXPECT_EQ(LevelParamsManager(Level(0)).Wait().MsLong(), c.waitMs) << c.change;
    }
    // The other three values: -50 halves both combo times (4 s to 2 s and 6 s to 3 s), 40
    // lengthens the spawn time by that percentage to 7 s, and 15 is handed out unchanged for the
    // order sum.
    SetScheme(-50, 0, 40, 15);
    const LevelParamsManager params(Level(3));
    EXPECT_EQ(params.ComboNormal(), TimeDelta::FromSec(2));
    EXPECT_EQ(params.CombOrlane(), TimeDelta::FromSec(3));
    EXPECT_EQ(params.Spawn(), TimeDelta::FromSec(7));
    EXPECT_EQ(params.OrderSumChangePercentage(), 15);
    ASSERT_NE(params.Orders(), nullptr);
    // Addresses are compared, so the manager has to hand out the order list of the config record
    // itself, not a copy of it.
    EXPECT_EQ(params.Orders(), &levels->KitchenLevelInfo->Levels[3]->Orders);
    EXPECT_TRUE(params.Spawns().empty());
}

TEST_F(LevelParamsTest, WithoutASchemeTheConfiguredValuesHold) {
    Start();
    // The capture starts before the manager is built, so a message logged during construction is
    // caught too.
    testlog::LogCapture log;
    const LevelParamsManager params(Level(0));
    EXPECT_EQ(params.CombOrlane(), TimeDelta::FromSec(6));
    EXPECT_EQ(params.ComboNormal(), TimeDelta::FromSec(4));
    EXPECT_EQ(params.OrderSumChangePercentage(), 0);
    EXPECT_TRUE(log.Contains("No suitable WinStreakBalance scheme"));
}

// A developer's start at a level of a restaurant the player has not opened (one
// outside the restaurants' order): nothing counts as won there, so the level is
// the player's first and its win-streak scheme applies.
TEST_F(LevelParamsTest, AStartInAnUnopenedRestaurantKeepsTheFinishedCountAndItsScheme) {
    Start();
    SetScheme(0, 20, 0, 0);
    // The second restaurant shares the first one's level list. The refresh comes before the jump
    // so that the game state knows the new list by then.
    port->Set(levels, "Side");
    State().TryRefreshConfigs();
    Progress().Cheat_SetEpisodeLevel("Side", 2);
    const auto record = RecordOf<C::State::ProgressControllerState>(Progress());
    const auto* side = record->ActiveEpisodesState().Find("Side");
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->LevelIndex, 2);
    // The jump to index 2 does not count levels 0 and 1 as won: the index and the completed count
    // are separate fields of the record.
    EXPECT_EQ(side->CompletedLevelsCount, 0);
    EXPECT_EQ(side->TotalLevelCount, 20);
    EXPECT_EQ(Progress().FinishedLevelsCount(), 0);
    testlog::LogCapture log;
    EXPECT_EQ(LevelParamsManager(LevelId("Side", 2, LevelHandlerType::Normal)).Wait().MsLong(), 12000);
    EXPECT_FALSE(log.Contains("No suitable WinStreakBalance scheme"));
    // An opened restaurant keeps what was won there.
    SetFinishedLevels(3);
    // The jump goes back to index 1 after three wins, yet the count stays 3 instead of dropping to
    // the new index.
    Progress().Cheat_SetEpisodeLevel(Restaurant, 1);
    EXPECT_EQ(Progress().FinishedLevelsCount(), 3);
}

TEST_F(LevelParamsTest, PastTheLastLevelTheLastLevelsSchemeHolds) {
    // Every level finished: the meta screen sets up the last level again.
    Start();
    SetScheme(0, 20, 0, 0);
    streakConfig->Schemes[0].LevelMin = -1;  // the last level only
    State().TryRefreshConfigs();
    // With all 20 levels finished, the next index would be 20, past the end of the list. The
    // scheme has to be matched against index 19, or the wait would stay at 10000 ms.
    SetFinishedLevels(20);
    testlog::LogCapture log;
    EXPECT_EQ(LevelParamsManager(Level(19)).Wait().MsLong(), 12000);
    EXPECT_FALSE(log.Contains("No suitable WinStreakBalance scheme"));
}

class LevelManagerTest : public LevelFixture {};

TEST_F(LevelManagerTest, TheRecordDecidesKindTimeTargetAndVisitors) {
    Start();
    levels->KitchenLevelInfo->Levels[1]->Time = TimeDelta::Zero;
    // A zero time makes a Visitors level, a time above zero a Time level. Half a second shows that
    // the time is not cut to whole seconds before that choice, which would make it zero.
    levels->KitchenLevelInfo->Levels[2]->Time = TimeDelta::FromMsLong(500);
    levels->KitchenLevelInfo->Levels[2]->TargetInfo->Type = Dozered::Common::LevelTarget::like;
    levels->KitchenLevelInfo->Levels[2]->TargetInfo->Count = 7;
    EXPECT_EQ(KitchenLevelManager(Level(1)).LevelType(), Dozered::Common::LevelType::Visitors);
    EXPECT_EQ(KitchenLevelManager(Level(2)).LevelType(), Dozered::Common::LevelType::Time);
    EXPECT_EQ(KitchenLevelManager(Level(11)).VisitorsAmount(), 12);
    {
        const KitchenLevelManager plain(Level(0));
        EXPECT_EQ(plain.TargetInfo()->Count, 250);
        EXPECT_EQ(plain.VisitorWaitTimeModifier(), 1.0f);
        EXPECT_EQ(plain.BurnTimeModifier(), 1.0f);
    }
    // The time becomes 90 s x 0.5 = 45 s and the target 250 x 1.1 = 275. The unmodified manager
    // above shows that the wait and burn modifiers are 1 by default.
    SetModifier(0.5f, 1.1f, 2.0f, 1.5f);
    const KitchenLevelManager modified(Level(0));
    EXPECT_EQ(modified.TargetInfo()->Count, 275);
    EXPECT_EQ(modified.LevelTime(), TimeDelta::FromSec(45));
    EXPECT_EQ(modified.VisitorWaitTimeModifier(), 0.5f);
    EXPECT_EQ(modified.BurnTimeModifier(), 1.5f);
    // The like target of 7 becomes 7 x 1.5 = 10.5 and is reported as 10, so the half is not
    // rounded up. Scaling leaves the target's type alone.
    SetModifier(1, 1.5f);
    EXPECT_EQ(KitchenLevelManager(Level(2)).TargetInfo()->Count, 10);
    EXPECT_EQ(KitchenLevelManager(Level(2)).TargetInfo()->Type, Dozered::Common::LevelTarget::like);
    // A default id names no level and gives a null target, so callers have to check the pointer.
    EXPECT_EQ(KitchenLevelManager(LevelId()).TargetInfo(), nullptr);
}

TEST_F(LevelManagerTest, TheManagerFollowsTheProgress) {
    Start();
    // The manager is built before the win and the test never tells it about the change. It has to
    // move from level 0 to level 1 by itself.
    KitchenLevelManager manager(Level(0));
    Progress().FinishLevel(Level(0), LevelFinishReason::LevelWon);
    EXPECT_EQ(manager.CurrentLevelId(), Level(1));
}

class LevelStartTest : public LevelFixture {
protected:
    void StartLevel(int index, std::vector<BoosterType> chosen, bool fromReplay = false) {
        LevelCtl().StartLevel(LevelStartParams(Level(index), std::move(chosen), {}, fromReplay));
    }
    // Flattens the controller's list into pairs of type and purchased flag, so that one comparison
    // covers order, duplicates and payment.
    std::vector<std::pair<BoosterType, bool>> Active() {
        std::vector<std::pair<BoosterType, bool>> list;
        for (const auto& info : LevelCtl().ActiveBoosters()) list.emplace_back(info.Type, info.IsPurchased);
        return list;
    }
};

TEST_F(LevelStartTest, ABoosterChosenAndWonByAnAdIsListedOnceAndNotBought) {
    Start();
    // KingsFeast comes both from the ad and from the chosen list. The ad wins: the booster appears
    // once, first, and as not purchased, while NonStickShield from the chosen list alone counts as
    // purchased.
    Random().SelectPreLevelBoosterByAd(BoosterType::KingsFeast);
    StartLevel(0, {BoosterType::KingsFeast, BoosterType::NonStickShield});
    EXPECT_EQ(Active(), (std::vector<std::pair<BoosterType, bool>>{{BoosterType::KingsFeast, false},
                                                                    {BoosterType::NonStickShield, true}}));
    // The start uses up the ad's booster, so the next level does not get it again.
    EXPECT_TRUE(Random().SelectedPreLevelAdBoosters().empty());
    ASSERT_EQ(levelLoads.size(), 1u);
    EXPECT_EQ(levelLoads[0].usage, Dozered::Events::RandomBoosterUsage::Applied);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].RandomBoosterUsage, Dozered::Events::RandomBoosterUsage::Applied);
    EXPECT_EQ(started[0].ActiveBoosters->size(), 2u);
}

TEST_F(LevelStartTest, TheSpecialModeNeedsItsLevelAndAllThreePreLevelBoosters) {
    const std::vector<BoosterType> all{BoosterType::KingsFeast, BoosterType::NonStickShield, BoosterType::KitchenKnight};
    Start();
    // Index 9 with all three boosters is one level too early, and index 10 with two of them is one
    // booster short. Only the third start meets both conditions.
    SetFinishedLevels(9);
    StartLevel(9, all);
    EXPECT_FALSE(LevelCtl().IsBoosterActive(BoosterType::OrlaneLevel));
    LevelCtl().FinishLevel(false, LevelFinishReason::LevelLost);
    SetFinishedLevels(10);
    StartLevel(10, {BoosterType::KingsFeast, BoosterType::NonStickShield});
    EXPECT_FALSE(LevelCtl().IsBoosterActive(BoosterType::OrlaneLevel));
    LevelCtl().FinishLevel(false, LevelFinishReason::LevelLost);
    StartLevel(10, all);
    ASSERT_EQ(Active().size(), 4u);
    // The special mode is added by the controller as a fourth entry after the three chosen ones,
    // and it is not marked as purchased.
    EXPECT_EQ(Active().back(), std::make_pair(BoosterType::OrlaneLevel, false));
    EXPECT_EQ(levelLoads.back().usage, Dozered::Events::RandomBoosterUsage::No);
}

// Attempts are counted at the start of a level. The loss in between does not reset the number, and
// a start from the replay window counts like an ordinary one.
TEST_F(LevelStartTest, EachStartOfAnUnfinishedLevelIsAnotherAttempt) {
    Start();
    StartLevel(0, {});
    LevelCtl().FinishLevel(false, LevelFinishReason::LevelLost);
    StartLevel(0, {}, true);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].AttemptNumber, 1);
    EXPECT_EQ(started[1].AttemptNumber, 2);
    EXPECT_TRUE(levelLoads[1].fromReplay);
}

TEST_F(LevelStartTest, AMissingBoosterListCancelsTheStart) {
    Start();
    // A missing list is not the same as an empty one, which starts the level without boosters. The
    // cancelled start still leaves the level id set, but no start or load is reported.
    LevelCtl().StartLevel(LevelStartParams(Level(0), std::nullopt));
    EXPECT_EQ(LevelCtl().CurLevelId(), Level(0));
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(levelLoads.empty());
}

TEST_F(LevelStartTest, AWinGivesALifeAndAFailedLoadOnlyTheLifeTheStartTook) {
    struct Case {
        int32_t before;
        bool endless;
        bool failedLoad;  // the kitchen did not load: the life comes back at once
        // Read straight after the start, before a failed load gives the life back.
        int32_t afterStart;
        int32_t afterWin;
    };
    // Endless energy spends no life and keeps the lives at the maximum, so a win
    // adds one above it. A failed load gives the life back capped at the maximum
    // of 5, and the win after it gives nothing more.
    const Case cases[] = {{6, false, false, 5, 6}, {5, false, false, 4, 5}, {3, false, false, 2, 3},
                          {5, true, false, 5, 6},  {5, false, true, 4, 5},  {3, false, true, 2, 3},
                          {6, false, true, 5, 5},  {5, true, true, 5, 5}};
    Start();
    for (const Case& c : cases) {
        SetLives(c.before);
        if (c.endless) Energy().AddEndlessEnergy(TimeDelta::FromMin(30));
        StartLevel(0, {});
        EXPECT_EQ(Energy().EnergyAmount(), c.afterStart) << c.before;
        if (c.failedLoad) {
            // The result tells whether the start had spent a life, not whether the amount grew:
            // with 6 lives the start leaves 5, the call returns true and the cap keeps 5. A second
            // call has nothing left to return.
            EXPECT_EQ(LevelCtl().GiveBackSpentLife(), !c.endless) << c.before;
            EXPECT_FALSE(LevelCtl().GiveBackSpentLife());
        }
        LevelCtl().FinishLevel(true, LevelFinishReason::LevelWon);
        EXPECT_EQ(Energy().EnergyAmount(), c.afterWin) << c.before;
        // Ends the endless energy so that the next case spends lives again.
        Energy().CompleteEndlessEnergy();
    }
    // A loss returns nothing: 5 lives become 4 at the start and stay 4.
    SetLives(5);
    StartLevel(1, {});
    LevelCtl().FinishLevel(false, LevelFinishReason::LevelLost);
    EXPECT_EQ(Energy().EnergyAmount(), 4);
    ASSERT_FALSE(finished.empty());
    EXPECT_EQ(finished.back().FinishReason, LevelFinishReason::LevelLost);
}

TEST_F(LevelStartTest, PreLevelBoostersAreSpentOnlyAfterTheKitchenLoaded) {
    Start();
    Boosters().AddBoosters(BoosterType::KingsFeast, 2, "test");
    Boosters().AddBoostersForTutorial(BoosterType::NonStickShield);
    // Four sources in one start: KingsFeast is in stock, NonStickShield is a tutorial gift, and
    // the other two were never given. The start itself leaves the stock of 2 untouched.
    StartLevel(0, {BoosterType::KingsFeast, BoosterType::NonStickShield, BoosterType::KitchenKnight,
                   BoosterType::HiddenNoOvercook});
    EXPECT_EQ(Boosters().GetBoosterAmount(BoosterType::KingsFeast), 2);
    EXPECT_EQ(Active()[1], std::make_pair(BoosterType::NonStickShield, false));

    testlog::LogCapture log;
    // Spending happens here: the stock drops from 2 to 1 and the tutorial gift is used up.
    // KitchenKnight cannot be paid for and is logged, yet it stays active; the hidden booster
    // causes no message.
    LevelCtl().ProcessAllActivePreLevelBoosters();
    EXPECT_EQ(Boosters().GetBoosterAmount(BoosterType::KingsFeast), 1);
    EXPECT_EQ(Boosters().PreLevelTutorialBoosters().count(BoosterType::NonStickShield), 0u);
    EXPECT_TRUE(log.Contains("Can't use booster 'KitchenKnight' to start level Rest,0"));
    EXPECT_FALSE(log.Contains("HiddenNoOvercook"));
    EXPECT_TRUE(LevelCtl().IsBoosterActive(BoosterType::KitchenKnight));
    LevelCtl().FinishLevel(true, LevelFinishReason::LevelWon);
    EXPECT_TRUE(LevelCtl().ActiveBoosters().empty());
}

TEST_F(LevelStartTest, BoostersAnAdOrTheReplayWindowGaveAreNotTakenFromTheStock) {
    Start();
    Boosters().AddBoosters(BoosterType::KingsFeast, 1, "test");
    Boosters().AddBoosters(BoosterType::NonStickShield, 1, "test");
    // Only NonStickShield is paid from the stock here. KingsFeast keeps its 1 because the ad gave
    // it, and KitchenKnight works with none in stock because the replay window gave it.
    Random().SelectPreLevelBoosterByAd(BoosterType::KingsFeast);
    Boosters().NextReplayFreeBoosters = {BoosterType::KitchenKnight};
    StartLevel(0, {BoosterType::NonStickShield}, true);
    testlog::LogCapture log;
    LevelCtl().ProcessAllActivePreLevelBoosters();
    EXPECT_EQ(Boosters().GetBoosterAmount(BoosterType::KingsFeast), 1);
    EXPECT_EQ(Boosters().GetBoosterAmount(BoosterType::NonStickShield), 0);
    EXPECT_FALSE(log.Contains("Can't use booster"));
    EXPECT_TRUE(LevelCtl().IsBoosterActive(BoosterType::KitchenKnight));
    LevelCtl().FinishLevel(true, LevelFinishReason::LevelWon);

    // The next level's chosen booster is paid for again.
    StartLevel(1, {BoosterType::KingsFeast});
    // The free grant ended with the previous level, so KingsFeast now drops from 1 to 0.
    LevelCtl().ProcessAllActivePreLevelBoosters();
    EXPECT_EQ(Boosters().GetBoosterAmount(BoosterType::KingsFeast), 0);
}

TEST_F(LevelStartTest, ReturningForgetsTheLevel) {
    Start();
    StartLevel(0, {});
    // Returning clears the level id, so a finish that arrives later finds no valid level: it is
    // logged and leaves nothing to continue.
    LevelCtl().ReturnFromLevel();
    EXPECT_EQ(startLoads, 1);
    EXPECT_EQ(LevelCtl().CurLevelId(), LevelId::Empty);
    testlog::LogCapture log;
    LevelCtl().FinishLevel(true, LevelFinishReason::LevelWon);
    EXPECT_TRUE(log.Contains("LevelController.FinishLevel: Level is invalid. Maybe level was not started properly."));
    EXPECT_FALSE(LevelCtl().CanContinueOnWin());
}

}  // namespace
}  // namespace leveltest
