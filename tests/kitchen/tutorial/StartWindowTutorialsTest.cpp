/*
 * Runs the pre-level booster and difficulty tutorials on the start-level and replay windows, from
 * the window opening to the recorded completion. A test calls StartMeta, prepares the player's
 * boosters or the level's grade, stages a handler and only then opens the window, because the
 * opening is what starts the tutorial. The start window's booster variant has two steps, the
 * booster and the play button, while the replay variant ends at its first. The tests share the
 * fixture's tutorials manager and read the results from the step index, the booster amounts and
 * the list of recorded plays.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/model/TutorialsConfig.h"
#include "kitchen/windows/boosters/SelectableBoosterButton.h"
#include "progress/controller/ProgressController.h"
#include "tests/support/TutorialTestSupport.h"
#include "tutorial/view/HoleScreenView.h"
#include "tests/kitchen/windows/StartWindowsFixture.h"
#include "tutorial/scripted/BoosterTutorialHandlers.h"
#include "util/wrappers/ButtonWrapper.h"

namespace startwindowstest {
namespace {

using Dozered::Core::Controller::TutorialsController;
using Dozered::Manager::TutorialsManager;
using Dozered::Tutorial::Handler::BaseTutorialHandler;
using Dozered::Tutorial::Handler::Implementation::BaseLevelDifficultyTutorial;
using Dozered::Tutorial::Handler::Implementation::BasePreLevelBoosterTutorialHandler;
using Dozered::Tutorial::Handler::Implementation::FindSelectableBoosterButton;
using tutorialsupport::BuiltInSettings;
using tutorialsupport::StageCommon;

// The start-level and replay windows of the meta scene with its tutorials
// manager and overlay: the pre-level booster and the difficulty tutorials run
// on the real windows with their built-in step settings.
class StartWindowTutorialsTest : public StartWindowsTest {
protected:
    // The built-in tutorials are selected before the base fixture sets up, so anything created
    // there already finds them.
    void SetUp() override {
        tutorialsupport::UseBuiltInTutorials();
        StartWindowsTest::SetUp();
    }
    void TearDown() override {
        // The manager is created by StartMeta and not by SetUp, so it is still null if a test
        // stops before that call.
        if (tutorials) tutorials->DeInit();
        tutorials.reset();
        StartWindowsTest::TearDown();
        // The assets are static and would otherwise be seen by the next test.
        TutorialsController::SetAssets(nullptr);
    }
    // The level ten levels on, the meta scene's level and tutorials managers, the overlay loaded.
    void StartMeta() {
        Begin(10);
        SetFinishedLevels(10);
        Register(std::make_shared<M::MetaLevelManager>(Level(10)));
        Register(std::make_shared<M::PlayLevelFlowManager>());
        // Register hands back the manager, and the fixture keeps it for staging handlers and for
        // TearDown.
        tutorials = Register(std::make_shared<TutorialsManager>(Restaurant));
        auto load = State().Require<TutorialsController>().LoadTutorials({Dozered::Core::Common::SceneType::Start, "Start"});
        ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }, 60));
    }
    // Writes straight into the saved record, so the booster is unlocked without being granted: the
    // owned amount stays as it was. Unlocking twice changes nothing, since the record is a set.
    void Unlock(BoosterType type) {
        RecordOf<C::State::BoostersControllerState>(Boosters())->UnlockedBoosters.insert(type);
    }
    // Stages a handler by name with the step settings built in for that name. Most tests here want
    // a booster tutorial, hence the default type; the difficulty tests name their own.
    template <class T = BasePreLevelBoosterTutorialHandler>
    T* Stage(const std::string& name) {
        return StageCommon<T>(*tutorials, name, BuiltInSettings(name));
    }
    bool Shown(const std::string& name) { return State().Require<TutorialsController>().IsShownTutorial(tutorialsupport::CommonInfo(name)); }
    // Gives null when the window shows no such booster, so callers can tell a missing button from
    // one that does nothing.
    static Dozered::Utils::ComponentWrappers::ButtonWrapper* KingsFeastButton() {
        auto* button = FindSelectableBoosterButton(BoosterType::KingsFeast);
        return button ? button->Object()->GetComponent<Dozered::Utils::ComponentWrappers::ButtonWrapper>() : nullptr;
    }

    std::shared_ptr<TutorialsManager> tutorials;
};

TEST_F(StartWindowTutorialsTest, ALockedBoosterIsNeverTaught) {
    StartMeta();
    // Removes the unlock explicitly, so the test does not depend on what the starting record
    // holds.
    RecordOf<C::State::BoostersControllerState>(Boosters())->UnlockedBoosters.erase(BoosterType::KingsFeast);
    auto* tutorial = Stage("KingsFeast");
    ASSERT_NE(tutorial, nullptr);
    const int32_t owned = Boosters().GetBoosterAmount(BoosterType::KingsFeast);
    ASSERT_TRUE(OpenFromRoom());
    // Ten more frames leave room for a late start, so the checks below do not pass merely because
    // they came too soon.
    Frame(10);
    EXPECT_EQ(tutorial->CurrentStepIndex(), -1);
    EXPECT_FALSE(tutorials->IsActiveTutorial());
    EXPECT_EQ(Boosters().GetBoosterAmount(BoosterType::KingsFeast), owned) << "nothing granted";
}

// The single booster is granted when step 0 begins, not when the button is pressed. Pressing the
// button moves to step 1, and playing the level ends the tutorial.
TEST_F(StartWindowTutorialsTest, AFreshBoosterIsGrantedOnceAndTakenBeforePlay) {
    StartMeta();
    Unlock(BoosterType::KingsFeast);
    auto* tutorial = Stage("KingsFeast");
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(tutorial->IsEndlessBooster());
    // Read before the window opens, since the opening is what adds the one to try; later amounts
    // are compared with this one.
    const int32_t owned = Boosters().GetBoosterAmount(BoosterType::KingsFeast);
    auto* window = OpenFromRoom();
    ASSERT_TRUE(window);
    ASSERT_EQ(tutorial->CurrentStepIndex(), 0) << "the booster's button";
    auto* view = tutorials->TutorialView();
    ASSERT_TRUE(view && view->IsActive());
    EXPECT_EQ(view->HoleScreen()->HoleScreens.size(), 1u);
    EXPECT_EQ(Boosters().GetBoosterAmount(BoosterType::KingsFeast), owned + 1) << "one to try";
    // A booster the player has to take: a tap beside it does not move on.
    tutorial->OnTutorialScreenTap();
    EXPECT_EQ(tutorial->CurrentStepIndex(), 0);
    auto* booster = KingsFeastButton();
    ASSERT_NE(booster, nullptr);
    booster->Button()->Click();
    ASSERT_EQ(tutorial->CurrentStepIndex(), 1) << "the play button";
    Tap(*window);
    EXPECT_EQ(tutorial->CurrentStepIndex(), -1);
    EXPECT_TRUE(Shown("KingsFeast"));
    ASSERT_EQ(plays.size(), 1u);
    // The booster pressed in step 0 is the one the level starts with, and there is no other.
    EXPECT_EQ(plays[0].selected, std::vector<BoosterType>{BoosterType::KingsFeast});
    // The grant is once per booster: the tutorial run again after a lost level grants nothing more.
    Boosters().AddBoostersForTutorial(BoosterType::KingsFeast);
    EXPECT_EQ(Boosters().GetBoosterAmount(BoosterType::KingsFeast), owned + 1);
}

TEST_F(StartWindowTutorialsTest, AnEndlessBoosterIsNotGrantedATapMovesToPlayAndPlayStartsItsPeriod) {
    StartMeta();
    Unlock(BoosterType::KingsFeast);
    // The endless period is added as pending, so its 30 minutes do not begin to run until a level
    // is played.
    Boosters().AddEndlessBooster(BoosterType::KingsFeast, std::chrono::minutes(30), false);
    ASSERT_TRUE(Boosters().IsEndlessBoosterPending(BoosterType::KingsFeast));
    auto* tutorial = Stage("KingsFeast");
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->IsEndlessBooster());
    const int32_t owned = Boosters().GetBoosterAmount(BoosterType::KingsFeast);
    auto* window = OpenFromRoom();
    ASSERT_TRUE(window);
    ASSERT_EQ(tutorial->CurrentStepIndex(), 0);
    // With an endless booster at hand there is nothing to try out, so the amount stays unchanged
    // where a plain booster would give owned + 1.
    EXPECT_EQ(Boosters().GetBoosterAmount(BoosterType::KingsFeast), owned);
    // The same tap is ignored for a plain booster, which has to be pressed; here it moves on to
    // the play button.
    tutorial->OnTutorialScreenTap();
    ASSERT_EQ(tutorial->CurrentStepIndex(), 1) << "an endless booster needs no taking";
    Tap(*window);
    EXPECT_TRUE(Shown("KingsFeast"));
    // Pending and active change over together: the period leaves the waiting state as it starts.
    EXPECT_TRUE(Boosters().IsEndlessBoosterActive(BoosterType::KingsFeast)) << "the waiting period starts with the play";
    EXPECT_FALSE(Boosters().IsEndlessBoosterPending(BoosterType::KingsFeast));
}

TEST_F(StartWindowTutorialsTest, TheReplayVariantEndsOnATapBesideTheButton) {
    StartMeta();
    Unlock(BoosterType::KingsFeast);
    auto* tutorial = Stage("KingsFeast_Replay");
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(tutorial->IsReplayWindowTutorial);
    ASSERT_TRUE(OpenReplay());
    ASSERT_EQ(tutorial->CurrentStepIndex(), 0);
    // The replay variant has no play step, so this tap ends and records it, where the start
    // window's variant would stay at 0 or move on to 1.
    tutorial->OnTutorialScreenTap();
    EXPECT_EQ(tutorial->CurrentStepIndex(), -1);
    EXPECT_TRUE(Shown("KingsFeast_Replay"));
    EXPECT_FALSE(tutorials->IsActiveTutorial());
}

TEST_F(StartWindowTutorialsTest, OnceTheBoosterIsTaughtItsReplayVariantNoLongerWaitsForAWindow) {
    // As configured: the replay variant only for a player who has not had the first.
    auto config = std::make_shared<Config::TutorialsConfig>();
    for (const char* name : {"KingsFeast", "KingsFeast_Replay"}) {
        auto info = tutorialsupport::CommonInfo(name);
        info.Level = "0+";
        config->Tutorials.push_back(info);
    }
    Dozered::Core::Config::ProhibitionTutorialInfo first;
    first.Name = "KingsFeast";
    first.Restaurant = "Common";
    // back() is KingsFeast_Replay, the entry the loop added last, so the ban falls on the replay
    // variant and KingsFeast itself stays free to run.
    config->Tutorials.back().ProhibitedIfPlayed.push_back(first);
    StartMeta();
    // Setting the config on the port is not enough by itself; the controller takes it over on the
    // refresh that follows.
    port->Set(config);
    State().Require<TutorialsController>().TryRefreshConfig();
    Unlock(BoosterType::KingsFeast);
    // Both were initialised as the scene opened, before either was played.
    auto* tutorial = Stage("KingsFeast");
    auto* replay = Stage("KingsFeast_Replay");
    ASSERT_TRUE(tutorial && replay);
    auto* window = OpenFromRoom();
    ASSERT_TRUE(window);
    ASSERT_EQ(tutorial->CurrentStepIndex(), 0);
    KingsFeastButton()->Button()->Click();
    Tap(*window);
    ASSERT_TRUE(Shown("KingsFeast"));
    // Losing its settings is what keeps the replay handler from starting when its window opens
    // below.
    EXPECT_EQ(replay->GetTutorialSettings(), nullptr) << "ruled out by the one just played";
    // The start window is closed first, so that the replay window is the one a waiting tutorial
    // would react to.
    Hide(*window);
    ASSERT_TRUE(OpenReplay());
    Frame(5);
    EXPECT_EQ(replay->CurrentStepIndex(), -1);
    EXPECT_FALSE(tutorials->IsActiveTutorial());
    EXPECT_FALSE(Shown("KingsFeast_Replay"));
}

TEST_F(StartWindowTutorialsTest, AHardFurthestLevelIsExplainedWithoutHolesOnTheNextStartWindow) {
    StartMeta();
    const auto furthest = Progress().MaxProgressLevel();
    ASSERT_TRUE(furthest.IsValid());
    // The grade is set on the furthest level before the tutorial is staged, since that level
    // decides whether there is anything to explain.
    SetGrade(furthest.LevelIndex, DifficultyGrade::Hard);
    auto* tutorial = Stage<BaseLevelDifficultyTutorial>("HardLevel");
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->CurrentStepIndex(), -1) << "waits for the window";
    ASSERT_TRUE(OpenFromRoom());
    ASSERT_EQ(tutorial->CurrentStepIndex(), 0);
    // A booster tutorial cuts one hole around its button; this one points at no button, so the
    // list of holes is empty.
    EXPECT_TRUE(tutorials->TutorialView()->HoleScreen()->HoleScreens.empty()) << "the bubble and the dark screen only";
    tutorial->OnTutorialScreenTap();
    EXPECT_EQ(tutorial->CurrentStepIndex(), -1);
    EXPECT_TRUE(Shown("HardLevel"));
}

TEST_F(StartWindowTutorialsTest, ANormalFurthestLevelHasNoDifficultyTutorial) {
    StartMeta();
    SetGrade(Progress().MaxProgressLevel().LevelIndex, DifficultyGrade::Normal);
    auto* tutorial = Stage<BaseLevelDifficultyTutorial>("HardLevel");
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(OpenFromRoom());
    // A few frames with the window open show that the tutorial does not start late either.
    Frame(5);
    EXPECT_EQ(tutorial->CurrentStepIndex(), -1);
    EXPECT_FALSE(Shown("HardLevel"));
}

// The other pre-level boosters on their built-in steps: the start window's
// tutorial takes the player through the booster to the play button, the
// replay window's ends on a tap beside the booster.
struct PreLevelLesson {
    // Serves both as the name to stage and as the name of the generated test, so it has to be
    // unique among the parameters.
    const char* tutorial;
    BoosterType booster;
    // Selects the window to open and the expected course: true ends on a tap beside the booster,
    // false goes on to the play button.
    bool replay;
};

// The fixture already derives from testing::Test through its base, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class PreLevelBoosterLessonsTest : public StartWindowTutorialsTest, public testing::WithParamInterface<PreLevelLesson> {};

TEST_P(PreLevelBoosterLessonsTest, TheWindowTeachesTheBoosterToItsEnd) {
    const PreLevelLesson& lesson = GetParam();
    StartMeta();
    Unlock(lesson.booster);
    // Checked apart from staging, so that missing step settings are reported as such.
    ASSERT_NE(BuiltInSettings(lesson.tutorial), nullptr) << "its steps";
    auto* tutorial = Stage(lesson.tutorial);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->IsReplayWindowTutorial, lesson.replay);
    auto* window = lesson.replay ? OpenReplay() : OpenFromRoom();
    ASSERT_TRUE(window);
    ASSERT_EQ(tutorial->CurrentStepIndex(), 0) << "the booster's button";
    auto* view = tutorials->TutorialView();
    ASSERT_TRUE(view && view->IsActive());
    auto* button = FindSelectableBoosterButton(lesson.booster);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(view->HoleScreen()->HoleScreens.size(), 1u);
    if (lesson.replay) {
        tutorial->OnTutorialScreenTap();
    } else {
        // The booster is pressed through its wrapper, as in the tests above, because the start
        // window's variant does not move on until it is taken.
        button->Object()->GetComponent<Dozered::Utils::ComponentWrappers::ButtonWrapper>()->Button()->Click();
        ASSERT_EQ(tutorial->CurrentStepIndex(), 1) << "the play button";
        Tap(*window);
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].selected, std::vector<BoosterType>{lesson.booster}) << "taken into the level";
    }
    // Both branches meet here: whichever window was used, the tutorial must have ended, been
    // recorded and released the manager.
    EXPECT_EQ(tutorial->CurrentStepIndex(), -1);
    EXPECT_TRUE(Shown(lesson.tutorial));
    EXPECT_FALSE(tutorials->IsActiveTutorial());
}

// The suite prefix is left empty, and the last argument names the tests after their tutorial, for
// example NonStickShield_Replay, where GoogleTest would otherwise number them.
INSTANTIATE_TEST_SUITE_P(, PreLevelBoosterLessonsTest,
                         testing::Values(PreLevelLesson{"NonStickShield", BoosterType::NonStickShield, false},
                                         PreLevelLesson{"NonStickShield_Replay", BoosterType::NonStickShield, true},
                                         PreLevelLesson{"KitchenKnight_Replay", BoosterType::KitchenKnight, true}),
                         [](const auto& info) { return std::string(info.param.tutorial); });

}  // namespace
}  // namespace startwindowstest
