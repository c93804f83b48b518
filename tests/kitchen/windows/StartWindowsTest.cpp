/*
 * Drives the start, replay, pause, leave-confirm and ad break windows through the fixture, and
 * checks what they show and what they pass on. A test first sets up levels, grades, attempts and
 * boosters, then registers the managers it needs, opens a window, clicks its buttons and lets
 * frames run. The results are read from the window's own views and from fixture records such as
 * plays, finished and startLoads. Order matters inside a test: a manager or hook has to be in
 * place before the tap that relies on it.
 */
#include "core/state/ControllerTable.h"
#include "tests/kitchen/windows/StartWindowsFixture.h"
#include "upgrades/manager/UpgradeManager.h"
#include "kitchen/windows/boosters/BoosterTextGetter.h"
#include "kitchen/windows/boosters/BubbleBoosterDescriptionInfo.h"
#include "ui/common/PlainBubble.h"
#include "ui/common/art/UiArt.h"

namespace startwindowstest {
namespace {

// The title names the level to be played next, so it is the finished count plus one: 12 finished
// levels give "13". During a prestige the count is the round's own, and the round stands before it
// as a Roman numeral.
TEST_F(StartWindowsTest, TheTitleCountsTheNextLevelAndThePrestigeRound) {
    Begin(0);
    SetFinishedLevels(12);
    EXPECT_EQ(W::LevelTextFormatter::GetSimpleIndexText(), "13");
    EXPECT_EQ(W::LevelTextFormatter::GetLevelHeaderText(false), "Level 13");
    EXPECT_EQ(W::LevelTextFormatter::GetLevelHeaderText(true), "Royal level 13");

    // Round 1 carries no numeral: with 4 levels finished it gives plain "5", while round 3 with
    // the same 4 gives "III - 5". The row {2, 0} covers a round just begun, which starts at 1 and
    // not at 0.
    const struct {
        int32_t round, finished;
        const char* index;
    } rounds[] = {{3, 4, "III - 5"}, {1, 4, "5"}, {2, 0, "II - 1"}};
    for (const auto& row : rounds) {
        StartPrestige(row.round, row.finished);
        EXPECT_EQ(W::LevelTextFormatter::GetSimpleIndexText(), row.index) << row.round;
    }

    // The named header: the restaurant, a line break, then the episode's progress.
    windowsConfig->StartLevelWindow = std::make_shared<Config::StartLevelWindowInfo>();
    windowsConfig->StartLevelWindow->ShowHeaderWithName = true;
    // The header switch is set after Begin has run, so the state is asked to take up the configs
    // again before any header is read.
    State().TryRefreshConfigs();
    StartPrestige(3, 4);
    // The progress text is read from the controller and not written out, so these checks fix only
    // the frame around it: restaurant name, line break, prestige or royal word, numeral and dash.
    const std::string episode = Progress().GetCurrentEpisodeProgress();
    EXPECT_EQ(W::LevelTextFormatter::GetLevelHeaderText(false), "Burger Bar\nPrestige III - " + episode);
    EXPECT_EQ(W::LevelTextFormatter::GetLevelHeaderText(true), "Burger Bar\nRoyal III - " + episode);
    StartPrestige(1, 4);
    EXPECT_EQ(W::LevelTextFormatter::GetLevelHeaderText(false), "Burger Bar\nPrestige - " + episode);
    // The running flag is cleared straight in the stored record to get back to the linear levels.
    // The progress is then read afresh, because the text taken during the prestige need not hold
    // for them.
    RecordOf<C::State::ProgressControllerState>(Progress())->Prestige.IsPrestigeRunning = false;
    const std::string linear = Progress().GetCurrentEpisodeProgress();
    EXPECT_EQ(W::LevelTextFormatter::GetLevelHeaderText(false), "Burger Bar\n" + linear);
    EXPECT_EQ(W::LevelTextFormatter::GetLevelHeaderText(true), "Burger Bar\nRoyal - " + linear);
}

// Two conditions meet in the first-try block: no attempt so far and a graded level. One earlier
// attempt hides it on a Hard level, and a Normal level hides it even at zero attempts. The
// difficulty text follows the grade alone.
TEST_F(StartWindowsTest, TheStartWindowShowsTheFirstTryBlockOnlyAtTheFirstTryOfAGradedLevel) {
    const struct {
        int32_t attempts;
        DifficultyGrade grade;
        bool firstTry, difficultyText;
    } table[] = {
        {0, DifficultyGrade::Hard, true, true},
        {1, DifficultyGrade::Hard, false, true},
        {0, DifficultyGrade::Normal, false, false},
    };
    SetGrade(0, DifficultyGrade::Hard);
    Begin(0);
    // Grade and attempts are set before each opening, since the window is read straight after it
    // opens. The Hide at the end of a round closes the window before the next row opens one.
    for (const auto& row : table) {
        SetGrade(0, row.grade);
        SetAttempts(row.attempts);
        auto* window = OpenFromRoom();
        ASSERT_TRUE(window);
        EXPECT_EQ(Shown(window->FirstTryView->Object()), row.firstTry) << row.attempts;
        EXPECT_EQ(Shown(window->DifficultyText.Get()), row.difficultyText) << row.attempts;
        EXPECT_TRUE(Shown(window->LevelGoalsView->Object()));
        EXPECT_FALSE(Shown(window->LoseReasons->Object()));
        EXPECT_FALSE(window->IsReplay());
        EXPECT_EQ(TextOf(window->PlayButtonText), "Play");
        // Levels are indexed from 0 and shown from 1, so Level(0) reads "Level 1".
        EXPECT_EQ(TextOf(window->EpisodeName), "Level 1");
        // Goal 250 coins, limit 90 s.
        EXPECT_EQ(TextOf(window->LevelGoalsView->WindowLevelGoal->TargetCount), "250");
        EXPECT_EQ(TextOf(window->LevelGoalsView->ConstraintView->ConstraintCount), "90");
        Hide(*window);
    }
}

// One window goes through both halves: a refused tap must leave it usable, so that a later tap can
// still start the level.
TEST_F(StartWindowsTest, PlayStopsOfflineOrWithoutAValidLevelAndStartsWithTheSelectedBoosters) {
    Begin(0);
    Register(std::make_shared<M::PlayLevelFlowManager>());
    Own(BoosterType::NonStickShield);

    // Offline in play-only-with-internet mode: the no-internet window instead.
    int noInternet = 0;
    // The first service answers that the mode is on, and the second counts how often the
    // no-internet window is asked for. The counter is a local held by reference, so the services
    // have to be cleared before the test ends.
    Dozered::Common::InternetWatcher::SetServices({[] { return true; }, [&] { ++noInternet; }, {}});
    Dozered::Common::InternetWatcher::SetReachabilitySource([] { return engine::NetworkReachability::NotReachable; });
    auto* window = OpenFromRoom();
    ASSERT_TRUE(window);
    Tap(*window);
    EXPECT_EQ(noInternet, 1);
    EXPECT_TRUE(plays.empty());
    // Only the services are cleared here. The reachability source still answers NotReachable, so
    // the next tap goes through because the mode is no longer reported, not because the network
    // came back.
    Dozered::Common::InternetWatcher::SetServices({});

    // Online: the reward flow stops, the level starts with what is selected and the window's use ends.
    int cancelledBeforePlay = 0;
    // Adds 1 only while no play is recorded. A total of 1 therefore shows both that the rewards
    // flow was cancelled and that this came before the level start; a cancel after the start would
    // add 0.
    W::StartLevelFlows::Current().CancelRewardsFlow = [&] { cancelledBeforePlay += plays.empty(); };
    // Button 1 belongs to NonStickShield, the one booster owned here, as the recorded selection
    // confirms below.
    Tap(*window->Boosters->BoosterButtons[1]);
    Tap(*window);
    EXPECT_EQ(cancelledBeforePlay, 1);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].selected, std::vector<BoosterType>{BoosterType::NonStickShield});
    EXPECT_FALSE(plays[0].replay);
    EXPECT_FALSE(window->HasLevelInfo());
    // One selected booster is not enough for this achievement; the test with all three selected
    // expects it to be recorded.
    EXPECT_FALSE(State().Require<::Dozered::Core::Controller::Achievements::AchievementsController>().IsAchieved(
        "get_orlanemode"));
}

// With level 99 the window still opens but holds no level info. Its play button then has nothing
// to start: no play is recorded and the window stays visible.
TEST_F(StartWindowsTest, AnInvalidLevelStartsNothing) {
    Start();
    Register(std::make_shared<M::PlayLevelFlowManager>());
    Register(std::make_shared<M::KitchenLevelManager>(Level(99)));
    auto* window = OpenFromRoom();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->HasLevelInfo());
    Tap(*window);
    EXPECT_TRUE(plays.empty());
    EXPECT_TRUE(window->Controller()->IsVisible());
}

// The start is split in two here. The tap hands the upgrade window a close callback and hides the
// start window, and only running that callback starts the level.
TEST_F(StartWindowsTest, ADueUpgradeWindowShowsFirstAndItsCloseStartsTheLevel) {
    Begin(0);
    Register(std::make_shared<M::PlayLevelFlowManager>());
    Register(std::make_shared<M::UpgradeManager>(Level(0)));
    // Keeps the close callback so that the test decides when the upgrade window closes. Between
    // the tap and that moment plays must stay empty.
    std::function<void()> closeUpgrade;
    W::StartLevelFlows::Current().ShouldAutoShowUpgradeWindow = [] { return true; };
    W::StartLevelFlows::Current().ShowUpgradeWindow = [&](std::function<void()> onClose) { closeUpgrade = onClose; };
    auto* window = OpenFromRoom();
    ASSERT_TRUE(window);
    Tap(*window);
    ASSERT_TRUE(closeUpgrade);
    EXPECT_TRUE(plays.empty());
    // The start window is already hidden when the callback runs, so the level start must not
    // depend on it still being visible.
    ASSERT_TRUE(RunUntil([&] { return !window->Controller()->IsVisible(); }));
    closeUpgrade();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_FALSE(plays[0].replay);
}

TEST_F(StartWindowsTest, AFailedStartSetsTheWindowUpAgainWhenItIsShownAgain) {
    Begin(0);
    Register(std::make_shared<M::PlayLevelFlowManager>());
    // A refused start is still recorded in plays, which is why one entry is expected after the
    // first tap although no level began.
    canStart = false;
    auto* window = OpenFromRoom();
    ASSERT_TRUE(window);
    Tap(*window);
    ASSERT_EQ(plays.size(), 1u);
    // The energy window covers it; shown again, it is set up again and plays again.
    window->Controller()->Suspend();
    Frame(2);
    // With the listeners removed, the second tap can only work if showing the window again
    // attaches its play action anew. Without this line a listener left from the first set-up could
    // pass the test.
    window->PlayButton->RemoveAllListeners();
    window->Controller()->WakeUp();
    Frame(30);  // its show animation ends with the Shown moment
    canStart = true;
    Tap(*window);
    EXPECT_EQ(plays.size(), 2u);
}

// The special mode is on only while all three boosters are selected. The test takes it on, off and
// on again, and then plays, so that the caption, the bubble and the achievement are seen in one
// run.
TEST_F(StartWindowsTest, AllBoostersSelectedTurnsTheSpecialModeOnAndRecordsItsAchievement) {
    Begin(10);
    SetFinishedLevels(10);
    Register(std::make_shared<M::PlayLevelFlowManager>());
    for (BoosterType type : {BoosterType::KingsFeast, BoosterType::NonStickShield, BoosterType::KitchenKnight}) Own(type);
    std::vector<bool> changes;
    QF::Events::Action<W::AllBoosterSelectionChanged> onChange(
        [&](const W::AllBoosterSelectionChanged& e) { changes.push_back(e.IsSelected); });
    // Subscribed before the window opens, because the toggles already report during their set-up
    // and those three reports are checked too.
    QF::Events::EventManager::Subscribe<W::AllBoosterSelectionChanged>(this, onChange);
    auto* window = OpenFromRoom();
    ASSERT_TRUE(window);
    // Each toggle's set-up reported it off; then the taps.
    EXPECT_EQ(changes, (std::vector<bool>{false, false, false}));
    changes.clear();
    // The regular face has to be read before any booster is selected; afterwards the caption wears
    // the mode's face and there would be nothing to compare the return with.
    const engine::ui::TextMaterial regular = window->PlayButtonText->Material();
    for (auto& button : window->Boosters->BoosterButtons) Tap(*button);
    // The event tells whether all boosters are selected, not the state of the button tapped. The
    // first two taps turn a booster on and still report false, and the third reports true.
    EXPECT_EQ(changes, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(window->OrlaneView->IsOrlaneViewActive());
    EXPECT_EQ(window->OrlaneProgressBar->TextId(), W::OrlaneLevelProgressBar::ProgressFullTextId);
    EXPECT_FALSE(window->OrlaneView->RegularTitleContainer->ActiveSelf());
    // The play caption takes the mode's face, and gets its own back when a booster is dropped.
    EXPECT_EQ(window->PlayButtonText->Material(), window->OrlaneView->OrlanePlayButtonTextMaterial);
    EXPECT_NE(regular, window->OrlaneView->OrlanePlayButtonTextMaterial);
    Tap(*window->Boosters->BoosterButtons[0]);
    EXPECT_FALSE(window->OrlaneView->IsOrlaneViewActive());
    EXPECT_EQ(window->PlayButtonText->Material(), regular);
    // Selects the dropped booster again, so that the mode is on for the bubble and the later play
    // carries three boosters.
    Tap(*window->Boosters->BoosterButtons[0]);
    // The header's info button opens the bubble that tells what the mode gives.
    auto* bubble = window->OrlaneView->Bubble.Get();
    ASSERT_TRUE(bubble && window->OrlaneView->BubbleBoosterDescriptionBlock);
    EXPECT_EQ(window->OrlaneView->BubbleBoosterDescriptionBlock->BoosterTitle->GetText(),
              W::BoosterTextGetter::GetName(BoosterType::OrlaneLevel));
    EXPECT_FALSE(bubble->IsShown());
    window->OrlaneView->OpenDescriptionButton->Button()->Click();
    Frame(30);  // the bubble's pop-in
    EXPECT_TRUE(bubble->IsShown());
    Tap(*window);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].selected.size(), 3u);
    EXPECT_TRUE(State().Require<::Dozered::Core::Controller::Achievements::AchievementsController>().IsAchieved(
        "get_orlanemode"));
}

// Closing the replay window unplayed leaves the level, seen as one more start load. Once the level
// is replayed, the same close must not leave.
TEST_F(StartWindowsTest, TheReplayWindowShowsTheLoseReasonAndLeavesTheLevelWhenClosedWithoutPlay) {
    Begin(0);
    Register(std::make_shared<M::PlayLevelFlowManager>());
    auto* window = OpenReplay();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->IsReplay());
    EXPECT_TRUE(Shown(window->LoseReasons->Object()));
    EXPECT_FALSE(Shown(window->LevelGoalsView->Object()));
    EXPECT_EQ(TextOf(window->PlayButtonText), "Replay");
    // Over the reasons it says that the level was lost.
    std::string heading;
    // The title is found by its object name. If no text carries that name the heading stays empty,
    // and the comparison below fails as it does for a wrong text.
    for (auto* text : window->LoseReasons->Object()->GetComponentsInChildren<engine::ui::Text>(false))
        if (text->Object()->Name() == "Lose Reasons Title") heading = text->GetText();
    EXPECT_EQ(heading, "Level failed");
    // A timed level lost: the timer with the words that the time is up, and the money got over the target.
    EXPECT_EQ(TextOf(window->LoseReasons->ConstraintView->ConstraintCount), "Time is up");
    EXPECT_EQ(TextOf(window->LoseReasons->ProgressView->TargetCount), "0/250");
    // The count is taken just before hiding, so only the load caused by this close is measured.
    // The last check uses the same base: still before + 1 means that the second close added none.
    const int before = startLoads;
    Hide(*window);
    EXPECT_EQ(startLoads, before + 1);

    // Replayed: hiding no longer leaves.
    auto* again = OpenReplay();
    ASSERT_TRUE(again);
    Tap(*again);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].replay);
    Hide(*again);
    EXPECT_EQ(startLoads, before + 1);
}

// Music and sounds are separate settings: the music switch acts on the controller at the click and
// leaves the sounds on. The leave button goes through the opener set here and not straight out of
// the level.
TEST_F(StartWindowsTest, ThePauseWindowSwitchesSoundAtOnceAndItsLeaveAsksTheOpener) {
    Begin(0);
    int asked = 0;
    W::PauseWindow::SetExitConfirmOpener([&] { ++asked; });
    auto* window = Open<W::PauseWindow>([](W::PauseWindow& pause) { pause.Setup(); });
    ASSERT_TRUE(window);
    auto& sound = State().Require<::Dozered::Core::Controller::SoundController>();
    ASSERT_TRUE(sound.MusicEnabled());
    window->MusicSwitch->Button->Click();
    EXPECT_FALSE(sound.MusicEnabled());
    EXPECT_TRUE(sound.SoundsEnabled());
    // Without a kitchen windows helper the leave button does nothing.
    window->ExitLevelButton->Button()->Click();
    EXPECT_EQ(asked, 0);
    // The holder wraps a null helper and a dummy value. That the holder is registered is enough
    // for the leave button to call the opener.
    Register(std::make_shared<Dozered::Common::UI::WindowHelperHolder>(nullptr, std::make_shared<int>(0)));
    window->ExitLevelButton->Button()->Click();
    EXPECT_EQ(asked, 1);
}

// A game state made without the sound controller: the pause window still
// opens and closes, its sound switches doing nothing.
TEST_F(StartWindowsTest, ThePauseWindowOpensWithoutASoundController) {
    namespace S = Dozered::Core::State;
    // Rebuilds the game state from an empty controller table for the length of the test. The
    // destructor puts the saved table back, also when a failed ASSERT returns early, so the tests
    // that follow get their controllers.
    struct NoControllers {
        S::ControllerTable table = S::CurrentControllerTable();
        // The table member is initialised before this body runs, so the full table is saved before
        // it is emptied.
        NoControllers() { Remake({}); }
        ~NoControllers() { Remake(table); }
        // The new table goes in first, then the old state is destroyed and a new one made, so that
        // the state is created with the new table in place.
        static void Remake(S::ControllerTable with) {
            S::SetControllerTable(std::move(with));
            S::GameState::DestroyInstanceForTests();
            S::GameState::TryCreate();
        }
    } noControllers;
    // Guards the premise: if a sound controller were still there, the rest would pass without
    // testing anything.
    ASSERT_FALSE(S::GameState::Instance()->Get<::Dozered::Core::Controller::SoundController>());
    auto* window = Open<W::PauseWindow>([](W::PauseWindow& pause) { pause.Setup(); });
    ASSERT_TRUE(window);
    // These clicks have no visible result to check. They must merely do no harm, and the resume
    // click after them shows that the window still reacts.
    window->MusicSwitch->Button->Click();
    window->SoundSwitch->Button->Click();
    window->ResumeButton->Button()->Click();
    EXPECT_TRUE(RunUntil([&] { return !manager->HasWindows(); }));
}

// The confirm window lies over the pause window, so the stack holds two. Confirming has to close
// both, and the finish is read only once no window is left.
TEST_F(StartWindowsTest, ConfirmingTheLeaveClosesEveryWindowAndEndsTheLevelAsLeft) {
    Begin(0);
    auto* pause = Open<W::PauseWindow>([](W::PauseWindow& window) { window.Setup(); });
    ASSERT_TRUE(pause);
    auto* confirm = Open<W::ExitLevelConfirmWindow>([](W::ExitLevelConfirmWindow& window) { window.Setup(); });
    ASSERT_TRUE(confirm);
    EXPECT_EQ(manager->Stack().size(), 2u);
    confirm->ExitLevelButton->Button()->Click();
    ASSERT_TRUE(RunUntil([&] { return !manager->HasWindows(); }));
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].FinishReason, Dozered::Common::LevelFinishReason::PlayerLeft);
}

TEST_F(StartWindowsTest, AnAdBreakOfTextOnlyHidesItsPictureAndClosesAfterItsTime) {
    Begin(0);
    W::AdBreakWindow* window = nullptr;
    // The task from Init is kept outside the callback, so it lives on while the frames run. It is
    // optional because it exists only once the manager has called back.
    std::optional<engine::Task<>> running;
    manager->ShowWindow(WindowType::Of<W::AdBreakWindow>(), [&](BaseWindow& base) {
        window = dynamic_cast<W::AdBreakWindow*>(&base);
        running.emplace(window->Init(Dozered::Common::Enum::AdBreakType::TextOnly, 2.0f));
    });
    // The manager sets the window from its callback, so the condition tests the pointer before it
    // asks for visibility.
    ASSERT_TRUE(RunUntil([&] { return window && window->Controller()->IsVisible(); }));
    EXPECT_FALSE(window->BackgroundImage->Object()->ActiveSelf());
    // Half of the 2 second break has passed, so the window must still stand. The wait after it
    // covers the second half and the closing.
    Frame(60);  // one second
    EXPECT_TRUE(window->Controller()->IsVisible());
    ASSERT_TRUE(RunUntil([&] { return window->Controller()->State() == Dozered::Common::UI::WindowState::Hidden; }, 120));
}

// A break of a kind with a picture shows that kind's drawing.
TEST_F(StartWindowsTest, AnAdBreakWithAPictureShowsItsKindsDrawing) {
    Begin(0);
    using Kind = Dozered::Common::Enum::AdBreakType;
    // The two kinds run one after the other, each with a window of its own and a short break of
    // 0.5 s.
    for (const auto& [kind, picture] : {std::pair{Kind::CoffeeBreak, "AdBreak_Coffee"}, std::pair{Kind::CorgiBreak, "AdBreak_Corgi"}}) {
        W::AdBreakWindow* window = nullptr;
        std::optional<engine::Task<>> running;
        // kind comes from a structured binding, which a C++17 lambda may not capture directly; the
        // init-capture makes a copy of it.
        manager->ShowWindow(WindowType::Of<W::AdBreakWindow>(), [&, kind = kind](BaseWindow& base) {
            window = dynamic_cast<W::AdBreakWindow*>(&base);
            running.emplace(window->Init(kind, 0.5f));
        });
        ASSERT_TRUE(RunUntil([&] { return window && window->Controller()->IsVisible(); }));
        auto* art = window->BackgroundImage->Object()->GetComponent<Dozered::Common::UI::UiArtImage>();
        ASSERT_NE(art, nullptr);
        EXPECT_TRUE(window->BackgroundImage->Object()->ActiveSelf());
        EXPECT_EQ(art->Picture, picture);
        // Waiting for Hidden ends this break before window and running, which the callback holds
        // by reference, go out of scope and the next kind opens.
        ASSERT_TRUE(RunUntil([&] { return window->Controller()->State() == Dozered::Common::UI::WindowState::Hidden; }, 120));
    }
}

}  // namespace
}  // namespace startwindowstest
