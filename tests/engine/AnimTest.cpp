/*
 * Checks the timing and the notifications of skeleton animations, particle effects and videos. The
 * animation state is tested by itself first, with seconds passed straight to its update; the
 * components are then tested inside a world, where time moves by engine frames. The frame counts
 * fit 60 frames a second and usually stop one frame short of an end and then one frame past it,
 * which keeps rounding out of the result. Most tests collect notifications as text and compare the
 * whole log, so a missing, extra or misplaced one fails.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/VideoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine::anim;

// Builds new data on each call, so a test can change a duration without touching another skeleton.
// The expected times in the tests rest on these numbers: idle lasts 0.5 seconds and has no events,
// cook lasts 1 second with a chop at 0.25 and another at 0.75.
std::shared_ptr<SkeletonData> ChefData() {
    auto data = std::make_shared<SkeletonData>();
    data->name = "chef";
    data->animations = {{"idle", 0.5f, {}}, {"cook", 1.0f, {{"chop", 0.25f}, {"chop", 0.75f}}}};
    return data;
}

// Every notification of a state, as text, in order.
std::vector<std::string>& Watch(AnimationState& state, std::vector<std::string>& log) {
    // The handlers keep a reference to the caller's log, so it must live for as long as the state
    // sends notifications. Connect before setting an animation, or its start is missed.
    state.Start.Connect([&](TrackEntry& e) { log.push_back("start " + e.GetAnimation().name); });
    state.Complete.Connect([&](TrackEntry& e) { log.push_back("complete " + e.GetAnimation().name); });
    state.End.Connect([&](TrackEntry& e) { log.push_back("end " + e.GetAnimation().name); });
    // Events are logged by their bare name, which is why the expected logs hold "chop" without a
    // prefix.
    state.Event.Connect([&](TrackEntry&, const AnimationEvent& e) { log.push_back(e.name); });
    return log;
}

TEST(AnimationStateTest, EntriesStartCompleteAndPassTheirEvents) {
    AnimationState state(ChefData());
    std::vector<std::string> log;
    Watch(state, log);
    // An unknown name gives null and leaves the track empty. It sends nothing either: the log
    // below begins with cook.
    EXPECT_EQ(state.SetAnimation(0, "dance", false), nullptr);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    TrackEntry* cook = state.SetAnimation(0, "cook", false);
    ASSERT_NE(cook, nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"start cook"});
    // The first step passes the chop at 0.25. The second takes the time to 1.1, past the chop at
    // 0.75 and the end at 1.0, and must report them in that order.
    state.Update(0.5f);
    state.Update(0.6f);
    state.Update(1.0f);  // a finished entry holds its last frame and completes once
    EXPECT_EQ(log, (std::vector<std::string>{"start cook", "chop", "chop", "complete cook"}));
    // 2.1 seconds have been passed in, but the time within an animation that doesn't loop stays at
    // its length.
    EXPECT_FLOAT_EQ(cook->AnimationTime(), 1.0f);
    // Cook was finished but still current, so its end is reported only now that idle replaces it,
    // and before idle starts.
    state.SetAnimation(0, "idle", true);
    state.Update(1.2f);  // two loops and a bit in one step
    EXPECT_EQ(log, (std::vector<std::string>{"start cook", "chop", "chop", "complete cook", "end cook", "start idle",
                                             "complete idle", "complete idle"}));
    // 1.2 seconds over a loop of 0.5 make two full rounds and leave 0.2.
    EXPECT_NEAR(state.GetCurrent(0)->AnimationTime(), 0.2f, 1e-5f);
}

TEST(AnimationStateTest, QueuedEntriesFollowTheOneBefore) {
    AnimationState state(ChefData());
    std::vector<std::string> log;
    Watch(state, log);
    state.SetAnimation(0, "idle", false);
    state.AddAnimation(0, "cook", false, 0);  // when idle ends
    state.Update(0.4f);
    EXPECT_EQ(state.GetCurrent(0)->GetAnimation().name, "idle");
    // The total is now 0.75. Idle ends at 0.5 and the 0.25 left over goes to cook, so a late frame
    // loses no time between queued entries.
    state.Update(0.35f);
    EXPECT_EQ(state.GetCurrent(0)->GetAnimation().name, "cook");
    EXPECT_NEAR(state.GetCurrent(0)->TrackTime(), 0.25f, 1e-5f);
    // Cook stands at about 0.25, the time of its first chop, but no chop is expected from this
    // step.
    EXPECT_EQ(log, (std::vector<std::string>{"start idle", "complete idle", "end idle", "start cook"}));
    state.AddAnimation(1, "idle", true, 0.3f);  // an empty track starts at once
    EXPECT_EQ(state.GetCurrent(1)->GetAnimation().name, "idle");
    // Track 0 holds cook and track 1 holds idle, so an "end idle" as the last line means that
    // track 1 was cleared after track 0.
    state.ClearTracks();
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_EQ(log.back(), "end idle");
}

class AnimComponentsTest : public testkit::EngineFixture {};

TEST_F(AnimComponentsTest, ASkeletonKeepsScaledTimeTimesItsOwnScale) {
    auto& skeleton = GetWorld().CreateObject("chef").AddComponent<SkeletonAnimation>();
    // There is no state until data is set, so SetData has to come before any use of State().
    EXPECT_EQ(skeleton.State(), nullptr);
    skeleton.SetData(ChefData());
    skeleton.SetTimeScale(2);
    skeleton.State()->SetAnimation(0, "cook", false);
    bool completed = false;
    skeleton.State()->Complete.Connect([&](TrackEntry&) { completed = true; });
    // At double speed, 29 frames make about 0.97 seconds of the 1-second animation; two more make
    // about 1.03.
    Step(29);
    EXPECT_FALSE(completed);
    Step(2);
    EXPECT_TRUE(completed);
    GetEngine().SetTimeScale(0);
    // The finished entry is still current, so its track time can be read. With the engine's scale
    // at zero the component's own factor of 2 has nothing to multiply, and the time must not move
    // at all, hence the exact comparison.
    const float held = skeleton.State()->GetCurrent(0)->TrackTime();
    Step(10);
    EXPECT_EQ(skeleton.State()->GetCurrent(0)->TrackTime(), held);
}

TEST_F(AnimComponentsTest, TheComponentPassesOnTheEventsOfWhicheverStateItHas) {
    auto& skeleton = GetWorld().CreateObject("chef").AddComponent<SkeletonAnimation>();
    std::vector<std::string> log;
    // Connected to the component before any state exists, so the handlers have to survive both
    // calls to SetData below.
    skeleton.AnimationStarted.Connect([&](TrackEntry& e) { log.push_back("start " + e.GetAnimation().name); });
    skeleton.AnimationCompleted.Connect([&](TrackEntry& e) { log.push_back("complete " + e.GetAnimation().name); });
    skeleton.SetData(ChefData());
    skeleton.State()->SetAnimation(0, "idle", false);
    auto other = ChefData();
    // 16 frames are about 0.27 seconds: enough for this shorter idle, too few for the usual 0.5.
    // The single "complete idle" can therefore come only from the second state.
    other->animations[0].duration = 0.25f;
    skeleton.SetData(other);  // a fresh state
    skeleton.State()->SetAnimation(0, "idle", false);
    Step(16);
    EXPECT_EQ(log, (std::vector<std::string>{"start idle", "start idle", "complete idle"}));
}

TEST_F(AnimComponentsTest, AParticleEffectThatDoesNotLoopStopsByItself) {
    auto& effect = GetWorld().CreateObject("smoke").AddComponent<ParticleSystem>();
    effect.SetDuration(0.5f);
    int stops = 0;
    effect.Stopped.Connect([&] { ++stops; });
    effect.Play();
    // Half a second is 30 frames, so the effect still plays after 29 and has stopped after 31.
    Step(29);
    EXPECT_TRUE(effect.IsPlaying());
    Step(2);
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_EQ(stops, 1);
    effect.SetLoop(true);
    effect.Play();
    // Two seconds are four times the duration, so without the loop the effect would have stopped
    // long before.
    Step(120);
    EXPECT_TRUE(effect.IsPlaying());
}

TEST_F(AnimComponentsTest, AVideoPreparesPlaysAndReachesItsEnd) {
    auto& player = GetWorld().CreateObject("video").AddComponent<VideoPlayer>();
    std::vector<std::string> log;
    player.PrepareCompleted.Connect([&](VideoPlayer&) { log.push_back("prepared"); });
    player.LoopPointReached.Connect([&](VideoPlayer&) { log.push_back("end"); });
    player.ErrorReceived.Connect([&](VideoPlayer&, const std::string& m) { log.push_back("error " + m); });
    // Preparing without a source isn't refused by the call; the failure arrives through the error
    // signal, which is read after a frame.
    player.Prepare();
    Step();
    EXPECT_EQ(log, std::vector<std::string>{"error no video source"});
    player.SetClip(std::make_shared<VideoClip>(VideoClip{"ad", 0.5f}));
    player.Prepare();
    Step();
    EXPECT_TRUE(player.IsPrepared());
    player.Play();
    // The clip lasts 0.5 seconds, so 31 frames take it just past its end. It doesn't loop, so one
    // "end" is logged and playing stops.
    Step(31);
    EXPECT_EQ(log, (std::vector<std::string>{"error no video source", "prepared", "end"}));
    EXPECT_FALSE(player.IsPlaying());
    // The clip is still set and was prepared before, so the error can come only from this forced
    // failure.
    player.FailNextPrepare("timeout");
    player.Prepare();
    Step();
    EXPECT_EQ(log.back(), "error timeout");
}

}  // namespace
