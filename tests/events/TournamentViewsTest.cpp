// The tournament's window and button in a whole game state: the window's lock
// and completion, the button's badge and bar.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/RectTransform.h"
#include "events/ui/TournamentViews.h"
#include "meta/hud/StagedEventButtons.h"
#include "tests/events/StagedViewChecks.h"
#include "tests/events/TournamentViewsFixture.h"

namespace {

using namespace Dozered::Events::UI;
using namespace stagedviewtest;
using tournamenttest::TournamentViewsTest;

TEST_F(TournamentViewsTest, CompletingOfflineShowsTheNoInternetWindowAndTheEventStays) {
    Items(15);
    EndByTime();
    auto* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    std::vector<EventWindowResult> results;
    window->Init([&](EventWindowResult r) { results.push_back(r); });
    online = false;
    window->CompleteEvent();
    EXPECT_TRUE(RunUntil([&] { return windows.TopType() == "NoInternetConnectionWindow"; }));
    EXPECT_FALSE(Tournament().StateRecord().AllowFinishTournament);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(GeneralSources().empty());
    EXPECT_TRUE(Tournament().IsEventActive());
}

TEST_F(TournamentViewsTest, APrizePlaceQueuesItsRewardsAsTournamentAndFirstPlaceIsAnAchievement) {
    Items(10);
    Items(100000);  // far ahead of every bot
    EndByTime();
    auto* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->Leaderboard.Get()->PlayerPlaceIndex(), 0);
    EXPECT_TRUE(ShownComponent(window->GetRewardsButton));
    EXPECT_FALSE(ShownComponent(window->EventTimer));
    std::vector<EventWindowResult> results;
    window->Init([&](EventWindowResult r) { results.push_back(r); });
    window->CompleteEvent();
    EXPECT_EQ(results, std::vector<EventWindowResult>{EventWindowResult::CompletedWithRewards});
    EXPECT_EQ(GeneralSources(), std::vector<std::string>{"tournament"});
    EXPECT_TRUE(Achieved(TournamentWindow::FirstPlaceAchievement));
    EXPECT_TRUE(Tournament().StateRecord().AllowFinishTournament);
}

TEST_F(TournamentViewsTest, OutsideThePrizePlacesTheResultIsCompletedAndNothingIsQueued) {
    Items(10);  // joined with the least score: last of fifty
    EndByTime();
    auto* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_GT(window->Leaderboard.Get()->PlayerPlaceIndex(), 9);
    EXPECT_FALSE(ShownComponent(window->GetRewardsButton));
    std::vector<EventWindowResult> results;
    window->Init([&](EventWindowResult r) { results.push_back(r); });
    window->CompleteEvent();
    EXPECT_EQ(results, std::vector<EventWindowResult>{EventWindowResult::Completed});
    EXPECT_TRUE(GeneralSources().empty());
    EXPECT_FALSE(Achieved(TournamentWindow::FirstPlaceAchievement));
}

TEST_F(TournamentViewsTest, TheFirstOpeningBeforeJoiningLocksAfterAPauseAndLaterOpeningsShowTheLockAtOnce) {
    auto* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    auto* lock = window->LockedAnimation.Get();
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(ShownComponent(window->LockedHintView));
    EXPECT_FALSE(Shown(window->Leaderboard.Get()->ListContent));
    EXPECT_FALSE(ShownComponent(window->GiftsCounter));
    EXPECT_FALSE(ShownComponent(window->HintButton));
    const auto frames = [](float seconds) { return static_cast<int>(seconds * 60); };
    Step(frames(0.2f));
    EXPECT_FALSE(Shown(lock->Lock));  // still open: the locking waits 0.3 s
    Step(frames(0.2f));
    EXPECT_TRUE(Shown(lock->Lock));
    EXPECT_TRUE(lock->IsLocked());
    EXPECT_TRUE(RunUntil([&] { return !lock->IsPlaying(); }));
    EXPECT_TRUE(Tournament().WindowWasShown());

    windows.Top()->Hide(true);
    Step(30);
    window = OpenWindow();
    ASSERT_NE(window, nullptr);
    lock = window->LockedAnimation.Get();
    EXPECT_TRUE(lock->IsLocked());
    EXPECT_TRUE(Shown(lock->Lock));
    EXPECT_FALSE(lock->IsPlaying());
}

TEST_F(TournamentViewsTest, PassingTheEntryStageInTheWindowUnlocksItAsTheFirstEnterAchievement) {
    Tournament().SetWindowWasShown(true);
    auto* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    auto* lock = window->LockedAnimation.Get();
    ASSERT_TRUE(lock->IsLocked());
    EXPECT_FALSE(Achieved(TournamentLockedAnimation::FirstEnterAchievement));
    Items(12);
    EXPECT_TRUE(RunUntil([&] { return !window->EventProgressView.Get()->IsAnimating() && !lock->IsPlaying(); }));
    EXPECT_FALSE(lock->IsLocked());
    EXPECT_FALSE(Shown(lock->Lock));
    EXPECT_TRUE(Achieved(TournamentLockedAnimation::FirstEnterAchievement));
    EXPECT_TRUE(Shown(window->Leaderboard.Get()->ListContent));
    EXPECT_TRUE(ShownComponent(window->HintButton));
}

TEST_F(TournamentViewsTest, TheButtonShowsThePlaceOnceJoinedAndItemsAfterTheEndSkipTheBar) {
    auto& root = GetWorld().CreateObject("Hud");
    root.AddComponent<engine::RectTransform>().SetSizeDelta({1280, 720});
    auto& button = Dozered::Meta::Hud::TournamentButton::Build(root);
    Step(2);
    EXPECT_TRUE(Shown(button.Face));
    EXPECT_FALSE(button.PlaceText.Get()->Object()->ActiveSelf());
    EXPECT_EQ(button.PlaceArt.Get()->Picture, "Tournament_BeforeStart");
    Items(10);
    Tick();
    button.UpdateView();
    EXPECT_TRUE(button.PlaceText.Get()->Object()->ActiveSelf());
    EXPECT_EQ(TextOf(button.PlaceText), std::to_string(Tournament().GetPlayerPlaceInLeaderboard()));
    const auto place = static_cast<size_t>(Tournament().GetPlayerPlaceInLeaderboard());
    ASSERT_GE(place, 1u);
    EXPECT_EQ(button.PlaceArt.Get()->Picture, button.PlaceSprites[std::min(place, button.PlaceSprites.size()) - 1]);

    // While the event runs, arriving items slide the bar out.
    Tournament().AddPendingEventItems(3);
    button.ProcessPendingItems();
    EXPECT_TRUE(button.IsProgressBarShown());
    EXPECT_EQ(Tournament().PendingItemsCount(), 0);
    EXPECT_TRUE(RunUntil([&] { return !button.IsProgressBarShown(); }));
    GetWorld().Destroy(root);
    Step(1);

    EndByTime();
    auto& later = GetWorld().CreateObject("Hud");
    later.AddComponent<engine::RectTransform>().SetSizeDelta({1280, 720});
    auto& again = Dozered::Meta::Hud::TournamentButton::Build(later);
    Step(2);
    Tournament().AddPendingEventItems(5);
    const int32_t before = Tournament().StateRecord().AdditionalItemsCount;
    again.ProcessPendingItems();
    EXPECT_FALSE(again.IsProgressBarShown());
    EXPECT_EQ(Tournament().StateRecord().AdditionalItemsCount, before + 5);
    EXPECT_EQ(Tournament().PendingItemsCount(), 0);
}

TEST_F(TournamentViewsTest, AnEventStartingUnderTheButtonRestartsItOnce) {
    auto& root = GetWorld().CreateObject("Hud");
    root.AddComponent<engine::RectTransform>().SetSizeDelta({1280, 720});
    auto& button = Dozered::Meta::Hud::TournamentButton::Build(root);
    Step(2);
    auto& started = Tournament().ActiveEventManager()->OnEventStarted;
    const size_t listeners = started.Subscribers().Actions().size();
    // The button restarts itself from this firing; it used to subscribe a new
    // restart each time, which the same firing called again, for ever.
    started.Fire();
    started.Fire();
    EXPECT_EQ(started.Subscribers().Actions().size(), listeners);
    Items(10);
    Tick();
    button.UpdateView();
    EXPECT_TRUE(button.PlaceText.Get()->Object()->ActiveSelf());
    GetWorld().Destroy(root);
    Step(1);
}

}  // namespace
