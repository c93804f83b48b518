/*
 * Drives a single window's controller through its states and checks the events, promises and
 * positions it gives on the way. The fixture installs a bare window manager for the length of a
 * test, Make builds the window, and Reach brings it to a starting state by the public calls. Time
 * moves only when a test steps frames, at 60 to the second, so waits are written as frame counts.
 * An EventLog collects what the controller announces, and Take hands over what has come since the
 * last Take.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"
#include "tests/ui/WindowTestSupport.h"
#include "util/wrappers/ButtonWrapper.h"

namespace windowtest {
namespace {

using Entries = std::vector<std::string>;

class WindowControllerTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The manager is installed statically, so it outlives the fixture unless TearDown takes it
        // out again.
        WindowController::UseWindowManager(windows);
    }
    void TearDown() override {
        // Detached before the engine goes down, so controllers of a later test do not find this
        // test's manager.
        WindowController::UseWindowManager({});
        EngineFixture::TearDown();
    }
    TestWindowParts Make(StartAnimType start = StartAnimType::FromLeft) {
        return MakeWindow(GetWorld(), "ShopWindow", start);
    }
    // Brings the window to the state through the operations a player would see.
    void Reach(TestWindowParts& w, WindowState state) {
        // Disappear and Suspended are reached by way of Shown, hence the recursion. A failed
        // ASSERT returns from Reach alone and not from the calling test, so the check after the
        // switch also reports a nested Reach that stopped early.
        switch (state) {
            case WindowState::Hidden: break;
            case WindowState::Appear: w.controller->Show(); break;
            case WindowState::Shown:
                w.controller->Show();
                ASSERT_TRUE(RunUntil([&] { return w.controller->IsVisible(); }));
                break;
            case WindowState::Disappear:
                Reach(w, WindowState::Shown);
                w.controller->Hide();
                break;
            case WindowState::Suspended:
                Reach(w, WindowState::Shown);
                w.controller->Suspend();
                break;
        }
        ASSERT_EQ(w.controller->State(), state);
    }

    std::shared_ptr<WindowManager> windows = std::make_shared<WindowManager>();
};

TEST_F(WindowControllerTest, AShowWhileAppearingShownOrDisappearingIsIgnored) {
    // The log starts after Reach, so it holds just what the extra Show causes. RegularHide is set
    // to true beforehand because an ignored Show still has one effect: it puts that flag back to
    // false.
    for (WindowState state : {WindowState::Appear, WindowState::Shown, WindowState::Disappear}) {
        auto w = Make();
        Reach(w, state);
        EventLog log;
        w.controller->RegularHide = true;
        w.controller->Show();
        EXPECT_EQ(log.Take(), Entries{}) << static_cast<int>(state);
        EXPECT_EQ(w.controller->State(), state);
        EXPECT_FALSE(w.controller->RegularHide);
    }
}

TEST_F(WindowControllerTest, AForcedHideFromAnyStateEndsHiddenWithItsDeInit) {
    // Four of the starting states pass through Disappear even when forced, which gives the
    // "disappear" and "state 3" pair. A window already disappearing has announced that, so just
    // "hide" and "state 0" are left.
    const struct {
        WindowState from;
        Entries events;
    } cases[] = {
        {WindowState::Hidden, {"disappear", "state 3", "hide", "state 0"}},
        {WindowState::Appear, {"disappear", "state 3", "hide", "state 0"}},
        {WindowState::Shown, {"disappear", "state 3", "hide", "state 0"}},
        {WindowState::Disappear, {"hide", "state 0"}},
        {WindowState::Suspended, {"disappear", "state 3", "hide", "state 0"}},
    };
    for (const auto& c : cases) {
        auto w = Make();
        Reach(w, c.from);
        // Both promises are taken before the hide, because the controller hands out a new Hidden
        // promise once the hide has resolved the old one.
        const auto hidden = w.controller->Hidden();
        const auto startHide = w.controller->StartHide();
        EventLog log;
        w.controller->Hide(true);
        EXPECT_EQ(log.Take(), c.events) << static_cast<int>(c.from);
        EXPECT_EQ(w.controller->State(), WindowState::Hidden);
        EXPECT_EQ(w.window->deInits, 1);
        EXPECT_TRUE(hidden.IsResolved());
        EXPECT_TRUE(startHide.IsResolved());
        EXPECT_FALSE(w.controller->Hidden().IsResolved());  // a fresh one for the next showing
        EXPECT_FALSE(w.object->ActiveSelf());
    }
}

TEST_F(WindowControllerTest, ARegularShowAndHideGoThroughEveryStateInOrder) {
    auto w = Make(StartAnimType::ScaleUp);
    EventLog log;
    const auto shown = w.controller->Shown();
    w.controller->Show();
    EXPECT_TRUE(w.object->ActiveSelf());
    EXPECT_EQ(log.Take(), (Entries{"appear", "state 1"}));
    // Shown is reached while the scale-up is still running: "animation complete" is not among the
    // events taken next and comes within the 30 frames after them.
    ASSERT_TRUE(RunUntil([&] { return shown.IsResolved(); }));
    EXPECT_EQ(log.Take(), (Entries{"show", "state 2"}));
    Step(30);
    EXPECT_EQ(log.Take(), (Entries{"animation complete"}));
    EXPECT_EQ(w.object->GetTransform().LocalScale().x, 1);

    w.controller->Hide();
    EXPECT_EQ(log.Take(), (Entries{"disappear", "state 3"}));
    ASSERT_TRUE(RunUntil([&] { return w.controller->State() == WindowState::Hidden; }));
    EXPECT_EQ(log.Take(), (Entries{"hide", "state 0"}));
    EXPECT_EQ(w.window->deInits, 1);
    EXPECT_EQ(w.object->GetTransform().LocalScale().x, 1);  // ready for the next show
}

TEST_F(WindowControllerTest, AHideBeforeTheShowMomentLeavesShownUnresolved) {
    auto w = Make(StartAnimType::ScaleUp);
    // The same promise object is kept over two showings. ScaleUp counts as shown at 0.3 s, so a
    // hide at 0.1 s comes too early to resolve it. It is neither resolved nor replaced by that
    // hide, and a waiter gets its answer from the second Show.
    const auto shown = w.controller->Shown();
    w.controller->Show();
    Step(6);  // 0.1 s of 0.3
    w.controller->Hide();
    ASSERT_TRUE(RunUntil([&] { return w.controller->State() == WindowState::Hidden; }));
    Step(60);
    EXPECT_FALSE(shown.IsResolved());

    w.controller->Show();  // resolved at the next showing
    EXPECT_TRUE(RunUntil([&] { return shown.IsResolved(); }));
}

TEST_F(WindowControllerTest, ASameStateChangeFiresNothing) {
    auto w = Make();
    EventLog log;
    w.controller->Kill();  // already hidden
    w.controller->Hide();  // not allowed while hidden
    EXPECT_EQ(log.Take(), Entries{});
    Reach(w, WindowState::Shown);
    // Throws away the events that Reach caused, so that the last check sees those of WakeUp alone.
    log.Take();
    w.controller->WakeUp();  // already shown: only the promise
    Step(30);
    EXPECT_EQ(log.Take(), Entries{});
}

TEST_F(WindowControllerTest, AForcedShowIsShownAtOnceAndAnnouncesNoAnimationEnd) {
    auto w = Make(StartAnimType::ScaleUp);
    EventLog log;
    const auto shown = w.controller->Shown();
    // Both state changes happen inside this call, with no frame stepped. The 60 frames stepped
    // later show that no tween was left behind to announce its end.
    w.controller->ForceShow();
    EXPECT_TRUE(shown.IsResolved());
    EXPECT_EQ(log.Take(), (Entries{"appear", "state 1 forced", "show", "state 2"}));
    EXPECT_EQ(w.object->GetTransform().LocalScale().x, 1);
    Step(60);
    EXPECT_EQ(log.Take(), Entries{});
}

TEST_F(WindowControllerTest, EachShowAnimationCountsAsShownAtItsMoment) {
    const struct {
        StartAnimType type;
        float moment;
    } cases[] = {
        {StartAnimType::NoAnim, 0},          {StartAnimType::ScaleUp, 0.3f},    {StartAnimType::FromLeft, 0.25f},
        {StartAnimType::FromRight, 0.25f},   {StartAnimType::FromTop, 0.125f},  {StartAnimType::FromDown, 0.25f},
        {StartAnimType::RotateScaleUp, 0.25f}, {StartAnimType::EventStartShow, 0.25f}, {StartAnimType::FadeUp, 0.25f},
    };
    // The measured time must lie between the moment and two frames past it. For 0.25 s that means
    // 15 to 17 frames; for 0.125 s, which is 7.5 frames, it means 8 or 9. The small allowance on
    // the lower bound absorbs float rounding. If a window never shows, the loop stops at 120
    // frames, or 2 s, and the upper bound fails.
    for (const auto& c : cases) {
        auto w = Make(c.type);
        EXPECT_FLOAT_EQ(w.animation->GetShowCallbackTime(), c.moment);
        w.controller->Show();
        int frames = 0;
        while (!w.controller->IsVisible() && frames < 120) {
            Step();
            ++frames;
        }
        // Tweens start with the frame after the show.
        EXPECT_GE(frames * FrameTime, c.moment - 1e-4f) << static_cast<int>(c.type);
        EXPECT_LE(frames * FrameTime, c.moment + 2 * FrameTime) << static_cast<int>(c.type);
        Step(60);
        if (auto* rect = w.controller->CachedTransform()) {
            EXPECT_NEAR(rect->AnchoredPosition().x, 0, 1e-3);  // slid back to its place
            EXPECT_NEAR(rect->AnchoredPosition().y, 0, 1e-3);
        }
        w.controller->Hide(true);
    }
}

TEST_F(WindowControllerTest, AnEventWindowShakesSidewaysOnWholeUnitsWhenItArrivesThenRests) {
    auto w = Make(StartAnimType::EventStartShow);
    auto& rect = *w.object->GetComponent<engine::RectTransform>();
    // A resting place away from zero shows that the slide and the shake work relative to the
    // window's own position and bring it back there.
    rect.SetAnchoredPosition({40, 10});
    w.controller->Show();
    // 34 frames are about 0.567 s, one frame past the end of the slide, so the samples below hold
    // the shake and none of the slide.
    Step(34);  // the slide in is over at 0.55 s
    float widest = 0;
    for (int frame = 0; frame < 18; ++frame) {  // the 0.3 s shake
        Step();
        const engine::Vector2 p = rect.AnchoredPosition();
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, 10);
        widest = std::max(widest, std::abs(p.x - 40));
    }
    // The lower bound proves that the window moved at all; without it a missing shake would pass
    // the whole-unit checks, since 40 is whole.
    EXPECT_GT(widest, 10);
    EXPECT_LE(widest, 100);
    Step(30);
    EXPECT_EQ(rect.AnchoredPosition(), (engine::Vector2{40, 10}));
}

TEST_F(WindowControllerTest, CloseButtonsCloseTheWindowOnlyWhileThePlayerMay) {
    auto w = Make(StartAnimType::NoAnim);
    auto& close = GetWorld().CreateObject("Close");
    close.SetParent(w.object);
    auto& button = close.AddComponent<engine::ui::Button>();
    auto& wrapper = close.AddComponent<Dozered::Utils::ComponentWrappers::ButtonWrapper>();
    w.controller->HideButton = wrapper.HandleAs<Dozered::Utils::ComponentWrappers::ButtonWrapper>();
    Reach(w, WindowState::Shown);

    w.controller->SetCanBeHiddenByPlayer(false);
    button.Click();
    EXPECT_EQ(w.controller->State(), WindowState::Shown);

    w.controller->SetCanBeHiddenByPlayer(true);
    button.Click();
    // The state is read with no frame stepped. The click starts an ordinary hide, so even a window
    // without animation is still disappearing here. RegularHide tells this hide by the player from
    // others.
    EXPECT_EQ(w.controller->State(), WindowState::Disappear);
    EXPECT_TRUE(w.controller->RegularHide);
}

TEST_F(WindowControllerTest, AWaiterForHiddenAfterTheHideIsCalledAtTheNextHide) {
    auto w = Make(StartAnimType::NoAnim);
    Reach(w, WindowState::Shown);
    w.controller->Hide(true);
    int calls = 0;
    // Asked for after the hide, Hidden gives the promise of the next one. The ten frames prove
    // that the past hide does not call the waiter late.
    w.controller->Hidden().Then([&] { ++calls; });
    Step(10);
    EXPECT_EQ(calls, 0);
    w.controller->Show();
    Step(3);
    w.controller->Hide(true);
    Step();
    EXPECT_EQ(calls, 1);
}

TEST_F(WindowControllerTest, ADelayedShowWaitsThenShows) {
    auto w = Make(StartAnimType::NoAnim);
    w.controller->DelayedShow(0.5f);
    EXPECT_EQ(w.controller->State(), WindowState::Suspended);
    // 20 frames are 0.33 s of the 0.5 s delay. The wait below allows 30 more, and the delay needs
    // about 10 of them.
    Step(20);
    EXPECT_EQ(w.controller->State(), WindowState::Suspended);
    EXPECT_TRUE(RunUntil([&] { return w.controller->IsVisible(); }, 30));
}

}  // namespace
}  // namespace windowtest
