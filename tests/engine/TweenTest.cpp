/*
 * Drives tweens through a running engine, frame by frame, and checks the values, callbacks and
 * lifetime that result. A tween is made by a DO function or placed in a sequence, does nothing
 * until Step advances the engine by sixtieths of a second, then writes to its target and goes
 * inactive at its end unless auto-kill is off. Frame counts often go one or two past the nominal
 * duration, because summed float frame times need not hit it exactly. End values are mostly
 * compared exactly, since a finished tween must land on its target and not merely near it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace tw = engine::tween;
using tw::Ease;

// The points follow from the formulas: out-sine at a third is sin 30° = 0.5, in-sine at two thirds
// is 1 - cos 60° = 0.5, and out-bounce first touches 1 at 1/2.75.
TEST(EaseTest, CurvesEndExactlyAndPassTheirKnownPoints) {
    const struct {
        Ease ease;
        float t;
        float value;
    } cases[] = {
        {Ease::Linear, 0.5f, 0.5f},       {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::OutSine, 1.0f / 3, 0.5f},
        {Ease::InSine, 2.0f / 3, 0.5f},   {Ease::InOutSine, 0.5f, 0.5f},   {Ease::OutBounce, 1 / 2.75f, 1.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(tw::Evaluate(c.ease, c.t), c.value, 1e-6f) << static_cast<int>(c.ease);
    // Walks the enum by number from 0 to InOutQuint, so an ease declared after InOutQuint would
    // not be covered. Both ends must be exact, or a finished tween would miss its target.
    for (int e = 0; e <= static_cast<int>(Ease::InOutQuint); ++e) {
        EXPECT_EQ(tw::Evaluate(static_cast<Ease>(e), 0), 0.0f) << e;
        EXPECT_EQ(tw::Evaluate(static_cast<Ease>(e), 1), 1.0f) << e;
    }
    // The back curves leave the range 0 to 1 on purpose, so code that uses an eased value must not
    // assume that range.
    EXPECT_GT(tw::Evaluate(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_LT(tw::Evaluate(Ease::InBack, 0.2f), 0.0f);
}

class TweenTest : public testkit::EngineFixture {
protected:
    // Hands out the transform, which is what most tweens take; Object() leads back to the game
    // object.
    engine::Transform& MakeObject(const char* name = "item") { return GetWorld().CreateObject(name).GetTransform(); }
};

TEST_F(TweenTest, AValueTweenRunsFromTheFrameAfterItWasMadeAndEndsExactly) {
    auto& item = MakeObject();
    int completions = 0;
    auto tween = tw::DOMoveY(item, 0.3f, 0.5f);
    tween->SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    // The start is taken when the tween first runs, not when it is made.
    item.SetPosition({0, 0.1f, 0});
    // The first frame already counts: one Step both fixes the start value and advances the tween
    // by a full frame.
    Step();
    EXPECT_FLOAT_EQ(tween->Elapsed(), 1.0f / 60);
    EXPECT_FLOAT_EQ(tween->StartValue(), 0.1f);
    // Fifteen frames are 0.25 s, half the duration: 0.1 + (0.3 - 0.1) * 0.5 = 0.2.
    Step(14);
    EXPECT_NEAR(item.Position().y, 0.2f, 1e-5f);
    EXPECT_TRUE(tween->IsPlaying());
    // Now 31 frames, about 0.517 s. The overshoot must not carry y beyond 0.3 or complete the
    // tween twice.
    Step(16);
    EXPECT_EQ(item.Position().y, 0.3f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(tw::TweenManager::Current().PlayingCount(), 0u);
}

TEST_F(TweenTest, ASequencePlacesTweensIntervalsAndCallbacksOnOneTimeline) {
    auto& item = MakeObject();
    std::vector<std::string> log;
    auto sequence = tw::CreateSequence();
    auto up = tw::DOMoveY(item, 10, 0.25f);
    up->SetEase(Ease::Linear);
    // Append puts the move at 0 to 0.25 s and Join starts the scale along with it. The interval
    // then runs to 0.5 s, where the appended callback sits. The inserted tween covers 0.1 to 0.15
    // s, inside the timeline, so it does not lengthen it and the duration stays 0.5 s.
    sequence->Append(up)
        .Join(tw::DOScaleY(item, 2, 0.25f))
        .AppendInterval(0.25f)
        .AppendCallback([&] { log.push_back("after interval at y " + std::to_string(static_cast<int>(item.Position().y))); })
        .Insert(0.1f, tw::To([] { return 0.0f; }, [&](float) {}, 1, 0.05f))
        .InsertCallback(0.1f, [&] { log.push_back("inserted"); });
    sequence->OnComplete([&] { log.push_back("complete"); });
    EXPECT_FLOAT_EQ(sequence->Duration(), 0.5f);
    EXPECT_TRUE(up->IsInSequence());
    Step(9);  // 0.15 s
    // Callbacks fire by their place in time and not by the order of the calls: this one was added
    // last and comes first.
    EXPECT_EQ(log, std::vector<std::string>{"inserted"});
    // 0.15 s of 0.25 s is 0.6 of the way to 10.
    EXPECT_NEAR(item.Position().y, 6, 1e-3f);
    Step(7);  // past 0.25 s: the joined tweens are at their ends
    EXPECT_EQ(item.Position().y, 10.0f);
    EXPECT_EQ(item.LocalScale().y, 2.0f);
    Step(16);
    // The callback at the very end of the timeline runs before OnComplete.
    EXPECT_EQ(log, (std::vector<std::string>{"inserted", "after interval at y 10", "complete"}));
    EXPECT_FALSE(sequence->IsActive());
}

TEST_F(TweenTest, CompleteAndKillTable) {
    // There are two callbacks to count, one on the timeline and one for OnComplete, so a case
    // expects either none or both. Kill differs from Complete in leaving the object where it is,
    // unless it is told to complete. With auto-kill off a completed sequence stays active.
    const struct {
        const char* name;
        void (*stop)(tw::Sequence&);
        float y;
        int callbacks;
        bool active;
    } cases[] = {
        {"complete without callbacks", [](tw::Sequence& s) { s.Complete(false); }, 8, 0, false},
        {"complete with callbacks", [](tw::Sequence& s) { s.Complete(true); }, 8, 2, false},
        {"kill where it stands", [](tw::Sequence& s) { s.Kill(); }, 0, 0, false},
        {"kill completing", [](tw::Sequence& s) { s.Kill(true); }, 8, 2, false},
        {"complete with auto-kill off", [](tw::Sequence& s) { s.SetAutoKill(false).Complete(false); }, 8, 0, true},
    };
    for (const auto& c : cases) {
        auto& item = MakeObject(c.name);
        int callbacks = 0;
        auto sequence = tw::CreateSequence();
        sequence->Append(tw::DOMoveY(item, 8, 1)).AppendCallback([&] { ++callbacks; });
        sequence->OnComplete([&] { ++callbacks; });
        // Stopped before the first frame, so a y of 8 can only come from the jump to the end, and
        // a y of 0 is the untouched start.
        c.stop(*sequence);
        EXPECT_EQ(item.Position().y, c.y) << c.name;
        EXPECT_EQ(callbacks, c.callbacks) << c.name;
        EXPECT_EQ(sequence->IsActive(), c.active) << c.name;
        // Seventy frames exceed the one second of the sequence, so one that was still running
        // would show itself by moving or calling back.
        Step(70);
        EXPECT_EQ(item.Position().y, c.y) << c.name << ": nothing moves afterwards";
        EXPECT_EQ(callbacks, c.callbacks) << c.name;
    }
}

TEST_F(TweenTest, UnscaledTweensRunWhileGameTimeStands) {
    auto& scaled = MakeObject("scaled");
    auto& unscaled = MakeObject("unscaled");
    tw::DOMoveY(scaled, 1, 0.5f);
    // SetUpdate(true) puts the tween on unscaled time; the last argument of DelayedCall below does
    // the same for the delay.
    tw::DOMoveY(unscaled, 1, 0.5f)->SetUpdate(true);
    bool called = false;
    tw::DelayedCall(0.25f, [&] { called = true; }, true);
    GetEngine().SetTimeScale(0);
    Step(31);
    EXPECT_EQ(scaled.Position().y, 0.0f);
    EXPECT_EQ(unscaled.Position().y, 1.0f);
    EXPECT_TRUE(called);
}

TEST_F(TweenTest, ATweenOfADestroyedObjectEndsWithoutItsCallbacks) {
    auto& item = MakeObject();
    bool completed = false;
    auto tween = tw::DOScale(item, 3, 0.5f);
    tween->OnComplete([&] { completed = true; });
    Step(5);
    GetWorld().Destroy(item.Object());
    // Long enough for the tween to have finished had it lived on, so a late completion would be
    // caught.
    Step(60);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, LoopsRestartOrComeBack) {
    auto& yoyo = MakeObject("yoyo");
    auto& endless = MakeObject("endless");
    auto back = tw::DOMoveY(yoyo, 4, 0.25f);
    // Two yoyo loops are one trip up and one back, 0.5 s together, so the tween ends at its start
    // value and not at 4.
    back->SetEase(Ease::Linear).SetLoops(2, tw::LoopType::Yoyo);
    auto forever = tw::DOMoveY(endless, 4, 0.25f);
    // A loop count of -1 repeats without end, so this tween must be stopped by hand.
    forever->SetEase(Ease::Linear).SetLoops(-1);
    Step(15);
    EXPECT_NEAR(yoyo.Position().y, 4.0f, 1e-3f);
    Step(16);
    EXPECT_EQ(yoyo.Position().y, 0.0f);
    EXPECT_FALSE(back->IsActive());
    Step(100);
    EXPECT_TRUE(forever->IsPlaying());
    // Completing an endless tween still works: it goes to the end value and becomes inactive.
    forever->Complete();
    EXPECT_EQ(endless.Position().y, 4.0f);
    EXPECT_FALSE(forever->IsActive());
}

TEST_F(TweenTest, ALoopingSequenceReplaysItsNestedTimelineAndCallbacks) {
    auto& item = MakeObject();
    int beats = 0;
    auto inner = tw::CreateSequence();
    auto rise = tw::DOMoveY(item, 2, 0.1f);
    rise->SetEase(Ease::Linear);
    inner->Append(rise).AppendCallback([&] { ++beats; });
    auto outer = tw::CreateSequence();
    outer->AppendInterval(0.05f).Append(inner).SetLoops(3);
    // One pass is 0.05 s of interval plus 0.1 s of inner sequence, and three passes make 0.45 s.
    EXPECT_FLOAT_EQ(outer->FullDuration(), 0.45f);
    Step(6);  // 0.1 s: half way up in the first loop
    EXPECT_NEAR(item.Position().y, 1, 1e-3f);
    Step(4);  // 0.17 s: in the interval of the second loop, back at the start
    EXPECT_EQ(beats, 1);
    // The second pass is still in its interval, so the rise has not begun again, yet the object
    // must already be back at 0: a restart rewinds the nested tweens.
    EXPECT_EQ(item.Position().y, 0.0f);
    Step(25);
    EXPECT_EQ(beats, 3);
    EXPECT_EQ(item.Position().y, 2.0f);
    EXPECT_FALSE(outer->IsActive());
}

TEST_F(TweenTest, AlphaFillAndVolumeTweens) {
    auto& object = GetWorld().CreateObject("widget");
    auto& text = object.AddComponent<engine::ui::Text>();
    auto& image = object.AddComponent<engine::ui::Image>();
    auto& source = object.AddComponent<engine::audio::AudioSource>();
    tw::DOFade(text, 0.25f, 0.1f);
    tw::DOFillAmount(image, 0.5f, 0.1f);
    tw::DOFade(source, 0, 0.1f);
    Step(3);
    // Halfway the alpha only has to lie strictly between the ends. That rules out a jump without
    // tying the test to an ease.
    EXPECT_LT(text.Alpha(), 1.0f);
    EXPECT_GT(text.Alpha(), 0.25f);
    Step(4);
    EXPECT_EQ(text.Alpha(), 0.25f);
    EXPECT_EQ(image.FillAmount(), 0.5f);
    EXPECT_EQ(source.Volume(), 0.0f);
}

TEST_F(TweenTest, ANewEngineDropsTheTweensOfTheOldOne) {
    auto& item = MakeObject();
    tw::DOMoveY(item, 1, 1);
    EXPECT_EQ(tw::TweenManager::Current().PlayingCount(), 1u);
    // The item belongs to the old engine's world and must not be used after this. A tween that
    // survived would go on writing to it, so the count has to drop to zero.
    RecreateEngine();
    EXPECT_EQ(tw::TweenManager::Current().PlayingCount(), 0u);
    auto& other = MakeObject();
    tw::DOMoveY(other, 1, 0.1f);
    Step(7);
    EXPECT_EQ(other.Position().y, 1.0f);
}

TEST_F(TweenTest, APunchSwingsOutBackAndEndsWhereItStarted) {
    auto& item = MakeObject();
    item.SetLocalScale({2, 2, 2});
    auto punch = tw::DOPunchScale(item, {0.2f, 0.2f, 0}, 0.35f, 1, 1);
    // Vibrato 1 over 0.35 s still swings twice: out by the punch, then back to rest.
    ASSERT_EQ(punch->Offsets().size(), 2u);
    // Offsets are relative to the scale at the start, so a punch of 0.2 on a scale of 2 peaks at
    // 2.2.
    EXPECT_EQ(punch->Offsets()[0], (engine::Vector3{0.2f, 0.2f, 0}));
    EXPECT_EQ(punch->Offsets()[1], (engine::Vector3{}));
    EXPECT_NEAR(punch->SwingDurations()[0] + punch->SwingDurations()[1], 0.35f, 1e-6f);
    // The swing out is quicker than the return.
    EXPECT_LT(punch->SwingDurations()[0], punch->SwingDurations()[1]);
    float widest = 0;
    for (int i = 0; i < 21; ++i) {
        Step();
        widest = std::max(widest, item.LocalScale().x);
        // The punch has no z part, so z must not drift at all.
        EXPECT_EQ(item.LocalScale().z, 2.0f);
    }
    // The tolerance is wide because the frames sample the motion and may step over the exact peak.
    EXPECT_NEAR(widest, 2.2f, 0.01f);
    EXPECT_EQ(item.LocalScale(), (engine::Vector3{2, 2, 2}));

    auto& springy = MakeObject("springy");
    auto many = tw::DOPunchScale(springy, {0, 1, 0}, 1, 4, 0.5f);
    // Four swings, each weaker; the back swings reach half as far.
    ASSERT_EQ(many->Offsets().size(), 4u);
    // The values fit a strength that drops by a quarter per swing, 1, 0.75, 0.5, with back swings
    // reversed and scaled by the last argument: 0.75 * -0.5 = -0.375. The last swing is zero, so
    // the object comes to rest.
    EXPECT_FLOAT_EQ(many->Offsets()[0].y, 1);
    EXPECT_FLOAT_EQ(many->Offsets()[1].y, -0.375f);
    EXPECT_FLOAT_EQ(many->Offsets()[2].y, 0.5f);
    EXPECT_FLOAT_EQ(many->Offsets()[3].y, 0);
}

}  // namespace
