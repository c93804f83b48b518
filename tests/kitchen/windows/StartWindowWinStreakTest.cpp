/*
 * Drives the start window through the life of a win streak: an advance, nothing new, a break, a
 * win at the top, an early close and an expired event. A test first makes history by firing
 * level-finished events, using WinSeen for wins already shown and Win or Lose for news, then opens
 * the window and runs frames until the presentation is over. What the view presents depends on
 * what changed since the streak was last settled, so the history has to be complete before the
 * window opens. Rewards wait in the rewards controller and reach the currency balance through the
 * window.
 */
#include <algorithm>
#include <array>

#include "engine/render/RectTransform.h"
#include "engine/ui/Image.h"
#include "kitchen/windows/grade/DifficultyGradeLook.h"
#include "kitchen/windows/grade/DifficultyGradeViews.h"
#include "tests/kitchen/windows/StartWindowsFixture.h"
#include "ui/common/PlainBubble.h"
#include "ui/common/art/UiArt.h"

namespace startwindowstest {
namespace {

// The start window while a win-streak event ("ws": 10 to 50 coins over five stages, until T0 + 2 h) runs.
class StartWindowWinStreakTest : public StartWindowsTest {
protected:
    using Streak = Dozered::Core::Controller::WinStreakEvent::WinStreakEventController;
    void SetUp() override {
        StartWindowsTest::SetUp();
        Begin(0);
        // The config has to be in place before the refresh below, and the refresh before
        // UpdateEventData, which picks the running event from it.
        streakConfig = port->Set(std::make_shared<Dozered::Core::Controller::WinStreakEvent::WinStreakEventConfig>());
        Dozered::Core::Controller::WinStreakEvent::WinStreakEventInfo info;
        info.Id = "ws";
        info.StartTime = T0 - std::chrono::hours(1);
        info.EndTime = T0 + std::chrono::hours(2);
        // Stage n pays n times 10, so a balance that rose by 20 can only mean the second stage was
        // paid once.
        for (int32_t coins : {10, 20, 30, 40, 50}) info.StagesInfo.emplace_back().HardReward = coins;
        streakConfig->WinStreakEventsInfo.push_back(info);
        State().TryRefreshConfigs();
        StreakOf().UpdateEventData(false);
    }
    Streak& StreakOf() { return State().Require<Streak>(); }
    // The balance read is the Soft one, although the stage amounts are set through HardReward; the
    // tests expect them to land here.
    int32_t Coins() {
        return State().Require<C::CurrencyController>().GetCurrencyValue(Dozered::Common::Enum::CurrencyType::Soft);
    }
    // No level is played: the event alone tells the listeners of a finished level, so a streak can
    // be built without running the kitchen.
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
        // The wins add to the streak already there: WinSeen(3) followed by WinSeen(1) leaves it at
        // four, not at one.
        for (int i = 0; i < wins; ++i) Win();
        // Collected here so that these coins are already in the balance when a test takes its
        // "before" value.
        State().Require<C::RewardsController>().CollectAllPendingRewards(Dozered::Core::Rewards::RewardsTrack::WinStreakEvent);
        // Makes the previous streak equal the current one; otherwise the next window would present
        // these wins as news.
        StreakOf().UpdatePreviousWinStreak();
    }
    // Dereferences the view unchecked, so the window must have been opened successfully first.
    static W::WinStreakView& ViewOf(W::StartLevelWindow& window) { return *window.StreakView.Get(); }
    // What the streak's animation plays on its first track; empty while none.
    static std::string Playing(const engine::Handle<W::StartLevelWindow::SkeletalWrapper>& animation) {
        // Each link may be missing while nothing has been set up or played, so the chain falls
        // through to an empty name instead of crashing.
        auto* wrapper = animation.Get();
        auto* state = wrapper ? wrapper->AnimationState() : nullptr;
        auto* entry = state ? state->GetCurrent(0) : nullptr;
        return entry ? entry->GetAnimation().name : std::string();
    }
    // False means the time limit ran out with the view still presenting.
    bool PresentationEnds(W::StartLevelWindow& window) {
        return RunUntilWithin([&] { return !ViewOf(window).IsPresenting(); }, 60);
    }
    bool HasPending() {
        return State().Require<C::RewardsController>().HasPendingRewards(Dozered::Core::Rewards::RewardsTrack::WinStreakEvent);
    }
    // Kept so that a test can edit the event list after SetUp; an edit is followed by
    // TryRefreshConfigs.
    std::shared_ptr<Dozered::Core::Controller::WinStreakEvent::WinStreakEventConfig> streakConfig;
};

TEST_F(StartWindowWinStreakTest, AnAdvancePlaysTheNewStageFillsTheBarPaysAndMovesTheMarkerOn) {
    ASSERT_TRUE(StreakOf().HasActiveEvent());
    // One win seen and one new: the previous streak is 1 and the current one 2, which makes the
    // window present the step to stage 2.
    WinSeen(1);
    Win();
    // Read after the win and before the window opens, so the difference measured below is what the
    // window hands out.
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
    // Notch i marks stage i + 1, so two wins reach notches 0 and 1 and leave notch 2 empty. The
    // notch's first child is what shows that it has been reached.
    EXPECT_TRUE(Shown(view.ProgressBar->Notches[1]->Children().front().get()));
    EXPECT_FALSE(Shown(view.ProgressBar->Notches[2]->Children().front().get()));
    // The coins are handed out as they land on the counter.
    EXPECT_TRUE(RunUntilWithin([&] { return !HasPending(); }, 60));
    EXPECT_EQ(Coins(), before + 20) << "the second win's coins";
    EXPECT_EQ(TextOf(view.ArrowReward->RewardText), "30") << "the next win's coins";
    // The marker stands over the stage the next win would reach, here the third, and carries that
    // stage's 30 coins.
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

// The streak takes the goals' place and hides the grade's words, while the grade's badge and glow
// stay, below the streak's tower and bar; the replay names the grade whatever runs.
TEST_F(StartWindowWinStreakTest, AHardLevelKeepsItsBadgeAndGlowBelowTheStreakAndTheReplayItsWords) {
    SetGrade(0, DifficultyGrade::Hard);
    // The start row below expects the first-try view, which goes with a level that has no attempts
    // yet.
    SetAttempts(0);
    // Takes the highest of the four corners, so the result does not depend on their order; the
    // start value lies far below any real corner.
    const auto top = [](engine::GameObject& object) {
        float y = -1e9f;
        for (const auto& corner : object.GetComponent<engine::RectTransform>()->GetWorldCorners()) y = std::max(y, corner.y);
        return y;
    };
    const auto bottom = [](engine::GameObject& object) {
        float y = 1e9f;
        for (const auto& corner : object.GetComponent<engine::RectTransform>()->GetWorldCorners()) y = std::min(y, corner.y);
        return y;
    };
    const struct {
        bool replay;
        bool words;
    } table[] = {{false, false}, {true, true}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.replay ? "replay" : "start");
        auto* window = row.replay ? OpenReplay() : OpenFromRoom();
        ASSERT_TRUE(window);
        EXPECT_EQ(Shown(window->WinStreakBlock.Get()), !row.replay);
        EXPECT_FALSE(Shown(window->LevelGoalsView->Object()));
        ASSERT_TRUE(window->DifficultyText);
        // ActiveInHierarchy also notices a hidden parent, whereas Shown looks at the object's own
        // flag alone.
        EXPECT_EQ(window->DifficultyText->ActiveInHierarchy(), row.words);
        auto* badge = GradeView<W::DifficultyGradeView>(*window);
        ASSERT_TRUE(badge && badge->Image);
        EXPECT_TRUE(badge->Image->Object()->ActiveInHierarchy());
        // The grade's picture, drawn once the common windows' pictures are loaded (none in this fixture).
        EXPECT_EQ(badge->Image->GetSprite(), Dozered::Common::UI::UiArt::Find(W::DifficultyGradeLook::HardBadgePicture));
        // Holds with or without loaded pictures: a missing sprite must leave the image disabled,
        // so that no blank rectangle is drawn.
        EXPECT_EQ(badge->Image->Enabled(), badge->Image->GetSprite() != nullptr);
        auto* glow = window->DifficultyGlow.Get();
        ASSERT_TRUE(glow);
        EXPECT_TRUE(glow->Object()->ActiveInHierarchy());
        ASSERT_TRUE(glow->AnimationState() && glow->AnimationState()->GetCurrent(0));
        EXPECT_EQ(glow->AnimationState()->GetCurrent(0)->GetAnimation().name, W::DifficultyGradeLook::HardGlowAnimation);
        if (!row.replay) {
            EXPECT_TRUE(Shown(window->FirstTryView->Object()));
            // World y grows upwards, so the badge's top edge may touch the block's lower edge but
            // not pass it.
            EXPECT_LE(top(*badge->Image->Object()), bottom(*window->WinStreakBlock.Get()));
        }
        // Closed before the next row, so that the start window and the replay are not open
        // together.
        Hide(*window);
    }
}

TEST_F(StartWindowWinStreakTest, WithNothingNewTheStreakIdlesAndAtZeroItsAnimationIsHidden) {
    // Both passes share one fixture and WinSeen adds up, so zero has to come first: 0 + 0 wins,
    // then 0 + 3.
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
        // Sounds belong to a presentation, and an idle opening has none.
        EXPECT_TRUE(view.SoundsPlayed().empty());
        Hide(*window);
    }
}

// A streak of nothing reads 0/5 on an empty bar: no fill, no notch reached, no glass;
// three wins fill three fifths of it.
TEST_F(StartWindowWinStreakTest, AtZeroTheBarIsEmptyNoNotchIsReachedAndNoGlassShows) {
    // The rows run on the same streak, so they must go upwards from zero; the second row's three
    // wins are added to none.
    const struct {
        int wins;
        const char* text;
        float filled;  // share of the bar's width
    } cases[] = {{0, "0/5", 0}, {3, "3/5", 0.6f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        WinSeen(c.wins);
        auto* window = OpenFromRoom();
        ASSERT_TRUE(window);
        // Lets the layout and the slider settle before their corners are measured.
        Frame(3);
        auto& view = ViewOf(*window);
        auto& bar = *view.ProgressBar.Get();
        EXPECT_EQ(TextOf(bar.Text), c.text);
        auto* fill = bar.Slider->FillRect();
        ASSERT_TRUE(fill);
        const auto filled = fill->GetWorldCorners();
        const auto whole = bar.Object()->GetComponent<engine::RectTransform>()->GetWorldCorners();
        // Corners 0 and 3 are the left and right ends of the lower edge. On a bar 500 wide, three
        // wins must give a fill 300 wide.
        EXPECT_NEAR(filled[3].x - filled[0].x, (whole[3].x - whole[0].x) * c.filled, 0.01f);
        for (size_t i = 0; i < bar.Notches.size(); ++i)
            EXPECT_EQ(Shown(bar.Notches[i]->Children().front().get()), static_cast<int>(i) < c.wins) << i;
        EXPECT_EQ(view.SkeletalAnimation->Object()->ActiveInHierarchy(), c.wins > 0);
        Hide(*window);
    }
}

TEST_F(StartWindowWinStreakTest, FiveStagesPutTheFourNotchesAtFifthsAndTheTopMarkerAtTheBarsEnd) {
    auto* window = OpenFromRoom();
    ASSERT_TRUE(window);
    Frame(2);
    auto& bar = *ViewOf(*window).ProgressBar.Get();
    // Five stages have four boundaries between them; the bar's end stands for the fifth stage and
    // needs no notch.
    ASSERT_EQ(bar.Notches.size(), 4u);
    auto* barRect = bar.Object()->GetComponent<engine::RectTransform>();
    // Where the notch of a stage boundary stands on screen: that share of the bar's span.
    const auto expectedX = [&](float share) {
        const auto corners = barRect->GetWorldCorners();
        // For a bar from x = 100 to x = 600, the second of five stages (share 0.4) stands at 300.
        return corners[0].x + (corners[3].x - corners[0].x) * share;
    };
    const struct {
        const char* what;
        float narrowedBy;  // how much narrower the bar is while the notches are placed
    } cases[] = {{"placed on the laid-out bar", 0}, {"placed before the layout gives the bar its width", 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto size = barRect->SizeDelta();
        // The second case places the notches on a bar 300 narrower and then restores the width.
        // Notches placed by fixed offsets would stay where the narrow bar put them, so this checks
        // that they follow the width.
        barRect->SetSizeDelta({size.x - c.narrowedBy, size.y});
        bar.SetNotchesPositions(5);
        barRect->SetSizeDelta(size);
        Frame(1);
        // The built look's bar stretches with its window: the notches span its width, not one point at its start.
        ASSERT_GT(barRect->GetRect().width, 100);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(bar.Notches[i]->GetTransform().Position().x, expectedX(static_cast<float>(i + 1) / 5), 0.01f) << i;
            EXPECT_TRUE(Shown(bar.Notches[i].Get()));
            // Stages count from 1 and notches from 0, hence the shift by one.
            EXPECT_EQ(bar.GetStagePosition(static_cast<int32_t>(i + 1)).x, bar.Notches[i]->GetTransform().Position().x);
        }
        EXPECT_NEAR(bar.GetStagePosition(5).x, expectedX(1), 0.01f);
        EXPECT_EQ(bar.GetStagePosition(5).x, bar.MaxPosition->GetTransform().Position().x);
        // A stage past the last one has no place on the bar and gives x = 0.
        EXPECT_EQ(bar.GetStagePosition(6).x, 0);
    }
    // Three stages show two notches.
    bar.SetNotchesPositions(3);
    Frame(1);
    EXPECT_TRUE(Shown(bar.Notches[1].Get()));
    EXPECT_FALSE(Shown(bar.Notches[2].Get()));
    // With three stages the second boundary lies at two thirds, so the notches are spread anew for
    // the new count.
    EXPECT_NEAR(bar.Notches[1]->GetTransform().Position().x, expectedX(2.0f / 3), 0.01f);
}

// Wherever the next win's coins stand, they keep off the caption; "stage/stages" keeps between
// the notches; the info bubble opens over the streak, not over the window's title.
TEST_F(StartWindowWinStreakTest, NoPartOfTheStreakCoversAnother) {
    using Corners = std::array<engine::Vector2, 4>;
    const auto box = [](engine::GameObject& o) { return o.GetComponent<engine::RectTransform>()->GetWorldCorners(); };
    // Corners 0 and 2 are opposite, so they span the box. The comparisons are strict: boxes that
    // merely touch, such as 0 to 10 and 10 to 20, do not overlap.
    const auto overlap = [](const Corners& a, const Corners& b) {
        const float ax0 = std::min(a[0].x, a[2].x), ax1 = std::max(a[0].x, a[2].x);
        const float ay0 = std::min(a[0].y, a[2].y), ay1 = std::max(a[0].y, a[2].y);
        const float bx0 = std::min(b[0].x, b[2].x), bx1 = std::max(b[0].x, b[2].x);
        const float by0 = std::min(b[0].y, b[2].y), by1 = std::max(b[0].y, b[2].y);
        return ax0 < bx1 && bx0 < ax1 && ay0 < by1 && by0 < ay1;
    };
    for (int wins = 0; wins < 4; ++wins) {
        SCOPED_TRACE(wins);
        // WinSeen adds to the streak, so each count starts from a fresh fixture. The framework's
        // own SetUp and TearDown still pair up around the loop, since every extra TearDown is
        // followed by a SetUp.
        TearDown();
        SetUp();
        WinSeen(wins);
        auto* window = OpenFromRoom();
        ASSERT_TRUE(window);
        Frame(2);
        auto& view = ViewOf(*window);
        auto* title = view.Object()->FindChild("Win Streak Title");
        ASSERT_NE(title, nullptr);
        // Zero to three wins put the marker over stages 1 to 4, so the caption is checked against
        // each of these places.
        EXPECT_FALSE(overlap(box(*view.ArrowReward->RewardImage), box(*title)));
        auto& bar = *view.ProgressBar.Get();
        const auto text = box(*bar.Text->Object());
        const auto notch = [&](int i) { return box(*bar.Notches[i]); };
        for (int i = 0; i < 4; ++i) EXPECT_FALSE(overlap(text, notch(i))) << "notch " << i;
        const auto streak = box(*view.Object());
        const auto bubble = box(*view.InfoBubble->Object());
        // Compares upper edges only: the bubble may reach as high as the streak view, with a small
        // allowance for rounding.
        EXPECT_LE(std::max(bubble[0].y, bubble[2].y), std::max(streak[0].y, streak[2].y) + 0.001f);
    }
}

TEST_F(StartWindowWinStreakTest, TheFourthWinAlsoPoursTheBottleAndATopWinPlaysTheFullTower) {
    WinSeen(3);
    Win();
    auto* window = OpenFromRoom();
    ASSERT_TRUE(window);
    auto& view = ViewOf(*window);
    // The second animation appears partway through the presentation, so it is awaited before the
    // wait for the end.
    EXPECT_TRUE(RunUntilWithin([&] { return Shown(view.SecondarySkeletalAnimation->Object()); }, 60));
    EXPECT_EQ(Playing(view.SecondarySkeletalAnimation), W::WinStreakView::SecondaryAnimationName);
    ASSERT_TRUE(PresentationEnds(*window));
    EXPECT_EQ(view.SoundsPlayed(), (std::vector<std::string>{"Bottle_Appear", "Plug_Shot", "Bottle_Pour"}));
    Hide(*window);

    // At the top a win keeps the streak at five: the full tower plays and the big reward pays again.
    WinSeen(1);
    // Four wins from the first half plus one more bring the streak to the last stage.
    ASSERT_EQ(StreakOf().CurrentWinStreak(), 5);
    Win();
    // The streak's number does not change on this win, so the pending reward is the sign that
    // there is something new to present.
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
    // With no next stage left to point at, the big reward shows the 50 coins and the moving marker
    // is hidden.
    EXPECT_TRUE(Shown(top.BigReward->Object()));
    EXPECT_FALSE(Shown(top.ArrowReward->Object()));
    EXPECT_EQ(TextOf(top.BigReward->RewardText), "50");
    Hide(*window);
}

TEST_F(StartWindowWinStreakTest, ABreakEmptiesTheBarAndSlidesTheMarkerBackToTheFirstStage) {
    WinSeen(3);
    // The loss is left unseen: the current streak is 0 while the previous one is still 3, which is
    // why the animation expected below is the one for leaving stage 3.
    Lose();
    ASSERT_EQ(StreakOf().CurrentWinStreak(), 0);
    auto* window = OpenFromRoom();
    ASSERT_TRUE(window);
    auto& view = ViewOf(*window);
    EXPECT_EQ(Playing(view.SkeletalAnimation), "win_streak_5/out/out_3");
    EXPECT_EQ(StreakOf().PreviousWinStreak(), 0) << "settled at once";
    ASSERT_TRUE(PresentationEnds(*window));
    // The bar may still be sliding when the presentation reports its end, so its value gets a wait
    // of its own.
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
    // Checked without a wait: closing has to pay the second stage's 20 coins itself, as no
    // presentation is left to do it.
    EXPECT_EQ(Coins(), before + 20);
    EXPECT_FALSE(HasPending());
    EXPECT_EQ(StreakOf().PreviousWinStreak(), StreakOf().CurrentWinStreak());
    // More frames show that the interrupted presentation does not resume in the closed window.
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
        // Starts the event afresh for each pass, since the pass before ended it.
        StreakOf().UpdateEventData(false);
        ASSERT_TRUE(StreakOf().HasActiveEvent());
        Win();
        const int32_t before = Coins();
        // One hour past the event's end, with the first win's coins still uncollected.
        SetNow(T0 + std::chrono::hours(3));
        // A copy, so that clearing the config's list leaves the event available for the restore
        // below.
        const auto kept = streakConfig->WinStreakEventsInfo;
        if (!c.configKeepsEvent) streakConfig->WinStreakEventsInfo.clear();
        State().TryRefreshConfigs();
        auto* window = OpenFromRoom();
        ASSERT_TRUE(window);
        // The view shows what the last win paid, the event ends, and the streak block fades out before the goals come back.
        EXPECT_TRUE(RunUntilWithin(
            [&] { return Shown(window->LevelGoalsView->Object()) && !window->StreakContainers->IsAnimating(); }, 60));
        // Exactly the first stage's 10 coins: less would mean the leftovers were lost, more that
        // they were paid twice.
        EXPECT_EQ(Coins(), before + 10);
        EXPECT_FALSE(State().Require<C::RewardsController>().HasPendingRewards(
            Dozered::Core::Rewards::RewardsTrack::WinStreakEvent));
        EXPECT_FALSE(StreakOf().HasActiveEvent());
        EXPECT_FALSE(Shown(window->WinStreakBlock.Get()));
        EXPECT_TRUE(Shown(window->LevelGoalsView->Object()));
        Hide(*window);
        // Config and clock go back before the refresh, so that the next pass finds the event
        // running again.
        streakConfig->WinStreakEventsInfo = kept;
        SetNow(T0);
        State().TryRefreshConfigs();
    }
}

}  // namespace
}  // namespace startwindowstest
