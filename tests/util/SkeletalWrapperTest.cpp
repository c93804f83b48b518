/*
 * Checks the wrapper around a world-space skeleton animation: which events it passes on, how
 * pauses and rewinds change time, and what it does without data. Each test builds an object
 * through the fixture or by hand, calls the wrapper and then reads the underlying animation. The
 * counters for starts and completions add up over a test, so expected values include earlier
 * plays. Frames must be stepped for time to advance, at 60 to the second.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"
#include "tests/util/LogRecorder.h"
#include "util/skeletal/SkeletalAnimationWrapper.h"

namespace {

using Dozered::Utils::ComponentWrappers::Skeletal::SkeletalAnimationWrapper;
using QF::Events::Action;

class SkeletalWrapperTest : public testkit::EngineFixture {
protected:
    // A skeleton with a 1 s idle and a 0.5 s work animation, and its wrapper
    // counting the events it passes on.
    SkeletalAnimationWrapper& Make(bool withData = true, bool precisePause = false) {
        auto& object = GetWorld().CreateObject("oven");
        animation = &object.AddComponent<engine::anim::SkeletonAnimation>();
        // Without data the animation has no state, which is the case that the logging test needs.
        if (withData) {
            auto data = std::make_shared<engine::anim::SkeletonData>();
            data->name = "oven";
            data->animations = {{"idle", 1.0f, {}}, {"work", 0.5f, {}}};
            animation->SetData(data);
        }
        auto& wrapper = object.AddComponent<SkeletalAnimationWrapper>();
        wrapper.EnablePrecisePauseAtTime = precisePause;
        // The handlers capture the fixture, so calling this twice in one test would mix the counts
        // of two wrappers.
        wrapper.OnCompleteAnimation.Subscribe(nullptr, Action<>([this] { ++completed; }));
        wrapper.OnStartAnimation.Subscribe(nullptr, Action<>([this] { ++started; }));
        return wrapper;
    }

    engine::anim::SkeletonAnimation* animation = nullptr;
    int completed = 0;
    int started = 0;
};

TEST_F(SkeletalWrapperTest, ALoopingAnimationPassesOnItsFirstCompletionPerPlay) {
    SkeletalAnimationWrapper& wrapper = Make();
    wrapper.PlayAnimation("", true);  // nothing to play: no event
    EXPECT_EQ(started, 0);
    wrapper.PlayAnimation("idle", true);
    EXPECT_EQ(started, 1);
    Step(150);  // two and a half loops
    EXPECT_EQ(completed, 1);
    wrapper.PlayAnimation("work", false);
    // One second covers the 0.5 s animation, which adds its single completion to the one already
    // counted for the loop.
    Step(60);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(started, 2);
}

TEST_F(SkeletalWrapperTest, PausesRestoreTheTimeScaleFromBeforeTheFirst) {
    SkeletalAnimationWrapper& wrapper = Make();
    wrapper.PlayAnimation("idle", true);
    wrapper.SetupTimeScale(2);
    wrapper.SetupPause(false);  // no pause in force: nothing
    EXPECT_EQ(animation->TimeScale(), 2);
    EXPECT_EQ(started, 1);

    wrapper.SetupPause(true);
    // A repeated pause must not store the current scale, which is already 0, or the resume below
    // would leave the animation frozen instead of at 2.
    wrapper.SetupPause(true);
    EXPECT_EQ(animation->TimeScale(), 0);
    Step(10);
    // Time has not moved since the play began, which is why the resume that follows counts as
    // another start.
    EXPECT_EQ(wrapper.GetCurrentTime(), 0);
    wrapper.SetupPause(false);  // resumed at time zero: a start
    EXPECT_EQ(animation->TimeScale(), 2);
    EXPECT_EQ(started, 2);
    // Moves the animation off time zero, so the next resume falls in the middle and raises no
    // start event.
    Step(6);
    wrapper.SetupPause(true);
    wrapper.SetupPause(false);  // resumed mid-way: no start
    EXPECT_EQ(started, 2);
}

TEST_F(SkeletalWrapperTest, RewindsClampToTheAnimation) {
    SkeletalAnimationWrapper& wrapper = Make();
    wrapper.PlayAnimation("idle", false);
    struct Case {
        // On the 1 s animation, -3 is raised to 0, 0.25 is kept, and 10 is lowered to 1.
        float to, time;
    } cases[] = {{-3, 0}, {0.25f, 0.25f}, {10, 1}};
    for (const Case& c : cases) {
        wrapper.RewindToTime(c.to);
        EXPECT_FLOAT_EQ(wrapper.GetCurrentTime(), c.time) << c.to;
    }
    wrapper.RewindToStartFrame();
    EXPECT_EQ(wrapper.GetCurrentTime(), 0);
    wrapper.RewindToEndFrame();
    EXPECT_EQ(wrapper.GetCurrentTime(), 1);
    EXPECT_EQ(wrapper.GetMaxTime(), 1);
    // A query on a track where nothing plays gives -1, which can't be confused with a real time,
    // since those start at 0.
    EXPECT_EQ(wrapper.GetCurrentTime(3), -1);  // an empty track
}

TEST_F(SkeletalWrapperTest, WithoutAStateEveryCallLogsAndDoesNothing) {
    testkit::LogRecorder log;
    SkeletalAnimationWrapper& wrapper = Make(false);
    EXPECT_FALSE(wrapper.IsAnimationStateActive());
    wrapper.PlayAnimation("idle", true);
    EXPECT_EQ(wrapper.GetCurrentTime(), -1);
    EXPECT_EQ(wrapper.GetMaxTime(), -1);
    wrapper.ClearTracks();
    // A lower bound, so a call may log more than once; the play, the two time queries and the
    // clear make up the four.
    EXPECT_GE(log.Count("AnimationState is null"), 4);
    EXPECT_EQ(started, 1);  // the start is passed on as asked
}

TEST_F(SkeletalWrapperTest, APrecisePauseShowsTheFrameAtHalfASecondForGood) {
    SkeletalAnimationWrapper& wrapper = Make(true, true);
    // Started on the state directly, not through the wrapper, so the pause can't depend on
    // PlayAnimation being called. A single frame is enough to land on 0.5 s.
    animation->State()->SetAnimation(0, "idle", true);
    Step();
    EXPECT_FLOAT_EQ(wrapper.GetCurrentTime(), 0.5f);
    EXPECT_EQ(animation->TimeScale(), 0);
    Step(120);
    EXPECT_FLOAT_EQ(wrapper.GetCurrentTime(), 0.5f);
    wrapper.PlayAnimation("work", false);
    // Neither a new play nor a new time scale ends this pause: the 0.5 s animation would otherwise
    // complete within the 60 frames below.
    wrapper.SetupTimeScale(1);
    Step(60);
    EXPECT_EQ(completed, 0);
}

TEST_F(SkeletalWrapperTest, SkinFlipSortingAndTheOffscreenSwitch) {
    SkeletalAnimationWrapper& wrapper = Make();
    wrapper.SetupSkin("gold");
    wrapper.SetupFlip(true);
    wrapper.SetupSortingLayer("Machines", 7);
    EXPECT_EQ(animation->GetSkeleton().skin, "gold");
    EXPECT_EQ(animation->GetSkeleton().scaleX, -1);
    EXPECT_EQ(animation->SortingLayerName(), "Machines");
    EXPECT_EQ(animation->SortingOrder(), 7);

    wrapper.OnBecameInvisible();  // not asked to: stays on
    EXPECT_TRUE(animation->Enabled());
    wrapper.DisableWhenOffscreen = true;
    wrapper.OnBecameInvisible();
    EXPECT_FALSE(animation->Enabled());
    // Becoming visible switches the animation back on because the wrapper was the one that
    // switched it off.
    wrapper.OnBecameVisible();
    EXPECT_TRUE(animation->Enabled());
    // Switched off by someone else: left off.
    animation->SetEnabled(false);
    // The animation is already off at this point, so the wrapper has nothing to undo when the
    // object becomes visible again.
    wrapper.OnBecameInvisible();
    wrapper.OnBecameVisible();
    EXPECT_FALSE(animation->Enabled());
}

TEST_F(SkeletalWrapperTest, LikeEveryWrapperItHidesWithItsRestScaleAndOwnsOneSequence) {
    auto& object = GetWorld().CreateObject("cake");
    object.GetTransform().SetLocalScale({2, 2, 1});
    object.AddComponent<engine::anim::SkeletonAnimation>();
    auto& wrapper = object.AddComponent<SkeletalAnimationWrapper>();
    // The wrapper was added at scale 2, and that is the scale Hide puts back. Taking the scale at
    // the time of hiding would keep the 3 for good.
    object.GetTransform().SetLocalScale({3, 3, 1});  // mid-bounce
    wrapper.Hide();
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(object.GetTransform().LocalScale().x, 2);
    wrapper.Show();
    EXPECT_TRUE(object.ActiveSelf());

    bool finished = false;
    wrapper.CreateSequence()->AppendInterval(5).AppendCallback([&finished] { finished = true; });
    // Taken before the object is destroyed, because the wrapper can't be asked for it afterwards.
    const auto sequence = wrapper.Sequence();
    GetWorld().Destroy(object);
    Step();
    EXPECT_FALSE(sequence->IsActive());  // reset with the wrapper, its callback not run
    EXPECT_FALSE(finished);
}

}  // namespace
