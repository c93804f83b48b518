/*
 * Drives the small shared widgets one at a time on bare objects: counter, switches, loading
 * spinner, progress bar, lock and event item label. Each test wires the component handles by hand,
 * starts the widget through its own call, a button click or an event, and steps frames to let time
 * pass. At 60 frames a second the step counts are chosen to fall just before or just after a
 * moment that matters, so a changed duration in a widget needs changed counts here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/SceneEvents.h"
#include "engine/core/Engine.h"
#include "engine/bundles/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "tests/support/EngineFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "ui/common/widgets/AnimatedCounter.h"
#include "ui/common/widgets/AnimationLockView.h"
#include "util/skeletal/SkeletalAnimationWrapper.h"
#include "ui/common/widgets/Labels.h"
#include "ui/common/widgets/LoadingAnim.h"
#include "ui/common/widgets/ToggleSwitch.h"
#include "ui/views/LoadingProgressView.h"

namespace {

using namespace Dozered::Common::UI;

class WidgetsTest : public testkit::EngineFixture {
protected:
    // Label and counter share one object, and the counter reaches the label through a handle.
    // Without that assignment it would keep its value but show no text.
    AnimatedCounter& MakeCounter() {
        auto& object = GetWorld().CreateObject("coins");
        auto& text = object.AddComponent<engine::ui::Text>();
        auto& counter = object.AddComponent<AnimatedCounter>();
        counter.Text = text.HandleAs<engine::ui::Text>();
        return counter;
    }
};

TEST_F(WidgetsTest, ACounterStepsThroughNearestWholeNumbersThenShowsTheEndOnce) {
    AnimatedCounter& counter = MakeCounter();
    // The format has to be in place before the start count, because setting that count already
    // writes the label: 0 becomes "x0".
    counter.CountFormat = "x{0}";
    int ended = 0;
    counter.SetupStartCount(0);
    counter.SetupEndCount(5);
    counter.SetupEndAnimationCallback([&] { ++ended; });
    EXPECT_EQ(counter.Text->GetText(), "x0");
    counter.StartAnimation(1, 1);
    std::vector<int> shown;
    // 70 frames are a little over a second, enough for the count to finish and for a repeated end
    // callback to be noticed. Only changes of the value are recorded, so the list would reveal a
    // skipped number or a step backwards.
    for (int i = 0; i < 70; ++i) {
        Step();
        if (shown.empty() || shown.back() != counter.Value) shown.push_back(counter.Value);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(counter.Text->GetText(), "x5");
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(counter.IsPlaying());
}

// The end callback is set once and serves both runs. Restarting drops the first run's call, and
// the second run makes it when forced to its end.
TEST_F(WidgetsTest, ARestartJumpsTheOldCountToItsEndAndForcingCompletesOnce) {
    AnimatedCounter& counter = MakeCounter();
    int ended = 0;
    counter.SetupStartCount(0);
    counter.SetupEndCount(100);
    counter.SetupEndAnimationCallback([&] { ++ended; });
    counter.StartAnimation(1, 1);
    // Stops the first count partway, so that the restart below has a running animation to replace.
    Step(20);
    counter.SetupStartCount(100);
    counter.SetupEndCount(200);
    counter.StartAnimation(1, 1);  // the old count ends at 100, without its callback
    EXPECT_EQ(ended, 0);
    Step(10);
    EXPECT_GT(counter.Value, 100);
    counter.ForceCompleteAnimation();
    EXPECT_EQ(counter.Value, 200);
    EXPECT_EQ(ended, 1);
    // With nothing running, forcing again must not repeat the callback, and the frames that follow
    // must not finish the old animation a second time.
    counter.ForceCompleteAnimation();
    Step(70);
    EXPECT_EQ(ended, 1);

    // Without a label the value is only kept.
    auto& bare = GetWorld().CreateObject("bare").AddComponent<AnimatedCounter>();
    bare.SetupText(7);
    EXPECT_EQ(bare.Value, 7);
}

// ToggleSwitch runs its action before it changes state, SceneObjectToggleSwitch after. A callback
// that reads CurrentState therefore gets the old state from the first and the new one from the
// second.
TEST_F(WidgetsTest, TheTwoSwitchesRunTheirActionsOnEitherSideOfTheTurn) {
    auto& first = GetWorld().CreateObject("music");
    auto& button = first.AddComponent<engine::ui::Button>();
    auto& image = first.AddComponent<engine::ui::Image>();
    auto& extra = GetWorld().CreateObject("glow");
    auto& toggle = first.AddComponent<ToggleSwitch>();
    toggle.Button = button.HandleAs<engine::ui::Button>();
    toggle.Graphic = image.HandleAs<engine::ui::Image>();
    // The sprites carry no image data; the checks compare pointers only.
    toggle.OnSprite = std::make_shared<engine::Sprite>("on", "png", std::vector<uint8_t>{});
    toggle.OffSprite = std::make_shared<engine::Sprite>("off", "png", std::vector<uint8_t>{});
    toggle.AdditionalView = extra.GetHandle();
    std::vector<std::pair<bool, bool>> seen;  // (new state, state while the action runs)
    toggle.Setup(false, [&](bool on) { seen.emplace_back(on, toggle.CurrentState()); });
    EXPECT_EQ(image.GetSprite(), toggle.OffSprite);
    EXPECT_FALSE(extra.ActiveSelf());
    button.Click();
    // A single entry also shows that Setup applied the initial state without running the action.
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_TRUE(toggle.CurrentState());
    EXPECT_EQ(image.GetSprite(), toggle.OnSprite);
    EXPECT_TRUE(extra.ActiveSelf());
    EXPECT_EQ(button.ListenerCount(), 1u);

    auto& second = GetWorld().CreateObject("language");
    auto& secondButton = second.AddComponent<engine::ui::Button>();
    auto& on = GetWorld().CreateObject("on");
    auto& off = GetWorld().CreateObject("off");
    auto& objects = second.AddComponent<SceneObjectToggleSwitch>();
    objects.Button = secondButton.HandleAs<engine::ui::Button>();
    objects.OnState = on.GetHandle();
    objects.OffState = off.GetHandle();
    seen.clear();
    objects.Setup(false, [&](bool state) { seen.emplace_back(state, objects.CurrentState()); });
    secondButton.Click();
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{true, true}}));
    EXPECT_TRUE(on.ActiveSelf());
    EXPECT_FALSE(off.ActiveSelf());
    objects.ForceState(false);  // no action
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_FALSE(on.ActiveSelf());
    EXPECT_TRUE(off.ActiveSelf());
}

TEST_F(WidgetsTest, TheLoadingAnimationClosesItselfAfterFifteenSecondsUnlessCancelled) {
    auto& anim = GetWorld().CreateObject("spinner").AddComponent<LoadingAnim>();
    int closed = 0;
    anim.StartDelayedClose([&] { ++closed; });
    // 840 frames are 14 seconds. The next 70 bring the total to 910, about 15.2 seconds, so the
    // close must fall between the two checks.
    Step(60 * 14);
    EXPECT_TRUE(anim.IsDelayRunning());
    Step(70);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(anim.Object()->ActiveSelf());

    // Closing switched the object off, so it is switched on again before the second run.
    anim.Object()->SetActive(true);
    anim.StartDelayedClose([&] { ++closed; });
    anim.Cancel();
    // 16 seconds pass the limit by one; a cancelled delay neither calls back nor hides the object.
    Step(60 * 16);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(anim.Object()->ActiveSelf());
}

TEST_F(WidgetsTest, TheProgressBarCatchesUpThenCreepsAndShowsTheEndOnlyWhenReported) {
    auto& object = GetWorld().CreateObject("progress");
    auto& bar = object.AddComponent<engine::ui::Image>();
    auto& view = object.AddComponent<LoadingProgressView>();
    view.ProgressBar = bar.HandleAs<engine::ui::Image>();
    view.Init();
    QF::Events::EventManager::Fire(Dozered::Events::LoadingProgressChanged(0.5f, 0.5f, 0));
    // 29 frames are about 0.48 s and 31 are about 0.52 s, which places the end of the catch-up at
    // half a second.
    Step(29);
    EXPECT_LT(view.Progress(), 0.5f);
    Step(2);
    EXPECT_NEAR(view.Progress(), 0.5f, 0.001f);
    Step(600);  // ten seconds at 0.03 a second
    EXPECT_NEAR(view.Progress(), 0.8f, 0.01f);
    // Another ten seconds of creeping would give 0.8 + 0.3 = 1.1, but the bar holds at 0.99 until
    // loading itself reports 1.
    Step(600);
    EXPECT_FLOAT_EQ(view.Progress(), 0.99f);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.99f);
    QF::Events::EventManager::Fire(Dozered::Events::LoadingProgressChanged(1.0f, 1.0f, 0));
    Step();
    EXPECT_EQ(view.Progress(), 1);
    view.Deinit();
}

TEST_F(WidgetsTest, ALockPlaysItsShakeOncePerTap) {
    auto& object = GetWorld().CreateObject("lock");
    auto data = std::make_shared<engine::anim::SkeletonData>();
    // One animation lasting a second, longer than the shake, so the shake ends by the lock's own
    // timing and not because the clip ran out.
    data->animations = {{"animation", 1.0f, {}}};
    object.AddComponent<engine::anim::SkeletonAnimation>().SetData(data);
    auto& wrapper = object.AddComponent<Dozered::Utils::ComponentWrappers::Skeletal::SkeletalAnimationWrapper>();
    auto& button = object.AddComponent<engine::ui::Button>();
    auto& lock = object.AddComponent<AnimationLockView>();
    lock.Animation = wrapper.HandleAs<Dozered::Utils::ComponentWrappers::Skeletal::SkeletalAnimationWrapper>();
    lock.LockTapButton = button.HandleAs<engine::ui::Button>();
    Step();
    EXPECT_FALSE(lock.IsAnimStarted());
    // At rest the skeleton is held at 0.1 s, not at 0, and it returns there after a shake.
    EXPECT_FLOAT_EQ(wrapper.GetCurrentTime(), 0.1f);
    button.Click();
    EXPECT_TRUE(lock.IsAnimStarted());
    // Ten frames add about 0.17 s to the resting 0.1, so the time reads about 0.27. After 22
    // frames in all the shake must be over.
    Step(10);
    const float mid = wrapper.GetCurrentTime();
    EXPECT_GT(mid, 0.2f);
    button.Click();  // running: nothing
    Step(12);
    EXPECT_FALSE(lock.IsAnimStarted());
    EXPECT_FLOAT_EQ(wrapper.GetCurrentTime(), 0.1f);
    button.Click();
    EXPECT_TRUE(lock.IsAnimStarted());
}

TEST_F(WidgetsTest, AnEventItemAmountShowsOnlyOnceItHasOne) {
    auto& label = GetWorld().CreateObject("amount").AddComponent<engine::ui::Text>();
    auto& item = GetWorld().CreateObject("item").AddComponent<Dozered::Common::UI::Text::EventItemText>();
    item.Text = label.HandleAs<engine::ui::Text>();
    item.Init();
    // Init hides the label's object, not the item's, so an amount that was never set leaves
    // nothing on screen.
    EXPECT_FALSE(label.Object()->ActiveSelf());
    item.SetupText("+3");
    EXPECT_TRUE(label.Object()->ActiveSelf());
    EXPECT_EQ(label.GetText(), "+3");
}

}  // namespace
