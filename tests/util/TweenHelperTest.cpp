/*
 * Plays tweens on objects of a real engine world, advances it with Step and reads back scales,
 * positions and sequence states. A frame lasts 1/60 s at normal speed, so step counts stand for
 * times: Step(30) is half a second. Some tests raise the time scale to about 0.1 s a frame, to
 * reach a chosen moment of an animation in few steps. The formulas of Interpolations need no
 * engine and are checked as plain calls.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"
#include "util/tween/Interpolations.h"
#include "util/tween/ObjectScaleAnimation.h"
#include "util/tween/TweenHelper.h"

namespace {

using Dozered::Utils::Interpolations;
using Dozered::Utils::ObjectScaleAnimation;
using Dozered::Utils::TweenHelper;
namespace tw = engine::tween;

class TweenHelperTest : public testkit::EngineFixture {
protected:
    // A new object stands at the origin with scale 1; expected values further down rest on that.
    engine::GameObject& Make(const char* name) { return GetWorld().CreateObject(name); }
};

TEST_F(TweenHelperTest, AFinishedSequenceResetsToNothingWithoutCallbacks) {
    engine::GameObject& item = Make("item");
    auto sequence = TweenHelper::CreateSequence(&item);
    int callbacks = 0;
    sequence->Append(tw::DOLocalMove(item.GetTransform(), {1, 0, 0}, 0.1f)).AppendCallback([&] { ++callbacks; });
    sequence->OnComplete([&] { ++callbacks; });
    // 20 frames are about 0.33 s, well past the 0.1 s move, so the sequence ends by itself before
    // it is reset.
    Step(20);
    ASSERT_FALSE(sequence->IsActive());
    // Clears what playing to the end has counted, so that a callback run by ResetSequence would
    // show up.
    callbacks = 0;
    EXPECT_EQ(TweenHelper::ResetSequence(sequence, true, true), nullptr);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(TweenHelper::ResetSequence(nullptr, true, true), nullptr);
}

TEST_F(TweenHelperTest, CompletingWithoutCallbacksLeavesTheEndState) {
    engine::GameObject& item = Make("item");
    auto sequence = TweenHelper::CreateSequence(&item);
    bool called = false;
    sequence->Append(tw::DOScale(item.GetTransform(), 3.0f, 1.0f)).AppendCallback([&] { called = true; });
    sequence->OnComplete([&] { called = true; });
    Step(5);
    // Only 5 of the tween's 60 frames have passed, so the scale can be 3 now only because the
    // reset, with its default arguments, completes the sequence.
    EXPECT_EQ(TweenHelper::ResetSequence(sequence), nullptr);
    EXPECT_EQ(item.GetTransform().LocalScale(), (engine::Vector3{3, 3, 3}));
    EXPECT_FALSE(called);
    EXPECT_FALSE(sequence->IsActive());

    // Without completing, the animation stops where it stands.
    auto other = TweenHelper::CreateSequence(&item);
    other->Append(tw::DOScale(item.GetTransform(), 1.0f, 1.0f));
    Step(5);
    const engine::Vector3 midway = item.GetTransform().LocalScale();
    TweenHelper::ResetSequence(other, false);
    // Five more frames would carry the scale further from 3 towards 1 if the sequence still ran;
    // an unchanged value proves that it stopped.
    Step(5);
    EXPECT_EQ(item.GetTransform().LocalScale(), midway);
}

TEST_F(TweenHelperTest, ReplaceSequenceStopsTheOldOneAndGivesANewOne) {
    engine::GameObject& item = Make("item");
    auto fresh = TweenHelper::ReplaceSequence(nullptr, nullptr);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsActive());
    fresh->Append(tw::DOScale(item.GetTransform(), 2.0f, 1.0f));
    auto next = TweenHelper::ReplaceSequence(nullptr, fresh);
    EXPECT_NE(next, fresh);
    EXPECT_FALSE(fresh->IsActive());
    // No frame was stepped since the tween was added, so the scale of 2 comes from ReplaceSequence
    // completing the old sequence and not just stopping it.
    EXPECT_EQ(item.GetTransform().LocalScale(), (engine::Vector3{2, 2, 2}));
    EXPECT_TRUE(fresh->Id().empty());  // no tween logs in this build
}

TEST_F(TweenHelperTest, SendItemToStartsAfterWhatTheSequenceHolds) {
    engine::GameObject& item = Make("item");
    engine::GameObject& end = Make("end");
    end.GetTransform().SetPosition({4, 2, 0});
    end.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    auto sequence = TweenHelper::CreateSequence(&item);
    sequence->AppendInterval(1.2f);
    TweenHelper::SendItemTo(sequence, &item.GetTransform(), &end.GetTransform(), nullptr, 2.0f);
    // The flight comes on top of the interval and lasts 1 s: 1.2 + 1.0 = 2.2.
    EXPECT_FLOAT_EQ(sequence->Duration(), 2.2f);
    GetEngine().SetTimeScale(6);  // 0.1 s a frame
    // Stops on the frame at about 1.1 s, just short of the flight's start at 1.2 s, so the item
    // must still be untouched. Two more frames reach about 1.3 s, inside the flight, and ten more
    // about 2.3 s, past its end at 2.2 s.
    ASSERT_TRUE(RunUntil([&] { return sequence->Elapsed() > 1.05f; }));
    EXPECT_LT(sequence->Elapsed(), 1.15f);
    EXPECT_EQ(item.GetTransform().Position(), (engine::Vector3{}));
    EXPECT_EQ(item.GetTransform().LocalScale(), (engine::Vector3{1, 1, 1}));
    Step(2);
    EXPECT_GT(item.GetTransform().Position().x, 0);
    EXPECT_NE(item.GetTransform().LocalScale(), (engine::Vector3{1, 1, 1}));
    Step(10);
    EXPECT_EQ(item.GetTransform().Position(), (engine::Vector3{4, 2, 0}));
    EXPECT_EQ(item.GetTransform().LocalScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));

    // Missing parts: nothing is added.
    auto empty = TweenHelper::CreateSequence(&item);
    TweenHelper::SendItemTo(empty, &item.GetTransform(), nullptr, nullptr, 1.0f);
    TweenHelper::SendItemTo(nullptr, &item.GetTransform(), &end.GetTransform(), nullptr, 1.0f);
    EXPECT_EQ(empty->Duration(), 0);
}

TEST_F(TweenHelperTest, FlightsThroughAMiddlePointPassIt) {
    engine::GameObject& item = Make("item");
    engine::GameObject& middle = Make("middle");
    engine::GameObject& end = Make("end");
    middle.GetTransform().SetPosition({2, 3, 0});
    end.GetTransform().SetPosition({4, 0, 0});
    auto sequence = TweenHelper::CreateSequence(&item);
    TweenHelper::SendItemToInsert(*sequence, item.GetTransform(), end.GetTransform(), &middle.GetTransform(), 0.25f);
    EXPECT_FLOAT_EQ(sequence->Duration(), 0.75f);
    float highest = 0;
    // 60 frames are 1 s, enough for the 0.75 s flight. The height is sampled once a frame, so the
    // peak can fall between two samples; hence the tolerance around the middle point's y of 3.
    for (int i = 0; i < 60; ++i) {
        Step();
        highest = std::max(highest, item.GetTransform().Position().y);
    }
    EXPECT_NEAR(highest, 3.0f, 0.05f);
    EXPECT_EQ(item.GetTransform().Position(), (engine::Vector3{4, 0, 0}));
}

TEST_F(TweenHelperTest, RewardEffectRisesShakesAndHides) {
    engine::GameObject& effect = Make("coins");
    effect.SetActive(false);
    // Starting inactive and at scale 3 shows that DoRewardEffect itself sets both right before a
    // frame has run.
    effect.GetTransform().SetLocalScale({3, 3, 3});
    TweenHelper::DoRewardEffect(effect, 10, 2.0f);
    EXPECT_TRUE(effect.ActiveSelf());
    EXPECT_EQ(effect.GetTransform().LocalScale(), (engine::Vector3{1, 1, 1}));
    Step(30);
    EXPECT_TRUE(effect.ActiveSelf());
    // 70 frames in all, about 1.17 s. This object has no CanvasGroup, and by then it is hidden,
    // raised by the 2 units passed in and at scale 1.
    Step(40);
    EXPECT_FALSE(effect.ActiveSelf());
    EXPECT_FLOAT_EQ(effect.GetTransform().LocalPosition().y, 2.0f);
    EXPECT_EQ(effect.GetTransform().LocalScale(), (engine::Vector3{1, 1, 1}));
}

TEST_F(TweenHelperTest, CheckSequencesKillsEverythingPlaying) {
    engine::GameObject& item = Make("item");
    auto a = tw::DOScale(item.GetTransform(), 2.0f, 1.0f);
    auto b = TweenHelper::CreateSequence(&item);
    b->AppendInterval(1);
    // One call must end both kinds: a tween started alone and a sequence.
    TweenHelper::CheckSequences(0);
    EXPECT_FALSE(a->IsActive());
    EXPECT_FALSE(b->IsActive());
}

// With power 2, EaseIn gives 0.5^2 = 0.25 and EaseOut 1 - 0.5^2 = 0.75; EaseInOut at 0.5 lies
// halfway between them. Its second case pins an input past 1: at 1.5 the result is 0.75. Linear
// multiplies (0.5 x 3) and Flip subtracts from 1.
TEST(InterpolationsTest, Formulas) {
    EXPECT_FLOAT_EQ(Interpolations::EaseIn(0.5f, 2), 0.25f);
    EXPECT_FLOAT_EQ(Interpolations::EaseOut(0.5f, 2), 0.75f);
    EXPECT_FLOAT_EQ(Interpolations::EaseInOut(0.5f, 2), 0.5f);
    EXPECT_FLOAT_EQ(Interpolations::EaseInOut(1.5f, 2), 0.75f);
    EXPECT_FLOAT_EQ(Interpolations::Linear(0.5f, 3), 1.5f);
    EXPECT_FLOAT_EQ(Interpolations::Flip(0.25f), 0.75f);
}

class ObjectScaleAnimationTest : public testkit::EngineFixture {};

TEST_F(ObjectScaleAnimationTest, BouncesThroughItsThreeSteps) {
    engine::GameObject& heart = GetWorld().CreateObject("heart");
    heart.GetTransform().SetLocalScale({2, 2, 2});
    auto& bounce = heart.AddComponent<ObjectScaleAnimation>();
    // Just under 0.1 s a frame, so that float sums of the frame times stay
    // below each keyframe they are meant to reach.
    GetEngine().SetTimeScale(5.99f);
    Step();
    bounce.StartBounce();
    // The rest scale 2 times 1, 1.04, 0.98 and 1. The first frame still shows the rest scale, and
    // AnimationEnded must stay false until the fourth has run.
    const float expected[] = {2.0f, 2.08f, 1.96f, 2.0f};
    for (float scale : expected) {
        EXPECT_FALSE(bounce.AnimationEnded);
        Step();
        EXPECT_NEAR(heart.GetTransform().LocalScale().x, scale, 1e-3) << "at " << scale;
        EXPECT_FLOAT_EQ(heart.GetTransform().LocalScale().y, heart.GetTransform().LocalScale().x);
    }
    EXPECT_TRUE(bounce.AnimationEnded);
    EXPECT_EQ(heart.GetTransform().LocalScale(), (engine::Vector3{2, 2, 2}));
}

TEST_F(ObjectScaleAnimationTest, RestartKeepsTheRestScaleAndCanHideAtTheEnd) {
    engine::GameObject& heart = GetWorld().CreateObject("heart");
    heart.GetTransform().SetLocalScale({2, 2, 2});
    auto& bounce = heart.AddComponent<ObjectScaleAnimation>();
    bounce.DisableAfterAnimation = true;
    heart.SetActive(false);
    GetEngine().SetTimeScale(5.99f);
    bounce.StartBounce();
    // StartBounce has to switch the hidden object on itself, before a frame runs.
    EXPECT_TRUE(heart.ActiveSelf());
    Step(2);
    bounce.StartBounce();  // mid-bounce, scale 2.08
    // The second start must keep 2 as the rest scale and not take the 2.08 of the moment, or the
    // bounce would end too large. Four frames play it from its beginning to its end.
    Step(4);
    EXPECT_FALSE(heart.ActiveSelf());
    EXPECT_TRUE(bounce.AnimationEnded);
    EXPECT_EQ(heart.GetTransform().LocalScale(), (engine::Vector3{2, 2, 2}));
    // Shows the object again and sets the scale to 1, not to the rest scale of 2.
    bounce.ResetSpriteHeart();
    EXPECT_TRUE(heart.ActiveSelf());
    EXPECT_EQ(heart.GetTransform().LocalScale(), (engine::Vector3{1, 1, 1}));
}

}  // namespace
