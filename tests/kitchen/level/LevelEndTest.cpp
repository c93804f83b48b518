/*
 * Checks what happens once a kitchen level ends, or is about to: which windows and ads come in
 * what order, which rewards are queued and what the leaderboard receives. Table tests put a row's
 * values into the fixture's shared configuration, start a level, add coins, hearts or combo score,
 * and end it through `process`. The fixture then steps the engine and closes windows as a player
 * would, while the journal records the steps that are compared with the row. Because
 * configuration, journal and counters belong to the fixture, NextCase() has to separate the rows.
 */
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "config/model/AdsConfig.h"
#include "config/model/BoostersRecommendationsConfig.h"
#include "config/model/GameplayConfig.h"
#include "config/model/FeaturesConfig.h"
#include "config/model/RewardsConfig.h"
#include "economy/controller/BoostersController.h"
#include "economy/controller/RewardsController.h"
#include "progress/controller/ProgressState.h"
#include "foundation/engine/EngineContext.h"
#include "kitchen/windows/lastchance/LoseLastChanceWindow.h"
#include "tests/kitchen/windows/BuiltInTexts.h"
#include "tests/kitchen/level/LevelEndFixture.h"
#include "ui/windows/WindowController.h"

namespace leveltest {
namespace {

using Dozered::Common::DifficultyGrade;
using Dozered::Common::Enum::InterstitialEndOfLevelPlacement;
using Dozered::Core::Rewards::RewardsTrack;
using Dozered::Manager::LevelInterstitial;
using Dozered::Manager::LevelOutsideServices;

// Runs a won level through to the start screen for both interstitial placements, with ads
// available and not. The whole journal is compared, so an extra, missing or swapped step fails
// just as a wrong one does.
TEST_F(LevelEndTest, TheWinFlowShowsTheAdsWhereTheConfigurationPlacesThem) {
    struct Case {
        InterstitialEndOfLevelPlacement placement;
        bool adsAvailable;
        bool adBreak;
        bool firstWithEcpm;
        std::vector<std::string> steps;
        // The ads come first, two seconds after the end, and the win window follows them at once.
        bool adsBeforeWin;
    };
    // The suffix "(paused)" is part of the compared text, so these lists also require the game to
    // stay paused from the first step until the return to the start screen.
    const Case cases[] = {
        {InterstitialEndOfLevelPlacement::BeforeWinWindow, true, true, false,
         {"no-ads offer (paused)", "no-ads time logged (paused)", "ad break (paused)", "interstitial (paused)",
          "win window (paused)", "return (paused)"},
         true},
        {InterstitialEndOfLevelPlacement::AfterWinWindow, true, true, false,
         {"win window (paused)", "no-ads offer (paused)", "no-ads time logged (paused)", "ad break (paused)",
          "interstitial (paused)", "return (paused)"},
         false},
        // The offer's first showing with an eCPM range comes after the ads; no ad break when it is off.
        {InterstitialEndOfLevelPlacement::AfterWinWindow, true, false, true,
         {"win window (paused)", "interstitial (paused)", "no-ads offer (paused)", "no-ads time logged (paused)",
          "return (paused)"},
         false},
        // No interstitial may be shown: no ad break, offer or interstitial in either placement.
        {InterstitialEndOfLevelPlacement::BeforeWinWindow, false, true, false, {"win window (paused)", "return (paused)"},
         false},
        {InterstitialEndOfLevelPlacement::AfterWinWindow, false, true, false, {"win window (paused)", "return (paused)"},
         false},
    };
    for (const Case& c : cases) {
        // Packs the row into one number for the failure message: hundreds for the placement, tens
        // for ads being available, units for the eCPM flag. The second and third rows share a
        // placement and differ only in the last digit.
        SCOPED_TRACE(static_cast<int>(c.placement) * 100 + c.adsAvailable * 10 + c.firstWithEcpm);
        // The row's settings go in before Win(), since ending the level is what starts the flows
        // that depend on them.
        ads->Behavior->InterstitialInsteadOfRewardInfo->InterstitialEndOfLevelPlacement = c.placement;
        features->Features->AdBreak = c.adBreak;
        adsAvailable = c.adsAvailable;
        noAdsFirstWithEcpm = c.firstWithEcpm;
        Win();
        EXPECT_TRUE(RunFlows());
        EXPECT_EQ(journal.Steps(), c.steps);
        EXPECT_EQ(startLoads, 1);
        // The answer depends on the placement alone: the fourth row expects true although no ad is
        // available there.
        EXPECT_EQ(process->IsInterstitialBeforeWin(),
                  c.placement == InterstitialEndOfLevelPlacement::BeforeWinWindow);
        // A fatal check, because front() on an empty vector is undefined. A fatal failure leaves
        // the whole test, so the remaining rows do not run.
        ASSERT_FALSE(journal.entries.empty());
        // Two seconds (120 frames) pass before the first step: the flow's wait before
        // the ads, or the win window's own delay.
        EXPECT_GE(journal.entries.front().frame, 120);
        if (c.adsBeforeWin) {
            ASSERT_NE(journal.Find("interstitial"), nullptr);
            // Fewer than 120 frames between the interstitial and the win window shows that the
            // two-second wait is not served a second time once the ads have taken it.
            EXPECT_LT(shownAt["win window"] - journal.Find("interstitial")->frame, 120);
        }
        // The count is exact for a single row, so it has to be back at zero before the next level
        // is won.
        EXPECT_EQ(interstitialsMarked, c.adsAvailable ? 1 : 0);
        // The sale trigger fires once per win, whether or not ads are available.
        EXPECT_EQ(sales, std::vector<Config::SaleShowTrigger>{Config::SaleShowTrigger::LevelWon});
        if (c.adBreak && c.adsAvailable) {
            // The configured three seconds (180 frames) of game time, less the window's appearing.
            ASSERT_TRUE(shownAt.contains("ad break") && hiddenAt.contains("ad break"));
            // The range around 180 frames allows 30 fewer and 60 more. The keys are checked first
            // because operator[] on a map would insert a missing step as frame 0 and make the
            // difference meaningless.
            EXPECT_GE(hiddenAt["ad break"] - shownAt["ad break"], 150);
            EXPECT_LE(hiddenAt["ad break"] - shownAt["ad break"], 240);
        }

        NextCase();
    }
}

// Rewards bought in the offer are shown as soon as the offer is left, before its time is logged
// and before the interstitial.
TEST_F(LevelEndTest, APurchaseFromTheNoAdsOfferShowsItsRewards) {
    ads->Behavior->InterstitialInsteadOfRewardInfo->InterstitialEndOfLevelPlacement =
        InterstitialEndOfLevelPlacement::AfterWinWindow;
    Win();
    Config::RewardItemInfoList bought{std::make_shared<Config::RewardItemInfo>("Soft", RewardType::Currency, 100)};
    // Stands in for the purchase itself: the rewards are already pending when the flow gets past
    // the offer. They go on the purchases track, apart from the general track that Queued() reads.
    Rewards().AddPendingRewards(bought, "purchase", RewardsTrack::AllPurchases);
    EXPECT_TRUE(RunFlows());
    EXPECT_EQ(journal.Steps(), (std::vector<std::string>{"win window (paused)", "no-ads offer (paused)",
                                                         "reward window (paused)", "no-ads time logged (paused)",
                                                         "interstitial (paused)", "return (paused)"}));
}

// The loss earnings window needs both collected coins and a non-zero multiplier; with either at
// zero the flow goes from the failed-level interstitial straight to the replay window.
TEST_F(LevelEndTest, ALostLevelOffersTheKeptCoinsThenTheReplay) {
    // The ad button's caption shows the multiplier through its translation.
    const kitchenwindowstest::BuiltInTexts english("English");
    ASSERT_TRUE(english.Loaded());
    struct Case {
        int32_t coins;
        float multiplier;
        std::vector<std::string> steps;
    };
    const std::string adBreak = "ad break (paused)";
    const std::string failed = "failed-level interstitial (paused)";
    const std::string replay = "replay window (paused)";
    // The first row keeps 57 x 0.5 = 28.5 coins, shown as 29. The "x3" is MultAdOnLose, set below,
    // as it appears on the ad button.
    const Case cases[] = {
        {57, 0.5f, {adBreak, failed, "loss earnings 29 x3 (paused)", replay}},
        {0, 0.5f, {adBreak, failed, replay}},
        {57, 0.0f, {adBreak, failed, replay}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " x " + std::to_string(c.multiplier));
        features->Features->AdBreak = true;
        gameplay->Balance->CoinsOnLose = c.multiplier;
        gameplay->Balance->MultAdOnLose = 3;
        Play(0);
        Collect(c.coins);
        // The argument tells a loss from a win: true here leads to the LevelLost sale trigger,
        // while the reward tests pass false to win.
        process->StartCompleteLevel(true);
        // Waits only for the replay window. RunFlows() would wait for the return to the start
        // screen, which a lost level does not reach by itself.
        EXPECT_TRUE(RunFlowsUntilShown("replay window"));
        EXPECT_EQ(journal.Steps(), c.steps);
        EXPECT_EQ(startLoads, 0);  // the replay window decides
        EXPECT_EQ(sales, std::vector<Config::SaleShowTrigger>{Config::SaleShowTrigger::LevelLost});

        NextCase();
    }
}

TEST_F(LevelEndTest, TheBoosterRecommendationFollowsALossFromTheConfiguredAttemptOn) {
    struct Case {
        int earlierLosses;
        bool recommends;
        bool shown;
    };
    // From the second failed attempt on, when the level's boosters recommend one.
    const Case cases[] = {
        {0, true, false},
        {1, true, true},
        {3, true, true},
        {1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.earlierLosses) + "/" + std::to_string(c.recommends));
        // Keeps no coins on a loss, so the loss earnings window cannot come between the steps
        // compared here.
        gameplay->Balance->CoinsOnLose = 0;
        gameplay->Balance->ReplayBoosterRecommendation = std::make_shared<Config::ReplayBoosterRecommendationInfo>();
        gameplay->Balance->ReplayBoosterRecommendation->MinLevelAttemptsToShowWindow = 2;
        // A new config object is set for each row, so the last row really has an empty table and
        // does not inherit the recommendation of the rows before it.
        auto table = port->Set(std::make_shared<Config::BoostersRecommendationsConfig>());
        if (c.recommends) {
            Config::BoosterRecommendation row;
            // The difficulty range is made wide so that the row applies without depending on the
            // difficulty of level 0.
            row.MinDifficulty = -100;
            row.MaxDifficulty = 100;
            row.RecommendedBoosters = {BoosterType::TrashCan};
            table->BoostersRecommendations.LoseLevelBoosterWindowRecommendation = {row};
        }
        Play(0);
        Boosters().UnlockAllBoosters();
        // Written after the level has started and before it is lost, so that the loss is counted
        // on top of this number.
        RecordOf<C::State::ProgressControllerState>(Progress())->LevelTryAttempts = c.earlierLosses;
        process->StartCompleteLevel(true);
        EXPECT_TRUE(RunFlowsUntilShown("replay window"));
        std::vector<std::string> steps{"failed-level interstitial (paused)"};
        if (c.shown) steps.push_back("booster recommendation (paused)");
        steps.push_back("replay window (paused)");
        EXPECT_EQ(journal.Steps(), steps);

        NextCase();
    }
}

// Leaving is not losing: there is no loss earnings, no replay window and no sale trigger, and the
// level returns to the start screen directly.
TEST_F(LevelEndTest, ThePlayerWhoLeftGetsOnlyTheLeftLevelInterstitial) {
    for (bool available : {true, false}) {
        SCOPED_TRACE(available);
        adsAvailable = available;
        // With 40 coins this multiplier would keep 20 on a loss, so the absence of the earnings
        // window comes from the way the level ended and not from a zero amount.
        gameplay->Balance->CoinsOnLose = 0.5f;
        Play(0);
        Collect(40);
        process->LeaveLevel(false);
        EXPECT_TRUE(RunFlows());
        const std::vector<std::string> steps =
            available ? std::vector<std::string>{"left-level interstitial (paused)", "return (paused)"}
                      : std::vector<std::string>{"return (paused)"};
        EXPECT_EQ(journal.Steps(), steps);
        EXPECT_EQ(process->LastFinishReason(), LevelFinishReason::PlayerLeft);
        EXPECT_TRUE(sales.empty());

        NextCase();
    }
}

// Replaying with a booster finishes the level as lost, but goes straight to starting the level
// again with that booster: no interstitial, earnings or replay window is journalled before it.
TEST_F(LevelEndTest, AReplayWithARecommendedBoosterLosesWithoutAnEndFlow) {
    Play(0);
    process->StartCompleteLevelWithRecommendation(BoosterType::AdditionalTime);
    EXPECT_TRUE(RunFlowsUntil([this] { return !journal.entries.empty(); }));
    EXPECT_EQ(journal.Steps(), (std::vector<std::string>{
                                   "start level with " + std::to_string(static_cast<int>(BoosterType::AdditionalTime)) +
                                   " (paused)"}));
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].FinishReason, LevelFinishReason::LevelLost);
    EXPECT_EQ(Streak().GetStreakCounter(false), 0);  // the streak stays
    // The level is already over, so neither way of ending it may report a second finish.
    process->StartCompleteLevelWithRecommendation(BoosterType::AdditionalTime);
    process->StartCompleteLevel(true);
    EXPECT_EQ(finished.size(), 1u);
}

// Each last chance is shown, then taken away as a scene change takes the windows
// (the level runs on: a window the player closes ends it or uses its booster).
TEST_F(LevelEndTest, TheLastChanceWindowsFollowTheLimitAndTheHook) {
    Play(0);
    // Waits for the window of `step`, removes it and checks that the level is still active. The
    // fatal checks in here return from the lambda only, so the test body goes on after a failure.
    const auto takeTheChance = [this](const std::string& step) {
        // Only entries added from here on count. The same step is awaited twice in this test, and
        // without this mark the second wait would be met by the first showing. An index is kept
        // because the vector may reallocate as it grows.
        const size_t before = journal.entries.size();
        ASSERT_TRUE(RunFlowsUntil([&] {
            return std::any_of(journal.entries.begin() + static_cast<std::ptrdiff_t>(before), journal.entries.end(),
                               [&](const Journal::Entry& entry) { return entry.step == step; });
        })) << step;
        ASSERT_NE(Active<Dozered::Kitchen::Windows::LoseLastChanceWindow>(), nullptr);
        manager->OnSceneUnloaded();
        ASSERT_TRUE(RunFlowsUntil([this] { return !manager->HasWindows(); }, 20));
        // A scene change clears the pauses too.
        State().Get<C::PauseController>()->Clear();
        journal.Mark("taken");
        EXPECT_TRUE(process->IsLevelActive());
    };
    EventManager::Fire(Dozered::Events::LevelAttemptTimeLeft{});
    takeTheChance("last chance by time");
    EventManager::Fire(Dozered::Events::LevelAttemptVisitorsLeft{});
    takeTheChance("last chance by visitor");
    // With the appearance switched off the event must start no load. The 30 frames that follow
    // also give a window that was started some other way time to show up.
    process->SetLastChanceWindowAppearance(false);
    EventManager::Fire(Dozered::Events::LevelAttemptTimeLeft{});
    EXPECT_FALSE(manager->IsLoading(Dozered::Common::UI::WindowType{KitchenWindowsHelper::LoseLastChanceWindow}));
    Frame(30);
    EXPECT_FALSE(manager->HasWindows());
    process->SetLastChanceWindowAppearance(true);
    // Switching it on twice must act like once: the expected journal has a single last chance for
    // the one event fired afterwards.
    process->SetLastChanceWindowAppearance(true);
    EventManager::Fire(Dozered::Events::LevelAttemptTimeLeft{});
    takeTheChance("last chance by time");
    EXPECT_EQ(journal.Steps(),
              (std::vector<std::string>{"last chance by time (paused)", "taken", "last chance by visitor (paused)", "taken",
                                        "last chance by time (paused)", "taken"}));
}

// Only losing focus, during an active level and with no pause window up, opens the window. Gaining
// focus, losing it again while paused, and losing it after the level has ended are each tried and
// must add nothing.
TEST_F(LevelEndTest, LosingFocusDuringTheLevelOpensThePauseWindowOnce) {
    auto& context = QF::Utils::EngineContext::Instance();
    Play(0);
    context.OnFocus.Fire(true);
    EXPECT_FALSE(manager->IsLoading(Dozered::Common::UI::WindowType{KitchenWindowsHelper::PauseWindow}));
    context.OnFocus.Fire(false);
    ASSERT_TRUE(RunFlowsUntilShown("pause window"));
    context.OnFocus.Fire(false);  // the pause window is up now
    CloseTop();
    ASSERT_FALSE(manager->HasWindows());
    // The level counts as over from this call on, before any end window has been shown, so the
    // focus loss on the next line is already ignored.
    process->StartCompleteLevel(true);
    context.OnFocus.Fire(false);  // the level is over
    EXPECT_FALSE(manager->IsLoading(Dozered::Common::UI::WindowType{KitchenWindowsHelper::PauseWindow}));
    EXPECT_TRUE(RunFlowsUntilShown("replay window"));
    const auto steps = journal.Steps();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "pause window (paused)"), 1);
}

// The base reward pays what was collected. The first-try reward adds the coins configured for the
// grade and tops the event items up to the multiplier.
TEST_F(LevelEndTest, AWonLevelQueuesItsRewardsWithTheFirstTryExtras) {
    struct Case {
        DifficultyGrade grade;
        int earlierLosses;
        bool tournamentCollects;
        std::vector<std::pair<RewardType, int32_t>> base;
        std::vector<std::pair<RewardType, int32_t>> firstTry;
        int32_t multiplier;
        int32_t leaderboardCoins;
    };
    const auto coins = RewardType::Currency;
    const auto cascade = RewardType::CascadeEvent;
    const auto tournament = RewardType::Tournament;
    // Traced for SuperHard with multiplier 3: 12 hearts give 12 base items and 12 x (3 - 1) = 24
    // extra, a combo score of 5 gives 5 and 10, and the leaderboard gets 40 + 100 = 140 coins. For
    // Hard with multiplier 2 the extras equal the base, and the coins are 40 + 50 = 90.
    const Case cases[] = {
        {DifficultyGrade::SuperHard, 0, true, {{coins, 40}, {cascade, 12}, {tournament, 5}},
         {{coins, 100}, {cascade, 24}, {tournament, 10}}, 3, 140},
        {DifficultyGrade::Hard, 0, true, {{coins, 40}, {cascade, 12}, {tournament, 5}},
         {{coins, 50}, {cascade, 12}, {tournament, 5}}, 2, 90},
        // A second attempt: no first-try extras.
        {DifficultyGrade::SuperHard, 1, true, {{coins, 40}, {cascade, 12}, {tournament, 5}}, {}, 1, 40},
        // A tournament whose time is over gives no tournament items.
        {DifficultyGrade::SuperHard, 0, false, {{coins, 40}, {cascade, 12}}, {{coins, 100}, {cascade, 24}}, 3, 140},
    };
    Config::DifficultyReward hard;
    hard.DifficultyGrade = DifficultyGrade::Hard;
    hard.Rewards = {std::make_shared<Config::RewardItemInfo>("Soft", RewardType::Currency, 50)};
    Config::DifficultyReward superHard;
    superHard.DifficultyGrade = DifficultyGrade::SuperHard;
    superHard.Rewards = {std::make_shared<Config::RewardItemInfo>("Soft", RewardType::Currency, 100)};
    rewardsConfig->DifficultyRewards = {hard, superHard};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.grade)) + "/" + std::to_string(c.earlierLosses) + "/" +
                     std::to_string(c.tournamentCollects));
        SetGrade(0, c.grade);
        // A target of zero asks nothing of the play, so the amounts collected below can be chosen
        // for the rewards alone.
        SetTarget(0, LevelTarget::like, 0);
        Begin(0);
        RunCascadeEvent();
        RunTournament(!c.tournamentCollects);
        RecordOf<C::State::ProgressControllerState>(Progress())->LevelTryAttempts = c.earlierLosses;
        Collect(40);
        ServeWithHearts(12);
        ScoreCombo(5);
        process->StartCompleteLevel(false);

        // Read before any frame is stepped: the rewards must be in the queue as soon as the level
        // is completed, not when the win window shows them.
        const auto queued = Queued();
        std::vector<std::pair<std::string, std::vector<std::pair<RewardType, int32_t>>>> expected{
            {"level_complete_base_reward", c.base}};
        // Without first-try extras no second entry is queued at all, rather than one with an empty
        // list.
        if (!c.firstTry.empty()) expected.emplace_back("level_complete_first_try_reward", c.firstTry);
        EXPECT_EQ(queued, expected);
        EXPECT_EQ(Items(process->Params().LevelProgressRewards), c.base);
        EXPECT_EQ(Items(process->Params().FirstTryRewards), c.firstTry);
        EXPECT_TRUE(process->Params().PrestigeRewards.empty());
        EXPECT_EQ(process->Params().DifficultyMultiplierForEventItems, c.multiplier);
        EXPECT_EQ(leaderboard, std::vector<int32_t>{c.leaderboardCoins});
        EXPECT_TRUE(RunFlows());
        ASSERT_TRUE(shownWin.has_value());
        // The win window has to announce the same total that the level process holds, so what the
        // player sees matches what was queued.
        EXPECT_EQ(Items(shownWin->TotalRewards()), Items(process->Params().TotalRewards()));

        NextCase();
    }
}

TEST_F(LevelEndTest, ALevelWithoutConfiguredRewardsStillQueuesTheCoinsCollected) {
    levels->KitchenLevelInfo->Levels[0]->RewardInfos = {
        std::make_shared<Config::RewardItemInfo>("Soft", RewardType::Currency, 25)};
    // The order matters: the configured case runs first because the other one clears the level's
    // reward list, which is filled only once, above the loop.
    for (bool configured : {true, false}) {
        SCOPED_TRACE(configured);
        if (!configured) levels->KitchenLevelInfo->Levels[0]->RewardInfos.clear();
        SetTarget(0, LevelTarget::like, 0);
        Begin(0);
        Collect(33);
        process->StartCompleteLevel(false);
        // Collected coins are merged into the configured currency item, 25 + 33 = 58, instead of
        // being queued as a second item. With nothing configured an item is still made for the 33.
        const std::vector<std::pair<RewardType, int32_t>> base{{RewardType::Currency, configured ? 58 : 33}};
        EXPECT_EQ(Queued(), (decltype(Queued()){{"level_complete_base_reward", base}}));
        // The configured list itself is never changed.
        if (configured) {
            EXPECT_EQ(levels->KitchenLevelInfo->Levels[0]->RewardInfos[0]->Value, 25);
        }
        NextCase();
    }
}

TEST_F(LevelEndTest, APrestigeRoundAddsTrophiesAndItsShareOfTheEventItems) {
    struct Case {
        int32_t round;
        int32_t multiplier;
        std::vector<std::pair<RewardType, int32_t>> prestige;
        int32_t percent;
    };
    // The multiplier is applied before the percentage, and rounding to the nearest comes last: 12
    // x 2 = 24, 30 percent is 7.2, giving 7, whereas doubling the rounded 4 would give 8. Trophies
    // ignore the multiplier. Round 12 gives 10 trophies and 100 percent, so the bonus does not
    // keep growing with the round.
    const Case cases[] = {
        {3, 1, {{RewardType::Currency, 3}, {RewardType::CascadeEvent, 4}}, 30},  // 12 x 30 / 100 = 3.6
        {12, 1, {{RewardType::Currency, 10}, {RewardType::CascadeEvent, 12}}, 100},
        {3, 2, {{RewardType::Currency, 3}, {RewardType::CascadeEvent, 7}}, 30},  // 24 x 30 / 100 = 7.2
    };
    Begin(0);
    RunCascadeEvent();
    ServeWithHearts(12);
    // While no prestige is running the bonus is an empty list, even with an event running and
    // hearts served.
    EXPECT_TRUE(process->GetPrestigeBonusRewards(1).empty());
    RecordOf<C::State::ProgressControllerState>(Progress())->Prestige.IsPrestigeRunning = true;
    for (const Case& c : cases) {
        Progress().Cheat_SetPrestigeRound(c.round);
        EXPECT_EQ(Items(process->GetPrestigeBonusRewards(c.multiplier)), c.prestige) << c.round;
        EXPECT_EQ(Progress().GetPrestigeBonusPercent(), c.percent);
        // Trophies have the same type as coins, Currency, and are told apart by this name.
        const auto trophy = process->CreatePrestigeReward();
        ASSERT_NE(trophy, nullptr);
        EXPECT_EQ(trophy->Name, "Prestige");
    }
    RecordOf<C::State::ProgressControllerState>(Progress())->Prestige.IsPrestigeRunning = false;
}

// Trophies share the Currency type with coins, so a sum by type alone would report 40 + 3 = 43.
// The expected value is 40, and a win without coins still reports a 0.
TEST_F(LevelEndTest, TheLeaderboardGetsTheCoinsOfAPrestigeWinNotItsTrophies) {
    // No configured coins, so the leaderboard amount can come only from what is collected.
    levels->KitchenLevelInfo->Levels[0]->RewardInfos.clear();
    for (int32_t coins : {0, 40}) {
        SCOPED_TRACE(coins);
        leaderboard.clear();
        SetTarget(0, LevelTarget::like, 0);
        Begin(0);
        RecordOf<C::State::ProgressControllerState>(Progress())->Prestige.IsPrestigeRunning = true;
        Progress().Cheat_SetPrestigeRound(3);
        if (coins > 0) Collect(coins);
        process->StartCompleteLevel(false);
        // The trophies are queued all the same.
        EXPECT_EQ(Items(process->Params().PrestigeRewards), (std::vector<std::pair<RewardType, int32_t>>{{RewardType::Currency, 3}}));
        // The braces build a list of one element holding `coins`; with parentheses it would be a
        // vector of that many zeros.
        EXPECT_EQ(leaderboard, std::vector<int32_t>{coins});
        RecordOf<C::State::ProgressControllerState>(Progress())->Prestige.IsPrestigeRunning = false;
        NextCase();
    }
}

// Null is the answer both when the event is not running and when the count is zero, so callers
// must check before use. The cascade event running does not enable tournament items.
TEST_F(LevelEndTest, EventItemsNeedARunningEventAndACount) {
    Begin(0);
    EXPECT_EQ(process->CreateCascadeEventReward(5), nullptr);
    RunCascadeEvent();
    EXPECT_EQ(process->CreateCascadeEventReward(0), nullptr);
    ASSERT_NE(process->CreateCascadeEventReward(5), nullptr);
    EXPECT_EQ(process->CreateCascadeEventReward(5)->Type, RewardType::CascadeEvent);
    EXPECT_EQ(process->CreateTournamentReward(5), nullptr);
    RunTournament(false);
    ASSERT_NE(process->CreateTournamentReward(5), nullptr);
    EXPECT_EQ(process->CreateTournamentReward(5)->Value, 5);
}

// The flag decides how far the helper goes: false completes the level target and leaves the hearts
// alone, true raises the event scores as well.
TEST_F(LevelEndTest, MaxProgressReachesTheTargetAndRaisesTheEventScores) {
    SetTarget(4, LevelTarget::money, 300);
    Begin(4);  // 5 visitors
    ServeWithHearts(20);
    process->DebugMaxProgress(false);
    EXPECT_TRUE(process->IsCompleteLevelTarget());
    EXPECT_EQ(process->ServedVisitors()->TotalHearts, 20);
    process->DebugMaxProgress(true);
    // Still 300 after the second call: the coins are brought up to the target, not added again.
    EXPECT_EQ(process->SoftCurrency()->SoftCurrencyReward()->Value, 300);
    // Scores are raised to a minimum and never cut down to it, so the 20 hearts already served
    // stay.
    EXPECT_EQ(process->ServedVisitors()->TotalHearts, 20);  // at least 15
    EXPECT_EQ(process->ComboScore()->Score, 10);
}

}  // namespace
}  // namespace leveltest
