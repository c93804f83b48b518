// The live events' widgets on the meta screen over a whole game state: the
// cascade event's widget with its bar, bounces and reward window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/model/GameplayConfig.h"
#include "core/controller/TimeController.h"
#include "core/state/GameState.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "events/ui/CascadeEventBlockAnimator.h"
#include "tests/support/EngineFixture.h"
#include "util/skeletal/SkeletalGraphicsWrapper.h"
#include "events/controller/CascadeEventController.h"
#include "meta/hud/CascadeEventView.h"
#include "ui/windows/MetaWindowsHelper.h"
#include "ui/windows/WindowHelperHolder.h"
#include "tests/events/CascadeEventFixture.h"
#include "tests/ui/MetaSceneFixture.h"

namespace {

using cascadetest::CascadeEventControllerTest;
using Dozered::Meta::Hud::CascadeEventView;
using QF::CascadeEvent::CascadeEventProgress;

// Drives the widget frame by frame over a full game state and compares what it shows with what the
// cascade event's controller holds. Items enter through the controller or the engine's event
// manager, the widget turns them into a running flow of bar, bounces and reward window, and the
// tests poll until that flow ends. The art source is static, so it is set before the base fixture
// builds the state and cleared after that state is gone. The last test drops the game state and
// checks one block's animator alone.
class CascadeEventWidgetTest : public CascadeEventControllerTest {
protected:
    void SetUp() override {
        CascadeEventView::SetArtSourceForTests(
            [] { return std::make_shared<Dozered::Core::Controller::CascadeEventResourcesContainer>(); });
        CascadeEventControllerTest::SetUp();
        windows.SetUp(DataDir());
    }
    void TearDown() override {
        windows.TearDown();
        CascadeEventControllerTest::TearDown();
        CascadeEventView::SetArtSourceForTests({});
    }
    // Builds the widget under a fresh 1280 by 720 root and steps two frames, so its components
    // have run before a test reads them. Call it once the fixture is set up, since the view reads
    // the running event.
    CascadeEventView& Widget() {
        auto& root = GetWorld().CreateObject("Hud");
        root.AddComponent<engine::RectTransform>().SetSizeDelta({1280, 720});
        auto& view = CascadeEventView::Build(root);
        Step(2);
        return view;
    }
    // A missing reward view or counter gives an empty text, so the comparison fails with a message
    // and no null pointer is followed.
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

    // The 32 items end as 2 in stage 2, so the two stages crossed take 30 together. The progress
    // stands at its end as soon as the call returns, while the bar still has to catch up.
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
    // A second window could open some frames after the flow ends. Half a second of frames gives it
    // that chance before the check.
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
    // These items go straight to the event manager, past the controller's own call. Had the widget
    // followed, the bar would head for 5 of 10, so 0.5, and pass the sub-reward at 4; it has to
    // stay at 0.2.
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
    // The limit of 120 frames ends the loop after two seconds if the widget never shrinks, and the
    // duration check then fails. A shrink of 20 frames measures 0.333 seconds; the tolerance of
    // 0.05 is three frames.
    while (root.LocalScale().x > 0 && frames < 120) {
        Step();
        ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) * (1.0f / 60.0f), CascadeEventView::ShowHideDuration, 0.05f);
}

TEST_F(CascadeEventWidgetTest, ATapOpensTheEventWindowThroughTheMetaScreensHelper) {
    auto& view = Widget();
    auto* button = view.Button.Get();
    ASSERT_NE(button, nullptr);
    button->Click();  // outside the meta screen: no helper, no window
    Step(30);
    EXPECT_EQ(windows.Top(), nullptr);
    // The helper is registered after the widget was built, and the same button then works, so the
    // click has to look the helper up each time and not keep what it found at building.
    Dozered::Core::State::GameState::Instance()->ManagerResolver()->AddManager(
        std::make_shared<Dozered::Common::UI::WindowHelperHolder>(std::make_shared<Dozered::Meta::MetaWindowsHelper>(),
                                                                  nullptr),
        this);
    button->Click();
    ASSERT_TRUE(RunUntil([&] { return windows.Top() != nullptr; }));
    EXPECT_EQ(windows.TopType(), Dozered::Meta::MetaWindowsHelper::CascadeEventWindow);
}

// Needs only the engine's world, so the animator is tested with no event, controller or window
// around it.
class CascadeBlockAnimatorTest : public testkit::EngineFixture {};

// The hide step plays the block's skeletal hide animation from its start; a plain bounce leaves it.
TEST_F(CascadeBlockAnimatorTest, TheHideStepPlaysTheBlocksHideAnimationOncePerBounce) {
    auto& canvas = GetWorld().CreateObject("canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    auto& block = GetWorld().CreateObject("Reward");
    block.SetParent(&canvas);
    block.AddComponent<engine::RectTransform>().SetSizeDelta({100, 40});
    auto& graphic = block.AddComponent<engine::anim::SkeletonGraphic>();
    auto data = std::make_shared<engine::anim::SkeletonData>();
    data->name = "block_flash";
    data->animations = {{"flash", 0.3f, {}}};
    graphic.SetData(data);
    auto wrapper = std::make_shared<Dozered::Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper>();
    block.AddComponent(wrapper);
    int starts = 0;
    // Counts animation starts at the wrapper, so the test sees what reached the skeletal graphic
    // and not just what the animator was asked to do.
    wrapper->OnStartAnimation.Subscribe(this, QF::Events::Action<>([&starts] { ++starts; }));
    auto& animator = block.AddComponent<Dozered::Events::UI::CascadeEventBlockAnimator>();
    animator.HidePhaseAnimation = wrapper->HandleAs<Dozered::Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper>();
    Step(2);
    // The flag chooses the hide step. The count runs across both bounces, so 0 and then 1 shows
    // that the start came from the second. Forty frames outlast a bounce, as the final check on
    // the animator confirms.
    animator.StartAnimation(false, {});
    Step(40);
    EXPECT_EQ(starts, 0);
    animator.StartAnimation(true, {});
    Step(40);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(animator.IsPlaying());
}

}  // namespace
