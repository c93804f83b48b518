#include "tests/kitchen/windows/StartWindowsFixture.h"

namespace startwindowstest {
namespace {

TEST_F(StartWindowsTest, TheTitleCountsTheNextLevelAndThePrestigeRound) {
    Begin(0);
    SetFinishedLevels(12);
    EXPECT_EQ(W::LevelTextFormatter::GetSimpleIndexText(), "13");
    EXPECT_EQ(W::LevelTextFormatter::GetLevelHeaderText(false), "Level 13");
    EXPECT_EQ(W::LevelTextFormatter::GetLevelHeaderText(true), "Royal level 13");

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
    State().TryRefreshConfigs();
    StartPrestige(3, 4);
    const std::string episode = Progress().GetCurrentEpisodeProgress();
    EXPECT_EQ(W::LevelTextFormatter::GetLevelHeaderText(false), "Burger Bar\nPrestige III - " + episode);
    EXPECT_EQ(W::LevelTextFormatter::GetLevelHeaderText(true), "Burger Bar\nRoyal III - " + episode);
    StartPrestige(1, 4);
    EXPECT_EQ(W::LevelTextFormatter::GetLevelHeaderText(false), "Burger Bar\nPrestige - " + episode);
    RecordOf<C::State::ProgressControllerState>(Progress())->Prestige.IsPrestigeRunning = false;
    const std::string linear = Progress().GetCurrentEpisodeProgress();
    EXPECT_EQ(W::LevelTextFormatter::GetLevelHeaderText(false), "Burger Bar\n" + linear);
    EXPECT_EQ(W::LevelTextFormatter::GetLevelHeaderText(true), "Burger Bar\nRoyal - " + linear);
}

// The lose warning's reminders, in pages of three.
class LoseWarningTest : public StartWindowsTest {
protected:
    struct Parts {
        W::LoseWarningView* view;
        std::vector<engine::GameObject*> blocks;  // life, event, tournament, first try, cake, win streak
    };
    Parts Make() {
        auto& root = GetWorld().CreateObject("Warning");
        auto& view = root.AddComponent<W::LoseWarningView>();
        auto child = [&](const char* name) -> engine::GameObject& {
            auto& object = GetWorld().CreateObject(name);
            object.SetParent(&root);
            return object;
        };
        view.LifeBlock = child("Life").GetHandle();
        view.EventImage = child("Event").AddComponent<engine::ui::Image>().HandleAs<engine::ui::Image>();
        view.EventItemText = child("EventText").AddComponent<engine::ui::Text>().HandleAs<engine::ui::Text>();
        view.TournamentImage = child("Tournament").AddComponent<engine::ui::Image>().HandleAs<engine::ui::Image>();
        view.TournamentItemText = child("TournamentText").AddComponent<engine::ui::Text>().HandleAs<engine::ui::Text>();
        view.FirstTryObject = child("FirstTry").GetHandle();
        auto& hint = child("FirstTryHint");
        auto& firstTry = hint.AddComponent<W::LoseReminderFirstTryHint>();
        firstTry.CoinsText = child("Coins").AddComponent<engine::ui::Text>().HandleAs<engine::ui::Text>();
        firstTry.EventItemRoot = child("HintEvent").GetHandle();
        firstTry.TournamentItemRoot = child("HintTournament").GetHandle();
        view.FirstTryHint = firstTry.HandleAs<W::LoseReminderFirstTryHint>();
        view.CakeSeriesBlock = child("Cake").GetHandle();
        view.WinStreakObject = child("Streak").GetHandle();
        auto& streakHint = child("StreakHint");
        auto& streak = streakHint.AddComponent<W::LoseReminderFirstTryHint>();
        streak.CoinsText = child("StreakCoins").AddComponent<engine::ui::Text>().HandleAs<engine::ui::Text>();
        streak.EventItemRoot = child("StreakEvent").GetHandle();
        streak.TournamentItemRoot = child("StreakTournament").GetHandle();
        view.WinStreakHint = streak.HandleAs<W::LoseReminderFirstTryHint>();
        return {&view,
                {view.LifeBlock.Get(), view.EventImage->Object(), view.TournamentImage->Object(), view.FirstTryObject.Get(),
                 view.CakeSeriesBlock.Get(), view.WinStreakObject.Get()}};
    }
    static std::string Page(const Parts& parts) {
        const char* names[] = {"life", "event", "tournament", "first try", "cake", "streak"};
        std::string shown;
        for (size_t i = 0; i < parts.blocks.size(); ++i)
            if (parts.blocks[i]->ActiveSelf()) shown += std::string(shown.empty() ? "" : ", ") + names[i];
        return shown;
    }
};

TEST_F(LoseWarningTest, RemindersComeInPagesOfThreeInTheirOrder) {
    Begin(0);
    using Ptr = std::shared_ptr<RewardItemInfo>;
    const Ptr event = std::make_shared<RewardItemInfo>("Cascade", RewardItemType::CascadeEvent, 4);
    const Ptr tournament = std::make_shared<RewardItemInfo>("Tournament", RewardItemType::CascadeEvent, 6);
    const Ptr none = std::make_shared<RewardItemInfo>("Tournament", RewardItemType::CascadeEvent, 0);
    const Config::RewardItemInfoList rewards{std::make_shared<RewardItemInfo>("Soft", RewardItemType::Currency, 150)};
    const Config::RewardItemInfoList empty;
    const struct {
        Ptr event, tournament;
        const Config::RewardItemInfoList *firstTry, *streak;
        std::vector<std::string> pages;
    } table[] = {
        {nullptr, nullptr, nullptr, nullptr, {"life"}},
        {event, tournament, &rewards, &rewards, {"life, event, tournament", "first try, streak"}},
        {event, none, &empty, nullptr, {"life, event"}},
        {nullptr, tournament, &rewards, nullptr, {"life, tournament, first try"}},
    };
    for (const auto& row : table) {
        auto parts = Make();
        parts.view->Init(row.event, row.tournament, row.firstTry, DifficultyGrade::Hard, row.streak);
        std::vector<std::string> pages{Page(parts)};
        while (parts.view->HasMoreItemBlocks()) {
            parts.view->ShowNextItemBlock();
            pages.push_back(Page(parts));
        }
        EXPECT_EQ(pages, row.pages) << row.pages.size();
        // Past the last page everything hides and the page stays the last.
        parts.view->ShowNextItemBlock();
        EXPECT_EQ(Page(parts), "");
        EXPECT_FALSE(parts.view->HasMoreItemBlocks());
    }
    // The first-try hint shows the coins; the streak's never shows event items.
    auto parts = Make();
    parts.view->Init(event, tournament, &rewards, DifficultyGrade::Hard, &rewards);
    parts.view->ShowNextItemBlock();
    EXPECT_EQ(parts.view->FirstTryHint->CoinsText->GetText(), "+150");
    EXPECT_FALSE(parts.view->WinStreakHint->EventItemRoot->ActiveSelf());
    EXPECT_FALSE(parts.view->WinStreakHint->TournamentItemRoot->ActiveSelf());
}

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
        EXPECT_EQ(TextOf(window->EpisodeName), "Level 1");
        // Goal 250 coins, limit 90 s.
        EXPECT_EQ(TextOf(window->LevelGoalsView->WindowLevelGoal->TargetCount), "250");
        EXPECT_EQ(TextOf(window->LevelGoalsView->ConstraintView->ConstraintCount), "90");
        Hide(*window);
    }
}

TEST_F(StartWindowsTest, PlayStopsOfflineOrWithoutAValidLevelAndStartsWithTheSelectedBoosters) {
    Begin(0);
    Register(std::make_shared<M::PlayLevelFlowManager>());
    Own(BoosterType::NonStickShield);

    // Offline in play-only-with-internet mode: the no-internet window instead.
    int noInternet = 0;
    Dozered::Common::InternetWatcher::SetServices({[] { return true; }, [&] { ++noInternet; }, {}});
    Dozered::Common::InternetWatcher::SetReachabilitySource([] { return engine::NetworkReachability::NotReachable; });
    auto* window = OpenFromRoom();
    ASSERT_TRUE(window);
    Tap(*window);
    EXPECT_EQ(noInternet, 1);
    EXPECT_TRUE(plays.empty());
    Dozered::Common::InternetWatcher::SetServices({});

    // Online: the reward flow stops, the level starts with what is selected and the window's use ends.
    int cancelledBeforePlay = 0;
    W::StartLevelFlows::Current().CancelRewardsFlow = [&] { cancelledBeforePlay += plays.empty(); };
    window->Boosters->BoosterButtons[1]->Click();
    Tap(*window);
    EXPECT_EQ(cancelledBeforePlay, 1);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].selected, std::vector<BoosterType>{BoosterType::NonStickShield});
    EXPECT_FALSE(plays[0].replay);
    EXPECT_FALSE(window->HasLevelInfo());
    EXPECT_FALSE(State().Require<::Dozered::Core::Controller::Achievements::AchievementsController>().IsAchieved(
        "get_orlanemode"));
}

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

TEST_F(StartWindowsTest, ADueUpgradeWindowShowsFirstAndItsCloseStartsTheLevel) {
    Begin(0);
    Register(std::make_shared<M::PlayLevelFlowManager>());
    Register(std::make_shared<M::UpgradeManager>(Level(0)));
    std::function<void()> closeUpgrade;
    W::StartLevelFlows::Current().ShouldAutoShowUpgradeWindow = [] { return true; };
    W::StartLevelFlows::Current().ShowUpgradeWindow = [&](std::function<void()> onClose) { closeUpgrade = onClose; };
    auto* window = OpenFromRoom();
    ASSERT_TRUE(window);
    Tap(*window);
    ASSERT_TRUE(closeUpgrade);
    EXPECT_TRUE(plays.empty());
    ASSERT_TRUE(RunUntil([&] { return !window->Controller()->IsVisible(); }));
    closeUpgrade();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_FALSE(plays[0].replay);
}

TEST_F(StartWindowsTest, AFailedStartSetsTheWindowUpAgainWhenItIsShownAgain) {
    Begin(0);
    Register(std::make_shared<M::PlayLevelFlowManager>());
    canStart = false;
    auto* window = OpenFromRoom();
    ASSERT_TRUE(window);
    Tap(*window);
    ASSERT_EQ(plays.size(), 1u);
    // The energy window covers it; shown again, it is set up again and plays again.
    window->Controller()->Suspend();
    Frame(2);
    window->PlayButton->RemoveAllListeners();
    window->Controller()->WakeUp();
    Frame(30);  // its show animation ends with the Shown moment
    canStart = true;
    Tap(*window);
    EXPECT_EQ(plays.size(), 2u);
}

TEST_F(StartWindowsTest, AllBoostersSelectedTurnsTheSpecialModeOnAndRecordsItsAchievement) {
    Begin(10);
    SetFinishedLevels(10);
    Register(std::make_shared<M::PlayLevelFlowManager>());
    for (BoosterType type : {BoosterType::KingsFeast, BoosterType::NonStickShield, BoosterType::KitchenKnight}) Own(type);
    std::vector<bool> changes;
    QF::Events::Action<W::AllBoosterSelectionChanged> onChange(
        [&](const W::AllBoosterSelectionChanged& e) { changes.push_back(e.IsSelected); });
    QF::Events::EventManager::Subscribe<W::AllBoosterSelectionChanged>(this, onChange);
    auto* window = OpenFromRoom();
    ASSERT_TRUE(window);
    for (auto& button : window->Boosters->BoosterButtons) button->Click();
    EXPECT_EQ(changes, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(window->OrlaneView->IsOrlaneViewActive());
    EXPECT_EQ(window->OrlaneProgressBar->TextId(), W::OrlaneLevelProgressBar::ProgressFullTextId);
    EXPECT_FALSE(window->OrlaneView->RegularTitleContainer->ActiveSelf());
    Tap(*window);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].selected.size(), 3u);
    EXPECT_TRUE(State().Require<::Dozered::Core::Controller::Achievements::AchievementsController>().IsAchieved(
        "get_orlanemode"));
}

TEST_F(StartWindowsTest, TheReplayWindowShowsTheLoseReasonAndLeavesTheLevelWhenClosedWithoutPlay) {
    Begin(0);
    Register(std::make_shared<M::PlayLevelFlowManager>());
    auto* window = OpenReplay();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->IsReplay());
    EXPECT_TRUE(Shown(window->LoseReasons->Object()));
    EXPECT_FALSE(Shown(window->LevelGoalsView->Object()));
    EXPECT_EQ(TextOf(window->PlayButtonText), "Replay");
    // A timed level lost: the timer with "x", and the money got over the target.
    EXPECT_EQ(TextOf(window->LoseReasons->ConstraintView->ConstraintCount), "x");
    EXPECT_EQ(TextOf(window->LoseReasons->ProgressView->TargetCount), "0/250");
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
    Register(std::make_shared<Dozered::Common::UI::WindowHelperHolder>(nullptr, std::make_shared<int>(0)));
    window->ExitLevelButton->Button()->Click();
    EXPECT_EQ(asked, 1);
}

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
    std::optional<engine::Task<>> running;
    manager->ShowWindow(WindowType::Of<W::AdBreakWindow>(), [&](BaseWindow& base) {
        window = dynamic_cast<W::AdBreakWindow*>(&base);
        running.emplace(window->Init(Dozered::Common::Enum::AdBreakType::TextOnly, 2.0f));
    });
    ASSERT_TRUE(RunUntil([&] { return window && window->Controller()->IsVisible(); }));
    EXPECT_FALSE(window->BackgroundImage->Object()->ActiveSelf());
    Frame(60);  // one second
    EXPECT_TRUE(window->Controller()->IsVisible());
    ASSERT_TRUE(RunUntil([&] { return window->Controller()->State() == Dozered::Common::UI::WindowState::Hidden; }, 120));
}

}  // namespace
}  // namespace startwindowstest

namespace startwindowstest {
namespace {

// The start window while a win-streak event ("ws": 10 to 50 coins over five stages, until T0 + 2 h) runs.
class StartWindowWinStreakTest : public StartWindowsTest {
protected:
    using Streak = Dozered::Core::Controller::WinStreakEvent::WinStreakEventController;
    void SetUp() override {
        StartWindowsTest::SetUp();
        Begin(0);
        streakConfig = port->Set(std::make_shared<Dozered::Core::Controller::WinStreakEvent::WinStreakEventConfig>());
        Dozered::Core::Controller::WinStreakEvent::WinStreakEventInfo info;
        info.Id = "ws";
        info.StartTime = T0 - std::chrono::hours(1);
        info.EndTime = T0 + std::chrono::hours(2);
        for (int32_t coins : {10, 20, 30, 40, 50}) info.StagesInfo.emplace_back().HardReward = coins;
        streakConfig->WinStreakEventsInfo.push_back(info);
        State().TryRefreshConfigs();
        StreakOf().UpdateEventData(false);
    }
    Streak& StreakOf() { return State().Require<Streak>(); }
    int32_t Coins() {
        return State().Require<C::CurrencyController>().GetCurrencyValue(Dozered::Common::Enum::CurrencyType::Soft);
    }
    void Win() {
        QF::Events::EventManager::Fire(
            Dozered::Events::LevelFinished{{}, Dozered::Common::LevelFinishReason::LevelWon});
    }
    void Lose() {
        QF::Events::EventManager::Fire(
            Dozered::Events::LevelFinished{{}, Dozered::Common::LevelFinishReason::LevelLost});
    }
    // Wins seen by the player in an earlier window.
    void WinSeen(int wins) {
        for (int i = 0; i < wins; ++i) Win();
        State().Require<C::RewardsController>().CollectAllPendingRewards(Dozered::Core::Rewards::RewardsTrack::WinStreakEvent);
        StreakOf().UpdatePreviousWinStreak();
    }
    static W::WinStreakView& ViewOf(W::StartLevelWindow& window) { return *window.StreakView.Get(); }
    // What the streak's animation plays on its first track; empty while none.
    static std::string Playing(const engine::Handle<W::StartLevelWindow::SkeletalWrapper>& animation) {
        auto* wrapper = animation.Get();
        auto* state = wrapper ? wrapper->AnimationState() : nullptr;
        auto* entry = state ? state->GetCurrent(0) : nullptr;
        return entry ? entry->GetAnimation().name : std::string();
    }
    bool PresentationEnds(W::StartLevelWindow& window) {
        return RunUntilWithin([&] { return !ViewOf(window).IsPresenting(); }, 60);
    }
    bool HasPending() {
        return State().Require<C::RewardsController>().HasPendingRewards(Dozered::Core::Rewards::RewardsTrack::WinStreakEvent);
    }
    std::shared_ptr<Dozered::Core::Controller::WinStreakEvent::WinStreakEventConfig> streakConfig;
};

TEST_F(StartWindowWinStreakTest, AnAdvancePlaysTheNewStageFillsTheBarPaysAndMovesTheMarkerOn) {
    ASSERT_TRUE(StreakOf().HasActiveEvent());
    WinSeen(1);
    Win();
    const int32_t before = Coins();
    auto* window = OpenFromRoom();
    ASSERT_TRUE(window);
    auto& view = ViewOf(*window);
    EXPECT_TRUE(Shown(window->WinStreakBlock.Get()));
    EXPECT_FALSE(Shown(window->LevelGoalsView->Object()));
    EXPECT_EQ(Playing(view.SkeletalAnimation), "win_streak_5/in/in_2");
    ASSERT_TRUE(PresentationEnds(*window));
    EXPECT_EQ(view.SoundsPlayed(), (std::vector<std::string>{"Glasses_Chunk"}));
    EXPECT_EQ(Playing(view.SkeletalAnimation), "win_streak_5/idle/idle_2");
    EXPECT_EQ(TextOf(view.ProgressBar->Text), "2/5");
    EXPECT_FLOAT_EQ(view.ProgressBar->Slider->Value(), 2.0f / 5.0f);
    EXPECT_TRUE(Shown(view.ProgressBar->Notches[1]->Children().front().get()));
    EXPECT_FALSE(Shown(view.ProgressBar->Notches[2]->Children().front().get()));
    // The coins are handed out as they land on the counter.
    EXPECT_TRUE(RunUntilWithin([&] { return !HasPending(); }, 60));
    EXPECT_EQ(Coins(), before + 20) << "the second win's coins";
    EXPECT_EQ(TextOf(view.ArrowReward->RewardText), "30") << "the next win's coins";
    EXPECT_NEAR(view.ArrowReward->Object()->GetTransform().Position().x, view.ProgressBar->GetStagePosition(3).x, 0.01f);
    EXPECT_EQ(StreakOf().PreviousWinStreak(), 2);
    EXPECT_TRUE(StreakOf().IsTrackingEvents()) << "the scheduler runs while the window is open";
    Hide(*window);
    EXPECT_FALSE(StreakOf().IsTrackingEvents());

    // The replay window keeps its lose reasons.
    auto* replay = OpenReplay();
    ASSERT_TRUE(replay);
    EXPECT_FALSE(Shown(replay->WinStreakBlock.Get()));
    EXPECT_TRUE(Shown(replay->LoseReasons->Object()));
}

TEST_F(StartWindowWinStreakTest, WithNothingNewTheStreakIdlesAndAtZeroItsAnimationIsHidden) {
    for (int streak : {0, 3}) {
        SCOPED_TRACE(streak);
        WinSeen(streak);
        auto* window = OpenFromRoom();
        ASSERT_TRUE(window);
        auto& view = ViewOf(*window);
        EXPECT_FALSE(view.IsPresenting());
        EXPECT_EQ(Shown(view.SkeletalAnimation->Object()), streak > 0);
        if (streak > 0) {
            EXPECT_EQ(Playing(view.SkeletalAnimation), "win_streak_5/idle/idle_3");
        }
        EXPECT_EQ(TextOf(view.ProgressBar->Text), std::to_string(streak) + "/5");
        EXPECT_TRUE(view.SoundsPlayed().empty());
        Hide(*window);
    }
}

TEST_F(StartWindowWinStreakTest, FiveStagesPutTheFourNotchesAtFifthsAndTheTopMarkerAtTheBarsEnd) {
    auto* window = OpenFromRoom();
    ASSERT_TRUE(window);
    Frame(2);
    auto& bar = *ViewOf(*window).ProgressBar.Get();
    ASSERT_EQ(bar.Notches.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        auto* rect = bar.Notches[i]->GetComponent<engine::RectTransform>();
        EXPECT_NEAR(rect->AnchoredPosition().x, bar.ProgressBarLength * static_cast<float>(i + 1) / 5, 0.01f);
        EXPECT_TRUE(Shown(bar.Notches[i].Get()));
        EXPECT_EQ(bar.GetStagePosition(static_cast<int32_t>(i + 1)).x, bar.Notches[i]->GetTransform().Position().x);
    }
    EXPECT_EQ(bar.GetStagePosition(5).x, bar.MaxPosition->GetTransform().Position().x);
    EXPECT_EQ(bar.GetStagePosition(6).x, 0);
    // Three stages show two notches.
    bar.SetNotchesPositions(3);
    EXPECT_TRUE(Shown(bar.Notches[1].Get()));
    EXPECT_FALSE(Shown(bar.Notches[2].Get()));
    EXPECT_NEAR(bar.Notches[1]->GetComponent<engine::RectTransform>()->AnchoredPosition().x,
                bar.ProgressBarLength * 2 / 3, 0.01f);
}

TEST_F(StartWindowWinStreakTest, TheFourthWinAlsoPoursTheBottleAndATopWinPlaysTheFullTower) {
    WinSeen(3);
    Win();
    auto* window = OpenFromRoom();
    ASSERT_TRUE(window);
    auto& view = ViewOf(*window);
    EXPECT_TRUE(RunUntilWithin([&] { return Shown(view.SecondarySkeletalAnimation->Object()); }, 60));
    EXPECT_EQ(Playing(view.SecondarySkeletalAnimation), W::WinStreakView::SecondaryAnimationName);
    ASSERT_TRUE(PresentationEnds(*window));
    EXPECT_EQ(view.SoundsPlayed(), (std::vector<std::string>{"Bottle_Appear", "Plug_Shot", "Bottle_Pour"}));
    Hide(*window);

    // At the top a win keeps the streak at five: the full tower plays and the big reward pays again.
    WinSeen(1);
    ASSERT_EQ(StreakOf().CurrentWinStreak(), 5);
    Win();
    ASSERT_TRUE(HasPending());
    const int32_t before = Coins();
    window = OpenFromRoom();
    ASSERT_TRUE(window);
    auto& top = ViewOf(*window);
    EXPECT_EQ(Playing(top.SkeletalAnimation), "win_streak_5/in/in_full");
    ASSERT_TRUE(PresentationEnds(*window));
    EXPECT_EQ(top.SoundsPlayed().back(), "Glasses_Jump");
    EXPECT_TRUE(RunUntilWithin([&] { return !HasPending(); }, 60));
    EXPECT_EQ(Coins(), before + 50);
    EXPECT_TRUE(Shown(top.BigReward->Object()));
    EXPECT_FALSE(Shown(top.ArrowReward->Object()));
    EXPECT_EQ(TextOf(top.BigReward->RewardText), "50");
    Hide(*window);
}

TEST_F(StartWindowWinStreakTest, ABreakEmptiesTheBarAndSlidesTheMarkerBackToTheFirstStage) {
    WinSeen(3);
    Lose();
    ASSERT_EQ(StreakOf().CurrentWinStreak(), 0);
    auto* window = OpenFromRoom();
    ASSERT_TRUE(window);
    auto& view = ViewOf(*window);
    EXPECT_EQ(Playing(view.SkeletalAnimation), "win_streak_5/out/out_3");
    EXPECT_EQ(StreakOf().PreviousWinStreak(), 0) << "settled at once";
    ASSERT_TRUE(PresentationEnds(*window));
    EXPECT_TRUE(RunUntilWithin([&] { return view.ProgressBar->Slider->Value() == 0; }, 60));
    EXPECT_EQ(TextOf(view.ProgressBar->Text), "0/5");
    EXPECT_FALSE(Shown(view.SkeletalAnimation->Object()));
    EXPECT_EQ(TextOf(view.ArrowReward->RewardText), "10");
    EXPECT_NEAR(view.ArrowReward->Object()->GetTransform().Position().x, view.ProgressBar->GetStagePosition(1).x, 0.01f);
    Hide(*window);
}

TEST_F(StartWindowWinStreakTest, ClosingInTheMiddleOfAnAdvanceStillPaysAndSettlesTheStreak) {
    WinSeen(1);
    Win();
    const int32_t before = Coins();
    auto* window = OpenFromRoom();
    ASSERT_TRUE(window);
    EXPECT_TRUE(ViewOf(*window).IsPresenting());
    Hide(*window);
    EXPECT_EQ(Coins(), before + 20);
    EXPECT_FALSE(HasPending());
    EXPECT_EQ(StreakOf().PreviousWinStreak(), StreakOf().CurrentWinStreak());
    Frame(5);
    EXPECT_FALSE(ViewOf(*window).IsPresenting());
}

TEST_F(StartWindowWinStreakTest, AnExpiredEventEndsWhenTheWindowAppearsEvenBelowTheMinimumLevel) {
    const struct {
        const char* what;
        bool configKeepsEvent;
    } cases[] = {{"the view hands the leftovers out, then the event ends", true},
                 {"the leftovers are handed out at once", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StreakOf().UpdateEventData(false);
        ASSERT_TRUE(StreakOf().HasActiveEvent());
        Win();
        const int32_t before = Coins();
        SetNow(T0 + std::chrono::hours(3));
        const auto kept = streakConfig->WinStreakEventsInfo;
        if (!c.configKeepsEvent) streakConfig->WinStreakEventsInfo.clear();
        State().TryRefreshConfigs();
        auto* window = OpenFromRoom();
        ASSERT_TRUE(window);
        // The view shows what the last win paid, the event ends, and the streak block fades out before the goals come back.
        EXPECT_TRUE(RunUntilWithin(
            [&] { return Shown(window->LevelGoalsView->Object()) && !window->StreakContainers->IsAnimating(); }, 60));
        EXPECT_EQ(Coins(), before + 10);
        EXPECT_FALSE(State().Require<C::RewardsController>().HasPendingRewards(
            Dozered::Core::Rewards::RewardsTrack::WinStreakEvent));
        EXPECT_FALSE(StreakOf().HasActiveEvent());
        EXPECT_FALSE(Shown(window->WinStreakBlock.Get()));
        EXPECT_TRUE(Shown(window->LevelGoalsView->Object()));
        Hide(*window);
        streakConfig->WinStreakEventsInfo = kept;
        SetNow(T0);
        State().TryRefreshConfigs();
    }
}

}  // namespace
}  // namespace startwindowstest
