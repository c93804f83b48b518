// The tournament's window and button in a whole game state: the window's lock
// and completion, the button's badge and bar.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/ui/EventProgressAnimators.h"
#include "events/ui/TournamentViews.h"
#include "meta/hud/StagedEventButtons.h"
#include "tests/economy/EnglishTranslations.h"
#include "tests/events/StagedViewChecks.h"
#include "tests/events/TournamentViewsFixture.h"
#include "ui/popups/handlers/MetaPopupHandlers.h"
#include "ui/common/PlainBubble.h"
#include "ui/windows/WindowParts.h"
#include "util/wrappers/ButtonWrapper.h"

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
    EXPECT_TRUE(ShownComponent(window->EventCompleteText));
    EXPECT_TRUE(ShownComponent(window->GiftsCounter)) << "the gifts collected stay counted after the end";
    std::vector<EventWindowResult> results;
    window->Init([&](EventWindowResult r) { results.push_back(r); });
    window->CompleteEvent();
    EXPECT_EQ(results, std::vector<EventWindowResult>{EventWindowResult::CompletedWithRewards});
    EXPECT_EQ(GeneralSources(), std::vector<std::string>{"tournament"});
    EXPECT_TRUE(Achieved(TournamentWindow::FirstPlaceAchievement));
    EXPECT_TRUE(Tournament().StateRecord().AllowFinishTournament);
}

TEST_F(TournamentViewsTest, TheEndOfEventPopupFollowsAPrizePlaceWithTheRewardWindow) {
    Items(10);
    Items(100000);  // far ahead of every bot
    EndByTime();
    Dozered::Manager::Common::TournamentPopupHandler handler;
    const auto requests = handler.GetRequests({{}, Dozered::Manager::Common::PopupTrigger::Meta});
    ASSERT_EQ(requests.size(), 1u);
    auto task = requests[0]();
    ASSERT_TRUE(RunUntil([&] { return windows.TopType() == "TournamentWindow" && windows.Top()->IsVisible(); }));
    auto* window = dynamic_cast<TournamentWindow*>(windows.Top()->Window());
    ASSERT_NE(window, nullptr);
    window->CompleteEvent();
    ASSERT_TRUE(RunUntil([&] { return windows.TopType() == "RewardWindow" && windows.Top()->IsVisible(); }));
    EXPECT_FALSE(task.IsCompleted()) << "the popup lasts until the reward window has closed";
    windows.Top()->Hide(true);
    EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
}

TEST_F(TournamentViewsTest, TheBarShowsItsStageRewardBubbleOnOpeningAndOnATap) {
    Items(12);
    Tick();
    Tournament().SetWindowWasShown(true);
    auto* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    auto* bar = dynamic_cast<TournamentProgressBarAnimator*>(window->EventProgressView->Animator.Get());
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->StageRewardBubble && bar->SubRewardBubble && bar->StageRewardButton && bar->SubRewardButton);
    // The stage reward's bubble comes by itself while the tournament runs, and goes again.
    EXPECT_TRUE(RunUntil([&] { return bar->IsBubbleShown(); }));
    EXPECT_TRUE(RunUntil([&] { return !bar->IsBubbleShown(); }));
    EXPECT_FALSE(bar->IsSubRewardBubbleShown());
    bar->StageRewardButton->Button()->OnPointerClick({});
    EXPECT_TRUE(RunUntil([&] { return bar->IsBubbleShown(); }));
}

// Rows made with a reward preview button and its bubble: the button shows on a
// row with rewards, and a tap on it shows that row's bubble.
TEST_F(TournamentViewsTest, APrizeRowsPreviewButtonOpensItsBubble) {
    namespace Parts = Dozered::Common::UI::Parts;
    using Dozered::Common::UI::PlainBubble;
    using Dozered::Utils::ComponentWrappers::ButtonWrapper;
    Items(12);
    Tick();
    Tournament().SetWindowWasShown(true);
    auto* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    auto* board = window->Leaderboard.Get();
    ASSERT_TRUE(board && board->LeaderboardEntryViews.size() > 10);
    auto* first = board->LeaderboardEntryViews.front().Get();
    auto* last = board->LeaderboardEntryViews.back().Get();
    ASSERT_TRUE(first && last);
    for (auto* row : {first, last}) {
        row->RewardPreviewButton = Parts::Button(*row->Object(), "Preview", {0.7f, 0}, {0.77f, 1}, {1, 1, 1, 1}, "").HandleAs<ButtonWrapper>();
        row->Bubble = Parts::Child(*row->Object(), "Bubble", {0.4f, 1}, {1, 2}).AddComponent<PlainBubble>().HandleAs<PlainBubble>();
    }
    board->UpdateView();
    Step(5);
    EXPECT_TRUE(first->RewardPreviewButton->Object()->ActiveSelf()) << "the first place wins rewards";
    EXPECT_FALSE(last->RewardPreviewButton->Object()->ActiveSelf()) << "the last wins none";
    EXPECT_FALSE(first->Bubble->IsShown());
    first->RewardPreviewButton->Button()->OnPointerClick({});
    Step(30);
    EXPECT_TRUE(first->Bubble->IsShown());
    EXPECT_FALSE(last->Bubble->IsShown());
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
    EXPECT_TRUE(RunUntil([&] { return Tournament().PendingItemsCount() == 0; }));  // once the bar is out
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

// The bar's slide out and back, frame by frame at 60 frames a second: out past
// its width in 0.1 s and back to it by 0.3 s, the items entering then; after
// the fill, 2 s out, a stretch to 1.1 with the button growing, the phase flash,
// in, and the button's dip and settle; the sub-reward grows in with the bar and
// shrinks away 2.3 s after the fill. A flying item bounces the button.
TEST_F(TournamentViewsTest, TheBarSlidesOutPastItsWidthAndBackWithTheButtonsBounce) {
    Items(10);
    Tick();
    auto& root = GetWorld().CreateObject("Hud");
    root.AddComponent<engine::RectTransform>().SetSizeDelta({1280, 720});
    auto& button = Dozered::Meta::Hud::TournamentButton::Build(root);
    Step(2);
    auto* bar = button.ProgressBar.Get();
    auto* sub = &button.EventProgressView.Get()->SubRewardsView.Get()->GetTransform();
    auto& self = button.GetTransform();
    const float maxWidth = button.MaxProgressBarSize.x;
    EXPECT_EQ(bar->SizeDelta(), button.MinProgressBarSize);
    EXPECT_EQ(sub->LocalScale().x, 0);  // hidden until the bar is out
    EXPECT_EQ(button.SubRewardsDefaultScale(), 1);

    Tournament().AddPendingEventItems(3);
    button.ProcessPendingItems();
    Step(6);  // 0.1 s
    EXPECT_NEAR(bar->SizeDelta().x, maxWidth * 1.06f, 1);
    EXPECT_NEAR(sub->LocalScale().x, 1, 0.01f);
    EXPECT_EQ(Tournament().PendingItemsCount(), 3);
    EXPECT_TRUE(button.IsFlowRunning());
    Step(12);  // 0.3 s
    EXPECT_NEAR(bar->SizeDelta().x, maxWidth, 1);
    ASSERT_TRUE(RunUntil([&] { return Tournament().PendingItemsCount() == 0; }, 3));
    EXPECT_FALSE(button.IsShowing());

    // The fill plays, then the bar stays out for 2 s before it goes.
    ASSERT_TRUE(RunUntil([&] { return button.IsHiding(); }, 600));
    Step(119);
    EXPECT_NEAR(bar->SizeDelta().x, maxWidth, 1);
    EXPECT_EQ(self.LocalScale().x, 1);
    float widest = 0, largest = 0, smallest = 2;
    bool flashed = false;
    for (int frame = 0; frame < 60 && button.IsHiding(); ++frame) {
        Step(1);
        if (bar->Object()->ActiveSelf()) widest = std::max(widest, bar->SizeDelta().x);
        largest = std::max(largest, self.LocalScale().x);
        if (!bar->Object()->ActiveSelf()) smallest = std::min(smallest, self.LocalScale().x);
        flashed = flashed || button.PhaseAnimation.Get()->Object()->ActiveSelf();
    }
    EXPECT_NEAR(widest, maxWidth * 1.1f, 2);
    EXPECT_GT(largest, 1.05f);
    EXPECT_NEAR(smallest, 0.94f, 0.02f);
    EXPECT_TRUE(flashed);
    EXPECT_FALSE(button.IsHiding());
    EXPECT_FALSE(button.IsProgressBarShown());
    EXPECT_EQ(self.LocalScale().x, 1);
    EXPECT_EQ(bar->SizeDelta(), button.MinProgressBarSize);
    EXPECT_EQ(sub->LocalScale().x, 0);

    // A flying item: down to 0.9 by 0.1 s, up to 1.04 by 0.2 s, back to 1 by 0.4 s.
    button.OnFlyingItemAcquired();
    EXPECT_TRUE(button.IsFlowRunning());
    Step(6);
    EXPECT_NEAR(self.LocalScale().x, 0.9f, 0.01f);
    Step(6);
    EXPECT_NEAR(self.LocalScale().x, 1.04f, 0.01f);
    Step(12);
    EXPECT_NEAR(self.LocalScale().x, 1, 0.001f);
    Step(1);
    EXPECT_FALSE(button.IsFlowRunning());

    // Gone, the button gives the sub-rewards view back its scale.
    button.DeInit();
    EXPECT_EQ(sub->LocalScale().x, 1);
}

// The mark asks the player to look at a new tournament: the window shown takes
// it away at once. Items that reach a won tournament no longer slide the bar
// out (they cannot fill it); they count on the board only.
TEST_F(TournamentViewsTest, TheTournamentWindowShownClearsTheMarkAndAWonEventSkipsTheBar) {
    auto& root = GetWorld().CreateObject("Hud");
    root.AddComponent<engine::RectTransform>().SetSizeDelta({1280, 720});
    auto& button = Dozered::Meta::Hud::TournamentButton::Build(root);
    Step(2);
    EXPECT_TRUE(Shown(button.NotificationRoot));
    ASSERT_NE(OpenWindow(), nullptr);
    EXPECT_TRUE(Tournament().WindowWasShown());
    EXPECT_FALSE(Shown(button.NotificationRoot));

    Items(60);  // every stage: the event is won and stays
    ASSERT_TRUE(Tournament().ActiveEventManager()->IsActiveEventCompleted());
    Tournament().AddPendingEventItems(4);
    const int32_t before = Tournament().StateRecord().AdditionalItemsCount;
    button.ProcessPendingItems();
    EXPECT_FALSE(button.IsProgressBarShown());
    EXPECT_EQ(Tournament().StateRecord().AdditionalItemsCount, before + 4);
    EXPECT_EQ(Tournament().PendingItemsCount(), 0);
    GetWorld().Destroy(root);
    Step(1);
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

// The window and the HUD button with the game's English texts.
class TournamentHintsTest : public TournamentViewsTest {
protected:
    void SetUp() override {
        economytest::EnglishTranslations::Reset();
        TournamentViewsTest::SetUp();
        translations.Load();
    }
    void TearDown() override {
        TournamentViewsTest::TearDown();
        economytest::EnglishTranslations::Reset();
    }
    static std::string HintOf(const engine::Handle<QF::Localization::Behaviours::LocaleTextWithArguments>& hint) {
        auto* label = hint ? hint->Object()->GetComponent<engine::ui::Text>() : nullptr;
        return label ? label->GetText() : "(no hint)";
    }
    economytest::EnglishTranslations translations;
};

// The bar's hint says in the player's words how many items the stage still needs,
// in the window and on the HUD button alike.
TEST_F(TournamentHintsTest, TheBarsHintSaysHowManyItemsTheStageStillNeeds) {
    Tournament().SetWindowWasShown(true);
    Items(3);
    auto* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    auto* progress = window->EventProgressView.Get();
    ASSERT_NE(progress, nullptr);
    auto* bar = dynamic_cast<TournamentProgressBarAnimator*>(progress->Animator.Get());
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !progress->IsAnimating() && HintOf(bar->StageRewardHintText) == "7 to go"; }));

    auto& root = GetWorld().CreateObject("Hud");
    root.AddComponent<engine::RectTransform>().SetSizeDelta({1280, 720});
    auto& button = Dozered::Meta::Hud::TournamentButton::Build(root);
    Step(2);
    Tournament().AddPendingEventItems(2);
    button.ProcessPendingItems();
    auto* buttonBar = dynamic_cast<TournamentProgressBarAnimator*>(button.EventProgressView.Get()->Animator.Get());
    ASSERT_NE(buttonBar, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Tournament().PendingItemsCount() == 0 && HintOf(buttonBar->StageRewardHintText) == "5 to go"; }));
    GetWorld().Destroy(root);
    Step(1);
}

}  // namespace

namespace {

using Dozered::Events::UI::TournamentWindow;

// The window opened with no tournament event running, as the walk over every
// window template opens it: its header names no event and shows no text id.
class TournamentWindowWithoutEventTest : public economytest::EconomyFixture {
protected:
    void SetUp() override {
        Dozered::Events::UI::TournamentViewTypes::Register();
        Dozered::Events::UI::StagedEventViewTypes::Register();
        EconomyFixture::SetUp();
        windows.SetUp(DataDir());
    }
    void TearDown() override {
        windows.TearDown();
        EconomyFixture::TearDown();
    }
    metatest::TestWindows windows;
};

TEST_F(TournamentWindowWithoutEventTest, TheHeaderStaysEmptyRatherThanShowTheTitlesId) {
    ASSERT_FALSE(State().Require<Dozered::Core::Controller::TournamentController>().IsEventActive());
    TournamentWindow::Open();
    ASSERT_TRUE(RunUntil([&] { return windows.TopType() == "TournamentWindow" && windows.Top()->IsVisible(); }));
    auto* window = dynamic_cast<TournamentWindow*>(windows.Top()->Window());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->EventHeaderText);
    EXPECT_EQ(window->EventHeaderText->GetText(), "");
}

// With the event running the header names it by its view id.
TEST_F(TournamentViewsTest, TheHeaderNamesTheRunningEvent) {
    auto* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->EventHeaderText->GetText(), Dozered::Common::UI::Parts::Translate("Windows.TournamentWindow.Titles.combo_view"));
    EXPECT_NE(window->EventHeaderText->GetText(), "");
}

}  // namespace
