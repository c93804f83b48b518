// The live events' widgets on the meta screen over a whole game state: the
// cascade event's widget with its bar, bounces and reward window, and the
// cake series' badge playing its flow before the count rests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/controller/CakeSeriesController.h"
#include "events/ui/CakeSeriesViews.h"
#include "meta/hud/CascadeEventView.h"
#include "tests/events/CakeSeriesTestHooks.h"
#include "tests/events/CascadeEventFixture.h"
#include "tests/ui/MetaSceneFixture.h"

namespace {

using cascadetest::CascadeEventControllerTest;
using Dozered::Meta::Hud::CascadeEventView;
using QF::CascadeEvent::CascadeEventProgress;
using CakeSeriesButtonSounds = Dozered::Events::UI::CakeSeriesButton;

class CascadeEventWidgetTest : public CascadeEventControllerTest {
protected:
    void SetUp() override {
        CascadeEventView::SetArtSource(
            [] { return std::make_shared<Dozered::Core::Controller::CascadeEventResourcesContainer>(); });
        CascadeEventControllerTest::SetUp();
        windows.SetUp(DataDir());
    }
    void TearDown() override {
        windows.TearDown();
        CascadeEventControllerTest::TearDown();
        CascadeEventView::SetArtSource({});
    }
    CascadeEventView& Widget() {
        auto& root = GetWorld().CreateObject("Hud");
        root.AddComponent<engine::RectTransform>().SetSizeDelta({1280, 720});
        auto& view = CascadeEventView::Build(root);
        Step(2);
        return view;
    }
    std::string RewardText(CascadeEventView& view) {
        auto* reward = view.CascadeEventRewardView.Get();
        return reward && reward->SoftCounter.Get() ? reward->SoftCounter.Get()->GetText() : "";
    }
    metatest::TestWindows windows;
};

TEST_F(CascadeEventWidgetTest, ItemsCrossingTwoStagesBounceTwiceSwapTheRewardAndShowOneRewardWindow) {
    auto& view = Widget();
    ASSERT_TRUE(view.IsVisible());
    EXPECT_EQ(RewardText(view), "50");  // stage 0's pickaxes are paid as coins
    auto* reward = view.BlockAnimators.back().Get();  // the reward block fades and swaps
    ASSERT_NE(reward, nullptr);

    Cascade().AddPendingEventItems(32);
    view.ProcessPendingItems();
    EXPECT_EQ(Cascade().EventProgress(), (CascadeEventProgress{2, 2}));
    EXPECT_TRUE(view.IsFlowRunning());
    ASSERT_TRUE(RunUntil([&] { return !view.EventProgressAnimator.Get()->IsAnimating(); }, 600));
    EXPECT_EQ(reward->LevelUpsPlayed(), 2);
    EXPECT_EQ(RewardText(view), "500");  // stage 2's reward, swapped in mid-bounce
    ASSERT_TRUE(RunUntil([&] { return windows.Top() && windows.Top()->IsVisible(); }));
    const std::string shown = windows.TopType();
    EXPECT_TRUE(view.IsFlowRunning());  // until the window closes
    windows.Top()->Window()->Hide();
    ASSERT_TRUE(RunUntil([&] { return !view.IsFlowRunning(); }));
    Step(30);
    EXPECT_EQ(windows.Top(), nullptr) << "a second window: " << windows.TopType() << " after " << shown;
}

TEST_F(CascadeEventWidgetTest, ItemsWithinAStageMoveTheBarAndOpenNoWindowAndOfflineNothingMoves) {
    auto& view = Widget();
    Cascade().AddEventItems(2);  // to 2 of 10, before the sub-reward at 4
    EXPECT_TRUE(view.IsFlowRunning());
    ASSERT_TRUE(RunUntil([&] { return !view.IsFlowRunning(); }));
    EXPECT_EQ(windows.Top(), nullptr);
    EXPECT_NEAR(view.EventProgressAnimator.Get()->BarValue(), 0.2f, 1e-4f);

    online = false;
    Step(2);
    Cascade().ActiveEventManager()->AddItemsToProgress(3);  // an engine change while offline
    EXPECT_FALSE(view.IsFlowRunning());
    EXPECT_FALSE(view.EventProgressAnimator.Get()->IsAnimating());
    EXPECT_NEAR(view.EventProgressAnimator.Get()->BarValue(), 0.2f, 1e-4f);
}

TEST_F(CascadeEventWidgetTest, AnEventEndedByTimeShrinksTheWidgetAwayInAThirdOfASecond) {
    auto& view = Widget();
    auto& root = view.Root.Get()->GetTransform();
    Cascade().ActiveEventManager()->ConcludeActiveEvent(QF::CascadeEvent::CascadeEventFinishReason::Time);
    int frames = 0;
    while (root.LocalScale().x > 0 && frames < 120) {
        Step();
        ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) * (1.0f / 60.0f), CascadeEventView::ShowHideDuration, 0.05f);
}

// ---- the cake series' badge

class CakeSeriesBadgeTest : public CascadeEventControllerTest {
protected:
    Dozered::Core::Controller::CakeSeriesController& Cakes() {
        return State().Require<Dozered::Core::Controller::CakeSeriesController>();
    }
    Dozered::Events::UI::CakeSeriesButton& Badge() {
        auto& root = GetWorld().CreateObject("Hud");
        root.AddComponent<engine::RectTransform>().SetSizeDelta({1280, 720});
        auto& badge = Dozered::Events::UI::CakeSeriesButton::Build(root);
        Step(2);
        return badge;
    }
    // The badge's animations and sounds with the second (of the flow) each came at.
    std::vector<std::pair<std::string, float>> Timeline(Dozered::Events::UI::CakeSeriesButton& badge, float seconds) {
        std::vector<std::pair<std::string, float>> timeline;
        size_t seen = badge.Played().size();
        std::string idle = badge.CurrentIconAnimation();
        for (int frame = 1; frame <= static_cast<int>(seconds * 60); ++frame) {
            Step();
            const float at = static_cast<float>(frame) / 60.0f;
            for (; seen < badge.Played().size(); ++seen) timeline.push_back({badge.Played()[seen], at});
            if (badge.CurrentIconAnimation() != idle) {
                idle = badge.CurrentIconAnimation();
                if (timeline.empty() || timeline.back().first != idle) timeline.push_back({"icon " + idle, at});
            }
        }
        return timeline;
    }
};

// What the flow played and the second it came at, to within a frame.
bool At(const std::vector<std::pair<std::string, float>>& timeline, const std::string& what, float seconds) {
    for (const auto& [name, at] : timeline)
        if (name == what) return at >= seconds - 0.02f && at <= seconds + 0.04f;
    return false;
}
bool Has(const std::vector<std::pair<std::string, float>>& timeline, const std::string& what) {
    for (const auto& [name, at] : timeline)
        if (name == what) return true;
    return false;
}

TEST_F(CakeSeriesBadgeTest, TheFirstItemPlaysTheFlowOnItsTimesWhileTheCountCommitsAtOnce) {
    caketest::SetCakeSeriesMinLevel(State(), 0);
    caketest::SetCounts(State(), 0, 1);
    auto& badge = Badge();
    EXPECT_EQ(badge.CurrentIconAnimation(), badge.IconAnimations.IdleStart);
    badge.ProcessEventItems();
    EXPECT_EQ(Cakes().CurrentItemsCount(), 1);  // committed as the flow starts
    EXPECT_TRUE(badge.IsFlowRunning());
    EXPECT_EQ(badge.CountText.Get()->GetText(), "0/10");  // the badge waits for the bar
    const auto timeline = Timeline(badge, 4.5f);
    EXPECT_TRUE(At(timeline, badge.IconAnimations.AddingFirstItem, 0.5f));
    EXPECT_TRUE(At(timeline, "icon " + badge.IconAnimations.IdleProgress, 3.5f));
    EXPECT_TRUE(At(timeline, CakeSeriesButtonSounds::PlateMix, 4.0f));
    EXPECT_FALSE(badge.IsFlowRunning());
    EXPECT_EQ(badge.CountText.Get()->GetText(), "1/10");
}

TEST_F(CakeSeriesBadgeTest, TheTenthItemShowsTheBonusAndALossAtTenEmptiesTheSeries) {
    caketest::SetCakeSeriesMinLevel(State(), 0);
    caketest::SetCounts(State(), 9, 10);
    auto& badge = Badge();
    badge.ProcessEventItems();
    auto timeline = Timeline(badge, 2.45f);
    EXPECT_TRUE(badge.IsIconFlowRunning());  // busy until the bonus check at 2.5 s
    const auto bonus = Timeline(badge, 0.15f);
    EXPECT_FALSE(badge.IsIconFlowRunning());
    EXPECT_TRUE(badge.IsBonusActivationFlowRunning());  // then the bonus show keeps the button busy
    EXPECT_TRUE(badge.IsFlowRunning());
    const auto rest = Timeline(badge, 5.6f);
    timeline.insert(timeline.end(), bonus.begin(), bonus.end());
    timeline.insert(timeline.end(), rest.begin(), rest.end());
    EXPECT_TRUE(Has(timeline, badge.IconAnimations.AddingLastItem));
    EXPECT_TRUE(Has(timeline, "icon " + badge.IconAnimations.IdleFinished));
    EXPECT_TRUE(Has(timeline, CakeSeriesButtonSounds::CakeJump));
    EXPECT_FALSE(Has(timeline, CakeSeriesButtonSounds::PlateMix));
    EXPECT_TRUE(badge.BonusMark.Get()->ActiveSelf());

    // A rise while the bonus is on plays nothing; a loss at ten empties the badge.
    caketest::SetCounts(State(), 10, 10);
    badge.PlayEventAnimationFlow(9, 10);
    EXPECT_FALSE(badge.IsFlowRunning());
    caketest::SetCounts(State(), 10, 0);
    badge.ProcessEventItems();
    const auto loss = Timeline(badge, 3);
    EXPECT_TRUE(At(loss, badge.IconAnimations.ResetProgress, 0.5f));
    EXPECT_TRUE(At(loss, "icon " + badge.IconAnimations.IdleStart, 2.5f));
    EXPECT_FALSE(Has(loss, CakeSeriesButtonSounds::PlateMix));
    EXPECT_FALSE(badge.BonusMark.Get()->ActiveSelf());
    EXPECT_EQ(badge.CountText.Get()->GetText(), "0/10");
}

}  // namespace
