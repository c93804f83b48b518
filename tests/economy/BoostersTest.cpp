/*
 * Checks the boosters controller: counts, spending, tutorial grants, unlocking, endless periods
 * and what a save keeps. Results are read through its getters, through its live saved record and
 * from the event lists that the fixture fills, so a test can tell a stored change from an
 * announced one. Finished levels and the clock are set through the fixture, and the controller
 * takes them into account at its next call or event.
 */
#include "config/codecs/BoosterType.h"
#include "config/model/GameplayConfig.h"
#include "config/model/TutorialsConfig.h"
#include "core/events/LevelEvents.h"
#include "economy/boosters/BoosterTypeExtensions.h"
#include "economy/controller/BoostersController.h"
#include "foundation/events/EventManager.h"
#include "progress/controller/LevelController.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/foundation/LogCapture.h"
#include "tutorial/controller/TutorialsController.h"
#include "values/LevelFinishReason.h"

namespace economytest {
namespace {

using Dozered::Common::Enum::BoosterCategory;
using Dozered::Common::Enum::BoosterTypeExtensions;
using Dozered::Core::Controller::State::BoostersControllerState;

class BoostersTest : public EconomyFixture {
protected:
    // The reference points into the record that the controller holds, so fetch it again after a
    // Restart instead of keeping it.
    BoostersControllerState& Record() { return *RecordOf<BoostersControllerState>(Boosters()); }
};

TEST_F(BoostersTest, AddingBoosters) {
    {
        testlog::LogCapture log;
        // A negative amount is refused before anything is stored: not even an entry with 0 appears
        // in the record, which is how it differs from adding 0 below.
        Boosters().AddBoosters(BoosterType::KingsFeast, -2, "shop");
        EXPECT_TRUE(log.Contains("Invalid 'addBooster' value '-2'")) << log.Text();
        EXPECT_EQ(Boosters().GetBoosterAmount(BoosterType::KingsFeast), 0);
        EXPECT_TRUE(Record().BoostersPartsAmount.empty());
    }
    // Zero is stored and saved, but nothing changed, so nothing is announced.
    Boosters().AddBoosters(BoosterType::KingsFeast, 0, "shop");
    EXPECT_EQ(Record().BoostersPartsAmount.count(BoosterType::KingsFeast), 1u);
    EXPECT_TRUE(amountEvents.empty());

    Boosters().AddBoosters(BoosterType::KingsFeast, 3, "shop");
    // Exactly one event also proves that adding 0 above stayed silent. The new total and the
    // change are both 3 only because the count started at 0.
    ASSERT_EQ(amountEvents.size(), 1u);
    EXPECT_EQ(amountEvents[0].BoosterAmount, 3);
    EXPECT_EQ(amountEvents[0].ChangeAmount, 3);
    EXPECT_EQ(amountEvents[0].Reason, "shop");
}

TEST_F(BoostersTest, SpendingNeedsACountOrAFreeReplay) {
    EXPECT_FALSE(Boosters().TrySpendBoosterParts(BoosterType::TrashCan));
    // With a count of 0 the first attempt failed. An entry in this set lets the same call succeed,
    // and the free spending is still announced, with the reason "default".
    Boosters().NextReplayFreeBoosters.insert(BoosterType::TrashCan);
    EXPECT_TRUE(Boosters().TrySpendBoosterParts(BoosterType::TrashCan));
    EXPECT_EQ(amountEvents.back().Reason, "default");

    // At 0 a booster also leaves the running level.
    Level().SafeAddActiveBooster(BoosterType::KingsFeast, true);
    // The count was 0 already, so it is the value being set, not a drop from a higher one, that
    // takes the booster out of the level.
    Boosters().SetBoostersAmount(BoosterType::KingsFeast, 0, "cheat");
    EXPECT_FALSE(Level().IsBoosterActive(BoosterType::KingsFeast));
}

TEST_F(BoostersTest, TutorialGrantsAreGivenOnce) {
    Boosters().AddBoostersForTutorial(BoosterType::KitchenKnight);
    // The repeated grant is ignored because the type is already on the record of tutorial grants,
    // so the count stays 1. RemoveTutorialRecord below clears that entry.
    Boosters().AddBoostersForTutorial(BoosterType::KitchenKnight);
    EXPECT_EQ(Boosters().GetBoosterAmount(BoosterType::KitchenKnight), 1);
    EXPECT_EQ(amountEvents.back().Reason, "tutorial");
    Boosters().RemoveTutorialRecord(BoosterType::KitchenKnight);
    EXPECT_TRUE(Boosters().PreLevelTutorialBoosters().empty());
}

TEST_F(BoostersTest, WonLevelsUnlockByOpenLevel) {
    // Replaces the fixture's rows, which all open at level 0 and would leave nothing to wait for.
    gameplay->Boosters->Boosters = {Row(BoosterType::TrashCan, 5), Row(BoosterType::KingsFeast, 8)};
    // The count must be raised before the event is fired, because the unlock check runs inside the
    // event and reads the finished levels at that moment.
    const auto win = [&] {
        SetFinishedLevels(FinishedLevels() + 1);
        QF::Events::EventManager::Fire(Dozered::Events::LevelFinished{{}, Dozered::Common::LevelFinishReason::LevelWon});
    };
    // Four wins are one short of open level 5. The fifth reaches it, so an equal count is enough,
    // while KingsFeast still waits for 8.
    for (int i = 0; i < 4; ++i) win();
    EXPECT_FALSE(Boosters().IsBoosterUnlocked(BoosterType::TrashCan));
    win();
    EXPECT_TRUE(Boosters().IsBoosterUnlocked(BoosterType::TrashCan));
    EXPECT_FALSE(Boosters().IsBoosterUnlocked(BoosterType::KingsFeast));

    // A lost level unlocks nothing.
    SetFinishedLevels(8);
    // Eight finished levels would be enough for KingsFeast, so only the reason of the event keeps
    // it locked.
    QF::Events::EventManager::Fire(Dozered::Events::LevelFinished{{}, Dozered::Common::LevelFinishReason::LevelLost});
    EXPECT_FALSE(Boosters().IsBoosterUnlocked(BoosterType::KingsFeast));
}

TEST_F(BoostersTest, EndlessPeriods) {
    Boosters().AddEndlessBooster(BoosterType::NonStickShield, std::chrono::hours(1), true);
    SetNow(T0 + 10min);
    // A second period is added to the end of the running one, not to the current time: T0 + 1h
    // becomes T0 + 2h, where counting from now would give T0 + 1h 10min. The extension is
    // announced like the first start.
    Boosters().AddEndlessBooster(BoosterType::NonStickShield, std::chrono::hours(1), true);
    EXPECT_EQ(Boosters().GetEndlessBoosterEndTime(BoosterType::NonStickShield), T0 + 2h);
    EXPECT_EQ(endlessBoosterEvents.size(), 2u);

    // A waiting period starts when unlocked, from then on.
    Boosters().AddEndlessBooster(BoosterType::KingsFeast, std::chrono::minutes(30), false);
    EXPECT_TRUE(Boosters().IsEndlessBoosterPending(BoosterType::KingsFeast));
    EXPECT_FALSE(Boosters().IsEndlessBoosterActive(BoosterType::KingsFeast));
    // The hours spent waiting cost nothing: the 30 minutes count from the unlock at T0 + 12h and
    // end at T0 + 12h 30min.
    SetNow(T0 + 12h);
    Boosters().UpdateEndlessUnlocks(BoosterType::KingsFeast);
    EXPECT_EQ(Boosters().GetEndlessBoosterEndTime(BoosterType::KingsFeast), T0 + 12h + 30min);
    EXPECT_FALSE(Boosters().IsEndlessBoosterPending(BoosterType::KingsFeast));

    // Completing removes the state altogether, so its getter returns null, and the last event
    // reports the booster as no longer active.
    Boosters().CompleteEndlessBooster(BoosterType::KingsFeast);
    EXPECT_EQ(Boosters().GetEndlessBoosterState(BoosterType::KingsFeast), nullptr);
    EXPECT_FALSE(endlessBoosterEvents.back().Active);
}

TEST_F(BoostersTest, Categories) {
    struct Case {
        // A plain number, so that the table can hold values such as -1 and a failure prints which
        // one it was.
        int type;
        BoosterCategory category;
        std::string_view name;
    };
    const Case cases[] = {
        {1, BoosterCategory::PreLevel, "pre_level"},  {15, BoosterCategory::InLevel, "in_level"},
        {10, BoosterCategory::PostLevel, "post_level"}, {100, BoosterCategory::Hidden, "hidden"},
        {6, BoosterCategory::Hidden, "hidden"},        {-1, BoosterCategory::Hidden, "hidden"},
    };
    // A value outside the three level groups falls back to Hidden, a negative one included, so a
    // caller gets a category and a name for it too.
    for (const Case& c : cases) {
        const auto type = static_cast<BoosterType>(c.type);
        EXPECT_EQ(BoosterTypeExtensions::GetBoosterCategory(type), c.category) << c.type;
        EXPECT_EQ(BoosterTypeExtensions::GetBoosterCategoryName(type), c.name) << c.type;
    }
    EXPECT_EQ(BoosterTypeExtensions::GetBoosterTypeByName("TrashCan"), BoosterType::TrashCan);
    // The lookup is case-sensitive, and a name it does not find gives None instead of an error.
    EXPECT_EQ(BoosterTypeExtensions::GetBoosterTypeByName("trashcan"), BoosterType::None);
}

TEST_F(BoostersTest, TheRecordSurvivesARestart) {
    // Each call fills a different part of the record, with different amounts, so that values mixed
    // up in saving or loading would show.
    Boosters().AddBoosters(BoosterType::TrashCan, 4, "shop");
    Boosters().AddBoostersForTutorial(BoosterType::KingsFeast);
    Boosters().UnlockAllBoosters();
    Boosters().AddEndlessBooster(BoosterType::SweetDreams, std::chrono::minutes(90), true);
    Boosters().AddEndlessBooster(BoosterType::KitchenKnight, std::chrono::minutes(15), false);
    Boosters().SetUsedPostLevelBoosters(2);
    Boosters().TrackSoftPurchase(450);
    Restart();
    EXPECT_EQ(Boosters().GetBoosterAmount(BoosterType::TrashCan), 4);
    EXPECT_EQ(Boosters().PreLevelTutorialBoosters(), std::set<BoosterType>{BoosterType::KingsFeast});
    EXPECT_TRUE(Boosters().IsBoosterUnlocked(BoosterType::SweetDreams));
    // A running period is saved as the moment it ends, but a waiting one as its length, because it
    // has no end until it is unlocked.
    EXPECT_EQ(Boosters().GetEndlessBoosterEndTime(BoosterType::SweetDreams), T0 + 90min);
    EXPECT_EQ(Boosters().GetEndlessBoosterPendingTime(BoosterType::KitchenKnight), std::chrono::minutes(15));
    EXPECT_EQ(Boosters().UsedPostLevelBoosters(), 2);
    EXPECT_EQ(Boosters().TotalSpentForBooster(), 450);
}

TEST_F(BoostersTest, ATutorialGrantOfAnEarlierLevelIsDroppedOnLoad) {
    // The first two tutorials carry the names of the boosters granted below, which is how a grant
    // is matched to its tutorial.
    for (const char* name : {"KingsFeast", "KitchenKnight", "NonStickShield"}) {
        Dozered::Core::Config::TutorialInfo info;
        info.Name = name;
        info.Restaurant = "Common";
        tutorials->Tutorials.push_back(info);
    }
    Boosters().AddBoostersForTutorial(BoosterType::KingsFeast);
    Boosters().AddBoostersForTutorial(BoosterType::KitchenKnight);
    Tutorials().CompleteTutorial("KingsFeast", "Common");
    Tutorials().CompleteTutorial("KitchenKnight", "Common");
    // Raising the count between the completions puts the first two tutorials at an earlier level
    // than the third.
    SetFinishedLevels(FinishedLevels() + 1);
    Tutorials().CompleteTutorial("NonStickShield", "Common");
    // Called directly to run the clean-up done after loading on the live record, without a
    // Restart.
    Boosters().PostLoad();
    // Both tutorials were shown at an earlier level: their grants are spent.
    EXPECT_TRUE(Boosters().PreLevelTutorialBoosters().empty());
}

}  // namespace
}  // namespace economytest
