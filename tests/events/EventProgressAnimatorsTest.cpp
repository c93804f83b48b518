// The staged events' bars on a stepped engine: the cascade bar's timing,
// stage notifications, replacement and text, and the tournament bar's two
// halves around the sub-reward with its hints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/ui/EventProgressAnimators.h"
#include "events/staged/CascadeEventSystem.h"
#include "tests/economy/EnglishTranslations.h"
#include "tests/events/StagedEventFixture.h"
#include "ui/windows/WindowParts.h"
#include "util/wrappers/ButtonWrapper.h"

namespace {

using namespace Dozered::Events::UI;
using QF::CascadeEvent::CascadeEventProgress;
namespace Parts = Dozered::Common::UI::Parts;

// Builds a bar of either kind from bare parts over a running event and records its three
// notifications as text in "heard", in the order they arrive. Tests start a move, step to moments
// in time, and compare the bar, its text, the icon's scale and that record.
class EventProgressAnimatorsTest : public stagedtest::StagedEventFixture {
protected:
    // The tournament's hints read the game's English texts.
    void SetUp() override {
        economytest::EnglishTranslations::Reset();
        StagedEventFixture::SetUp();
    }
    void TearDown() override {
        StagedEventFixture::TearDown();
        economytest::EnglishTranslations::Reset();
    }
    // A bar of the kind over the "spring" event (stages of 10, 20 and 30; sub-rewards at 4 and 8 in the first).
    template <class Animator>
    Animator& Make() {
        StartSpring();
        auto& root = GetWorld().CreateObject("Root");
        root.AddComponent<engine::RectTransform>().SetSizeDelta({400, 40});
        auto& bar = root.AddComponent<Animator>();
        bar.BarFill = Parts::Panel(root, "Fill", {0, 0}, {0, 1}, {1, 1, 0, 1}).template HandleAs<engine::ui::Image>();
        bar.Highlight = Parts::Panel(root, "Highlight", {0, 0}, {1, 1}, {1, 1, 1, 0}).template HandleAs<engine::ui::Image>();
        icon = &Parts::Child(root, "Icon", {0, 0}, {0.1f, 1});
        bar.EventItemIcon = icon->GetHandle();
        text = &Parts::Label(root, "Text", {0, 0}, {1, 1}, 20);
        sub = &Parts::Label(root, "Sub", {0, 0}, {1, 1}, 20);
        // The cascade bar has one "items/total" label, while the tournament bar has two hints,
        // made once the translations are loaded. The "text" label is the main text of both, so
        // tests read it whichever bar they made.
        if constexpr (std::is_same_v<Animator, CascadeEventProgressAnimator>) {
            bar.ProgressText = text->template HandleAs<engine::ui::Text>();
        } else {
            translations.Load();
            bar.StageRewardHintText = Animator::MakeHint(*text->Object(), Animator::StageRewardHintId);
            bar.SubRewardHintText = Animator::MakeHint(*sub->Object(), Animator::SubRewardHintId);
            bar.SubRewardHint = sub->Object()->GetHandle();
        }
        // The getter reads atRest when the bar asks, not at Setup, so a test can set the resting
        // point after the bar is made.
        bar.Setup([this] { return std::optional(atRest); }, &Manager());
        bar.OnBeforeStageChanged.Subscribe(this, QF::Events::Action<int32_t>([this](int32_t s) {
            heard.push_back("before " + std::to_string(s));
        }));
        bar.OnStageChanged.Subscribe(this, QF::Events::Action<int32_t>([this](int32_t s) {
            heard.push_back("changed " + std::to_string(s));
        }));
        // A finished move is written as its start and end, each as stage:items, so {0, 3} to {2,
        // 5} reads "finished 0:3-2:5".
        bar.OnAnimationRoutineFinished.Subscribe(
            this, QF::Events::Action<std::pair<CascadeEventProgress, CascadeEventProgress>>([this](const auto& p) {
                heard.push_back("finished " + std::to_string(p.first.Stage) + ":" + std::to_string(p.first.ItemsCount) +
                                "-" + std::to_string(p.second.Stage) + ":" + std::to_string(p.second.ItemsCount));
            }));
        return bar;
    }
    // Steps to that many seconds after the animation started (it starts in the frame after).
    void StepTo(float seconds) {
        // Elapsed time runs from the start of the test and a new move does not set it back. Half a
        // frame of slack keeps rounding from adding a step: with frames of 0.02 s and a target of
        // 0.1, the fifth step reaches 0.1, and 0.11 < 0.1 ends the loop.
        while (elapsed + FrameTime / 2 < seconds) {
            Step();
            elapsed += FrameTime;
        }
    }

    engine::GameObject* icon = nullptr;
    engine::ui::Text* text = nullptr;
    engine::ui::Text* sub = nullptr;
    economytest::EnglishTranslations translations;
    std::vector<std::string> heard;
    float elapsed = 0;
    // The point the owner draws the bar at rest.
    CascadeEventProgress atRest{0, 0};
};

TEST_F(EventProgressAnimatorsTest, AStartEqualToTheEndRedrawsAtRestAndFinishesAtOnce) {
    auto& bar = Make<CascadeEventProgressAnimator>();
    atRest = {0, 3};
    bar.PlayProgressAnimation(atRest, atRest);
    EXPECT_EQ(heard, (std::vector<std::string>{"finished 0:3-0:3"}));  // before the call returned
    EXPECT_FALSE(bar.IsAnimating());
    EXPECT_EQ(bar.HighlightAlpha(), 0);
    EXPECT_EQ(text->GetText(), "3/10");
    EXPECT_NEAR(bar.BarValue(), 0.3f, 1e-4f);
}

TEST_F(EventProgressAnimatorsTest, AMoveInOneStageLightsUpFillsPunchesAndFadesOnTheDefaultTimes) {
    auto& bar = Make<CascadeEventProgressAnimator>();
    atRest = {0, 3};
    // A move from a point to itself draws the bar at 3 of 10 at once; its finish is then cleared
    // from the record.
    bar.PlayProgressAnimation(atRest, atRest);
    heard.clear();
    // The highlight lights up until 0.2 s, then the bar moves at one whole bar a second: from 0.3
    // to 0.5 takes 0.2 s, so it ends at 0.4. The punch lasts until 0.6, and the highlight fades
    // after it.
    bar.PlayProgressAnimation({0, 3}, {0, 5});
    StepTo(0.1f);
    EXPECT_GT(bar.HighlightAlpha(), 0.2f);
    EXPECT_LT(bar.HighlightAlpha(), 1.0f);
    EXPECT_NEAR(bar.BarValue(), 0.3f, 1e-4f);  // the bar waits for the highlight
    StepTo(0.3f);
    EXPECT_GT(bar.BarValue(), 0.3f);
    EXPECT_LT(bar.BarValue(), 0.5f);
    EXPECT_NE(icon->GetTransform().LocalScale().x, 1.0f);  // punched with the bar
    StepTo(0.45f);
    EXPECT_NEAR(bar.BarValue(), 0.5f, 1e-4f);  // the bar ended at 0.4 s
    EXPECT_EQ(text->GetText(), "5/10");
    EXPECT_NEAR(bar.HighlightAlpha(), 1, 1e-4f);  // until the punch ends at 0.6 s
    StepTo(0.58f);
    EXPECT_NEAR(bar.HighlightAlpha(), 1, 1e-4f);
    StepTo(0.75f);
    EXPECT_GT(bar.HighlightAlpha(), 0.1f);
    EXPECT_LT(bar.HighlightAlpha(), 0.9f);
    EXPECT_TRUE(heard.empty());  // no stage was crossed, and it has not ended
    StepTo(0.9f);
    EXPECT_EQ(heard, (std::vector<std::string>{"finished 0:3-0:5"}));
    EXPECT_EQ(bar.HighlightAlpha(), 0);
    EXPECT_FLOAT_EQ(icon->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(EventProgressAnimatorsTest, CrossingStagesAnnouncesEachInOrderAndAStageSequencePlaysBetween) {
    auto& bar = Make<CascadeEventProgressAnimator>();
    std::vector<float> changedAt;
    bar.OnStageChanged.Subscribe(this, QF::Events::Action<int32_t>([&](int32_t) { changedAt.push_back(elapsed); }));
    // The getter is asked with the stage being left, so the sequence for stage 1 holds back
    // "changed 2" by its 0.5 s.
    bar.BeforeStageChangedSequenceGetter = [](int32_t stage) -> EventProgressAnimatorBase::SequencePtr {
        if (stage != 1) return nullptr;  // none for stage 0: no delay there
        auto wait = engine::tween::CreateSequence();
        wait->AppendInterval(0.5f);
        return wait;
    };
    // 0.7 s through stage 0 (3 of 10 to the end), 1 s through stage 1, 5 of 30 in stage 2.
    bar.PlayProgressAnimation({0, 3}, {2, 5});
    StepTo(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"before 0", "changed 1", "before 1", "changed 2", "finished 0:3-2:5"}));
    ASSERT_EQ(changedAt.size(), 2u);
    // The changes are expected at 0.9 s and 2.4 s. Elapsed grows after Step returns, so a handler
    // reads the time before its own frame, and the tolerance has to cover that.
    EXPECT_NEAR(changedAt[0], 0.2f + 0.7f, 0.04f);
    EXPECT_NEAR(changedAt[1], 0.2f + 0.7f + 1.0f + 0.5f, 0.04f);
    EXPECT_NEAR(bar.BarValue(), 5.0f / 30.0f, 1e-4f);
    EXPECT_EQ(text->GetText(), "5/30");
}

TEST_F(EventProgressAnimatorsTest, CompletingTheLastStageFillsItAndEndsThere) {
    auto& bar = Make<CascadeEventProgressAnimator>();
    // Stage 2 is the last of the three, yet its completion is still announced as "changed 3". The
    // bar then stays full at 30/30 instead of being redrawn for a stage that does not exist.
    bar.PlayProgressAnimation({1, 10}, {2, 30});
    StepTo(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"before 1", "changed 2", "before 2", "changed 3", "finished 1:10-2:30"}));
    EXPECT_EQ(bar.BarValue(), 1);
    EXPECT_EQ(text->GetText(), "30/30");
}

TEST_F(EventProgressAnimatorsTest, ANewMoveJumpsTheRunningOneToItsEndWithoutItsNotifications) {
    auto& bar = Make<CascadeEventProgressAnimator>();
    bar.PlayProgressAnimation({0, 3}, {1, 4});
    StepTo(0.3f);
    // At 0.3 s the first move is still in stage 0, which it would leave at 0.9 s, so both its
    // stage change and its finish are outstanding when the new move replaces it.
    bar.PlayProgressAnimation({0, 1}, {0, 2});
    EXPECT_TRUE(heard.empty());  // the old stage change and finish are never heard
    StepTo(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"finished 0:1-0:2"}));
    EXPECT_NEAR(bar.BarValue(), 0.2f, 1e-4f);
}

TEST_F(EventProgressAnimatorsTest, TheTextRoundsTheShownItemsHalfToEven) {
    const struct {
        float progress;
        int32_t items, shown;
    } cases[] = {{0.5f, 7, 4}, {0.5f, 5, 2}, {0.3f, 10, 3}, {1, 20, 20}, {0, 10, 0}};
    // A half goes to the even neighbour: half of 7 is 3.5 and shows 4, but half of 5 is 2.5 and
    // shows 2.
    for (const auto& c : cases)
        EXPECT_EQ(CascadeEventProgressAnimator::ShownItems(c.progress, c.items), c.shown) << c.progress << " of " << c.items;
}

TEST_F(EventProgressAnimatorsTest, TheTournamentBarSplitsAStageAroundItsSubRewardAndEasesThroughIt) {
    auto& bar = Make<TournamentProgressBarAnimator>();
    const auto* stage = Manager().GetStageInfo(0, false);
    EXPECT_EQ(bar.GetSubRewardItemsCount(0), 4);
    // The sub-reward sits at the middle of the bar and each half fills evenly. With it at 4 of 10,
    // 2 items give 2/4 of the first half, 0.25, and 7 items give 0.5 plus (7 - 4)/(10 - 4) of the
    // second half, 0.75.
    for (auto [items, value] : std::vector<std::pair<float, float>>{{2, 0.25f}, {4, 0.5f}, {7, 0.75f}, {10, 1}, {0, 0}})
        EXPECT_FLOAT_EQ(bar.GetBarNormalizedValue(stage, 0, items), value) << items;
    // Stage 2 has no sub-reward: it fills evenly.
    EXPECT_EQ(bar.GetSubRewardItemsCount(2), 0);
    EXPECT_FLOAT_EQ(bar.GetBarNormalizedValue(Manager().GetStageInfo(2, false), 2, 15), 0.5f);

    // 2 -> 4 in 0.25 s and 4 -> 7 in 0.25 s, after the highlight.
    bar.PlayProgressAnimation({0, 2}, {0, 7});
    // Time follows the length on the bar, not the items: 2 to 4 and 4 to 7 cover a quarter of the
    // bar each. The bar is still moving at this point, hence the wider tolerance.
    StepTo(0.2f + 0.25f);
    EXPECT_NEAR(bar.BarValue(), 0.5f, 0.03f);
    StepTo(0.2f + 0.5f + 0.02f);
    EXPECT_NEAR(bar.BarValue(), 0.75f, 1e-4f);
    EXPECT_EQ(text->GetText(), "3 to go");  // 3 items to the stage reward
    EXPECT_FALSE(sub->Object()->ActiveSelf());  // the sub-reward at 4 is passed

    heard.clear();
    bar.PlayProgressAnimation({0, 7}, {1, 2});  // crossing resets the hints to the new stage
    StepTo(3);
    EXPECT_EQ(heard.front(), "before 0");
    // Stage 1 takes 20 items, so 18 remain after 2. The sub-reward hint, hidden once stage 0 had
    // passed its own, has to come back for the new stage.
    EXPECT_EQ(text->GetText(), "18 to go");
    EXPECT_TRUE(sub->Object()->ActiveSelf());
    EXPECT_EQ(sub->GetText(), "3");  // the next stage's sub-reward at 5
}

TEST_F(EventProgressAnimatorsTest, ATapOnTheTournamentsStageOrSubRewardShowsItsBubble) {
    auto& bar = Make<TournamentProgressBarAnimator>();
    auto& stageBubble = Parts::Child(*bar.Object(), "Stage Bubble", {0, 0}, {1, 1});
    auto& subBubble = Parts::Child(*bar.Object(), "Sub Bubble", {0, 0}, {1, 1});
    // Both start hidden, so a bubble seen later was shown by a tap.
    stageBubble.SetActive(false);
    subBubble.SetActive(false);
    bar.StageRewardBubble = stageBubble.GetHandle();
    bar.SubRewardBubble = subBubble.GetHandle();
    bar.StageRewardButton = Parts::Button(*bar.Object(), "Stage", {0, 0}, {1, 1}, {1, 1, 1, 1}, "")
                                .HandleAs<Dozered::Utils::ComponentWrappers::ButtonWrapper>();
    bar.SubRewardButton = Parts::Button(*bar.Object(), "Sub", {0, 0}, {1, 1}, {1, 1, 1, 1}, "")
                              .HandleAs<Dozered::Utils::ComponentWrappers::ButtonWrapper>();
    bar.SetupProgressBar(0, 0);
    bar.SubRewardButton->Button()->OnPointerClick({});
    EXPECT_TRUE(bar.IsSubRewardBubbleShown());
    // IsBubbleShown speaks for the stage reward's bubble, so a tap on the sub-reward must leave it
    // false.
    EXPECT_FALSE(bar.IsBubbleShown());
    bar.StageRewardButton->Button()->OnPointerClick({});
    EXPECT_TRUE(bar.IsBubbleShown());
}

TEST_F(EventProgressAnimatorsTest, TheTournamentStageBubbleShowsAfterOpeningAndHidesAgain) {
    auto& bar = Make<TournamentProgressBarAnimator>();
    auto& bubble = Parts::Child(*bar.Object(), "Bubble", {0, 0}, {1, 1});
    bar.StageRewardBubble = bubble.GetHandle();
    bar.OnOpen();
    StepTo(0.1f);
    EXPECT_FALSE(bar.IsBubbleShown());
    StepTo(0.3f);
    EXPECT_TRUE(bar.IsBubbleShown());
    StepTo(2.3f);
    EXPECT_FALSE(bar.IsBubbleShown());
    bar.OnOpen();
    // The second opening came at 2.3 s, so this is again 0.3 s after it: the bubble returns on a
    // later opening.
    StepTo(2.6f);
    EXPECT_TRUE(bar.IsBubbleShown());
}

}  // namespace
