/*
 * Checks the timing of small view effects by stepping frames: the punch of an item's icon, and the
 * sounds tied to skeletal animations and taps. The base fixture installs a recording player behind
 * ViewSound, which notes the kind, the id and the frame of each call. Tests then compare frame
 * numbers, with one frame of tolerance where a delay is measured. Components that listen to others
 * are set up on an inactive object and enabled once their fields are filled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/view/ItemPunchEffect.h"
#include "core/view/SkeletalAnimationSoundPlayer.h"
#include "core/view/TapListenerSoundPlayer.h"
#include "core/view/ViewSound.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Dozered::Common;

// The sound calls of the views, with the frame each came in.
class RecordingSoundPlayer : public IViewSoundPlayer {
public:
    // The kind is spelled out with its flag, such as "pool loop" or "stop fade", so a test that
    // counts "stop" does not count a fading stop.
    struct Call {
        std::string what;
        std::string sound;
        int64_t frame;
        friend bool operator==(const Call&, const Call&) = default;
    };
    std::vector<Call> calls;

    void PlaySound(const std::string& soundId) override { Add("play", soundId); }
    void PlayByIdInPool(const std::string& soundId, bool loop) override {
        Add(loop ? "pool loop" : "pool", soundId);
    }
    void StopByIdInPool(const std::string& soundId, bool fade) override {
        Add(fade ? "stop fade" : "stop", soundId);
    }
    std::vector<int64_t> Frames(const std::string& what) const {
        std::vector<int64_t> frames;
        for (const auto& c : calls)
            if (c.what == what) frames.push_back(c.frame);
        return frames;
    }

private:
    void Add(const char* what, const std::string& sound) {
        calls.push_back({what, sound, engine::Engine::Current().Time().frameCount});
    }
};

class ViewAnimationsTest : public testkit::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ViewSound::SetPlayer(_sounds);
    }
    void TearDown() override {
        // ViewSound is shared by the whole process and would otherwise keep this test's recorder.
        ViewSound::SetPlayer(nullptr);
        EngineFixture::TearDown();
    }
    int64_t Frame() { return GetEngine().Time().frameCount; }
    RecordingSoundPlayer& Sounds() { return *_sounds; }

    // A punch effect on its own object, with a pivot resting at height 100.
    ItemPunchEffect& MakePunch(const char* name) {
        // The pivot is an object of its own, so the effect moves something other than the object
        // it sits on.
        auto& pivot = GetWorld().CreateObject(std::string(name) + " pivot");
        pivot.GetTransform().SetPosition({5, 100, 0});
        auto& effect = GetWorld().CreateObject(name).AddComponent<ItemPunchEffect>();
        // Set before the first Step, in which the effect takes its rest position and scale from
        // the pivot.
        effect.TargetPivot = pivot.GetHandle();
        return effect;
    }
    static engine::Transform& Pivot(const ItemPunchEffect& effect) { return effect.TargetPivot->GetTransform(); }

private:
    std::shared_ptr<RecordingSoundPlayer> _sounds = std::make_shared<RecordingSoundPlayer>();
};

TEST_F(ViewAnimationsTest, APunchGoesUpDownAndSettlesInThirdsWithItsOtherEffects) {
    auto& main = MakePunch("main");
    auto& other = MakePunch("other");
    main.OtherEffects.push_back(other.HandleAs<ItemPunchEffect>());
    Step();  // both start and take their rest values
    main.Play();
    struct Sample {
        int frames;  // after the play
        float height;
        float scaleY;
    };
    // 60 frames a second: each third of 0.6 s is 12 frames.
    const Sample samples[] = {{12, 130, 1.02f}, {24, 100, 0.95f}, {36, 100, 1}};
    int stepped = 0;
    for (const auto& s : samples) {
        // The samples count from the play, so just the difference to the last one is stepped: 12
        // frames each time.
        Step(s.frames - stepped);
        stepped = s.frames;
        EXPECT_NEAR(Pivot(main).Position().y, s.height, 1e-3f) << s.frames;
        EXPECT_NEAR(Pivot(main).LocalScale().y, s.scaleY, 1e-4f) << s.frames;
        // The other effect started in the same frame.
        EXPECT_EQ(Pivot(other).Position().y, Pivot(main).Position().y) << s.frames;
        EXPECT_EQ(Pivot(other).LocalScale().y, Pivot(main).LocalScale().y) << s.frames;
    }
    Step(2);
    // Compared exactly, unlike the samples: once over, the punch must put back the rest values and
    // leave no rounding error to build up over many plays.
    EXPECT_EQ(Pivot(main).Position(), (engine::Vector3{5, 100, 0}));
    EXPECT_EQ(Pivot(main).LocalScale(), (engine::Vector3{1, 1, 1}));
}

TEST_F(ViewAnimationsTest, APunchPlayedAgainMidwayStartsFromRest) {
    auto& effect = MakePunch("icon");
    Step();
    effect.Play();
    Step(8);
    effect.Play();  // the first punch is brought to rest, then the new one runs
    // No frame has passed since Play, so the return to rest has to happen inside the call. Were
    // the raised height taken as the new rest, the pivot would creep upwards with each interrupted
    // punch.
    EXPECT_EQ(Pivot(effect).Position().y, 100.0f);
    Step(12);
    EXPECT_NEAR(Pivot(effect).Position().y, 130, 1e-3f);
    Step(30);
    EXPECT_EQ(Pivot(effect).Position().y, 100.0f);
    EXPECT_EQ(Pivot(effect).LocalScale().y, 1.0f);
}

TEST_F(ViewAnimationsTest, PunchEffectsThatListEachOtherPlayOnceEach) {
    auto& a = MakePunch("a");
    auto& b = MakePunch("b");
    a.OtherEffects.push_back(b.HandleAs<ItemPunchEffect>());
    // The two now form a ring: playing a plays b, which lists a again. The call must end there,
    // and b must still reach the full height of 130.
    b.OtherEffects.push_back(a.HandleAs<ItemPunchEffect>());
    Step();
    a.Play();
    Step(12);
    EXPECT_NEAR(Pivot(b).Position().y, 130, 1e-3f);
    // A pivot destroyed mid-punch stops its part; the other goes on.
    GetWorld().Destroy(Pivot(a).Object());
    auto& none = GetWorld().CreateObject("no pivot").AddComponent<ItemPunchEffect>();
    // An effect without a pivot must accept Play and do nothing.
    none.Play();
    Step(30);
    EXPECT_EQ(Pivot(b).Position().y, 100.0f);
}

class AnimationSoundTest : public ViewAnimationsTest {
protected:
    SkeletalAnimationSoundPlayer& MakePlayer(AnimSoundTriggerType trigger, AnimSoundSequenceType sequence) {
        // Set up inactive, as a scene is loaded: the values are there before the player is enabled.
        auto& object = GetWorld().CreateObject("sweeper");
        object.SetActive(false);
        _animation = &object.AddComponent<engine::anim::SkeletonAnimation>();
        auto& player = object.AddComponent<SkeletalAnimationSoundPlayer>();
        player.Animation = _animation->HandleAs<engine::anim::SkeletonAnimation>();
        player.TriggerType = trigger;
        player.SequenceType = sequence;
        player.Sound = "broom";
        object.SetActive(true);
        // Data given after the player listens brings a new state; the player keeps listening.
        auto data = std::make_shared<engine::anim::SkeletonData>();
        // The animation lasts one second, 60 frames, and has no events of its own; the sound tests
        // count from that length.
        data->animations = {{"sweep", 1.0f, {}}};
        _animation->SetData(data);
        return player;
    }
    void Sweep() { _animation->State()->SetAnimation(0, "sweep", false); }

private:
    engine::anim::SkeletonAnimation* _animation = nullptr;
};

TEST_F(AnimationSoundTest, TheDusterSequencePlaysThreeTimesAfterTheAnimationStarts) {
    MakePlayer(AnimSoundTriggerType::OnAnimationStarted, AnimSoundSequenceType::Duster);
    Step();
    const int64_t start = Frame();
    Sweep();
    Step(120);
    const auto frames = Sounds().Frames("play");
    ASSERT_EQ(frames.size(), 3u);
    // 0.4333 s, then 0.6 s and about 0.53 s apart, at 60 frames a second.
    EXPECT_NEAR(static_cast<double>(frames[0] - start), 26, 1);
    EXPECT_NEAR(static_cast<double>(frames[1] - frames[0]), 36, 1);
    EXPECT_NEAR(static_cast<double>(frames[2] - frames[1]), 32, 1);
    EXPECT_EQ(Sounds().calls[0].sound, "broom");
}

TEST_F(AnimationSoundTest, TheEndTriggerWaitsForTheAnimationToComplete) {
    MakePlayer(AnimSoundTriggerType::OnAnimationEnded, AnimSoundSequenceType::PlayOnce);
    Step();
    const int64_t start = Frame();
    Sweep();
    // One frame short of the animation's length, so nothing may have sounded yet.
    Step(59);
    EXPECT_TRUE(Sounds().calls.empty());
    Step(5);
    const auto frames = Sounds().Frames("play");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_NEAR(static_cast<double>(frames[0] - start), 61, 1);
}

TEST_F(AnimationSoundTest, ANewTriggerRestartsTheSequenceAndADisabledPlayerHearsNone) {
    auto& player = MakePlayer(AnimSoundTriggerType::OnAnimationStarted, AnimSoundSequenceType::Sweeper);
    Sweep();
    // Thirty frames are past the first sound at frame 26 but well before the second at about 62.
    // The new sweep drops the rest of this run, which gives 1 + 3 = 4 sounds in total.
    Step(30);  // the first sound at 0.4333 s
    Sweep();
    Step(150);
    EXPECT_EQ(Sounds().Frames("play").size(), 4u);
    player.SetEnabled(false);
    Sweep();
    Step(150);
    EXPECT_EQ(Sounds().Frames("play").size(), 4u);
    player.SetEnabled(true);  // subscribed once again, not twice
    Sweep();
    Step(150);
    // The four from before plus one full sequence of three; the sweep made while disabled is not
    // caught up.
    EXPECT_EQ(Sounds().Frames("play").size(), 7u);
}

// A tap source as the kitchen's listener is one: every release on its object is one tap.
class TapBoard : public engine::Component, public engine::input::PointerHandler, public ITapEventSource {
public:
    QF::Events::EventBus<engine::input::PointerEventData> OnTap;
    QF::Events::EventBus<engine::input::PointerEventData>& TapEvent() override { return OnTap; }
    void OnPointerUp(const engine::input::PointerEventData& event) override { OnTap.Fire(event); }
    // The copy starts with an event of its own and no subscribers.
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<TapBoard>(); }

protected:
    void Awake() override { engine::input::InputSystem::Current(); }
};

class TapSoundTest : public ViewAnimationsTest {
protected:
    TapListenerSoundPlayer& MakePlayer(float playDuration) {
        auto& object = GetWorld().CreateObject("board");
        object.SetActive(false);
        auto& rect = object.AddComponent<engine::RectTransform>();
        // Anchors from 0 to 1 stretch the board over its whole parent, so the tap at (10, 10)
        // lands on it.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        auto& listener = object.AddComponent<TapBoard>();
        auto& player = object.AddComponent<TapListenerSoundPlayer>();
        // Passed as a plain component; the player has to find out for itself whether it raises
        // taps.
        player.TapListener = listener.HandleAs<engine::Component>();
        player.Sound = "Knife";
        player.PlayDuration = playDuration;
        object.SetActive(true);
        return player;
    }
    void Tap() { engine::input::InputSystem::Current().Headless()->Tap({10, 10}); }
};

TEST_F(TapSoundTest, EachTapPlaysInThePoolAndTheLastTapTimesTheStop) {
    MakePlayer(0.5f);
    Tap();
    // The tap reaches the board during the step, so the frame number is read after it.
    Step();
    const int64_t first = Frame();
    Step(18);
    Tap();
    Step();
    const int64_t second = Frame();
    // The taps are 19 frames apart and the duration is 30. A stop timed by the first tap would
    // come about 11 frames after the second; a single stop about 31 frames after it shows that the
    // second tap restarted the wait.
    Step(40);
    EXPECT_EQ(Sounds().Frames("pool"), (std::vector<int64_t>{first, second}));
    const auto stops = Sounds().Frames("stop");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_NEAR(static_cast<double>(stops[0] - second), 31, 1);
    EXPECT_EQ(Sounds().calls.back().sound, "Knife");
}

TEST_F(TapSoundTest, WithoutAPlayDurationTheSoundPlaysOut) {
    auto& player = MakePlayer(0);
    // Switched off and on before the tap, so a subscription made twice would show as two sounds.
    player.SetEnabled(false);
    player.SetEnabled(true);
    Tap();
    Step(60);
    EXPECT_EQ(Sounds().Frames("pool").size(), 1u);
    EXPECT_TRUE(Sounds().Frames("stop").empty());
}

TEST_F(TapSoundTest, ADestroyedPlayerNeitherPlaysNorStops) {
    auto& player = MakePlayer(0.5f);
    Tap();
    Step(5);
    // Destroys the player alone, with its stop still pending; the board stays and goes on raising
    // taps. The reference must not be used after this.
    GetWorld().Destroy(player);
    Step();
    Tap();
    Step(60);
    EXPECT_EQ(Sounds().Frames("pool").size(), 1u);
    EXPECT_TRUE(Sounds().Frames("stop").empty());
}

TEST_F(TapSoundTest, AListenerThatRaisesNoTapsLeavesThePlayerSilent) {
    auto& object = GetWorld().CreateObject("sign");
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    object.SetActive(false);
    auto& player = object.AddComponent<TapListenerSoundPlayer>();
    // A RectTransform is a valid component but no tap source, so the player has nothing to
    // subscribe to and must simply stay quiet.
    player.TapListener = rect.HandleAs<engine::Component>();
    player.Sound = "Knife";
    object.SetActive(true);
    Tap();
    Step(5);
    EXPECT_TRUE(Sounds().calls.empty());
}

}  // namespace
