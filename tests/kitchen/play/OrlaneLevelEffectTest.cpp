/*
 * Checks when a booster-driven wave effect shows itself, which animation it plays and when its
 * sound starts. Two tests use a small hand-built effect with one-second animations, and the third
 * uses the one that the kitchen's assembler builds. The booster has to be activated before Init,
 * because Init decides whether the effect object stays on. After that, stepping the world carries
 * the waves from the start animation to the looping one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "kitchen/play/effects/OrlaneLevelEffect.h"
#include "kitchen/view/scene/OrlaneLevelEffectAssembler.h"
#include "tests/kitchen/play/CookingFixture.h"

namespace kitchentest {
namespace {

using Dozered::Kitchen::Place::OrlaneLevelEffect;
using Dozered::Utils::ComponentWrappers::Skeletal::SkeletalAnimationWrapper;

class OrlaneLevelEffectTest : public CookingFixture {
protected:
    // Builds the effect with the waves as its child and leaves Init to the caller, so that a test
    // can choose the booster's state first. Both animations last 1 s, which the step counts below
    // rely on.
    OrlaneLevelEffect& MakeEffect() {
        auto& object = GetWorld().CreateObject("OrlaneLevelEffect");
        auto& wavesObject = GetWorld().CreateObject("Waves");
        wavesObject.SetParent(&object);
        auto data = std::make_shared<engine::anim::SkeletonData>();
        data->name = "Waves";
        data->animations = {{"appear", 1.0f, {}}, {"loop", 1.0f, {}}};
        data->skins = {"default"};
        wavesObject.AddComponent<engine::anim::SkeletonAnimation>().SetData(data);
        auto& waves = wavesObject.AddComponent<SkeletalAnimationWrapper>();
        auto& sparks = GetWorld().CreateObject("Sparks").AddComponent<engine::anim::ParticleSystem>();
        auto& effect = object.AddComponent<OrlaneLevelEffect>();
        effect.Waves = waves.HandleAs<SkeletalAnimationWrapper>();
        effect.Sparks = sparks.HandleAs<engine::anim::ParticleSystem>();
        effect.StartAnimation = "appear";
        effect.LoopAnimation = "loop";
        return effect;
    }
    // Gives null when there is no animation state yet, or when nothing plays on track 0, so
    // callers assert on it before they read the entry.
    static const engine::anim::TrackEntry* Track(OrlaneLevelEffect& effect) {
        auto* state = effect.Waves.Get()->AnimationState();
        return state ? state->GetCurrent(0) : nullptr;
    }
};

TEST_F(OrlaneLevelEffectTest, OffWithoutTheBooster) {
    auto& effect = MakeEffect();
    effect.Init(starter);
    EXPECT_FALSE(effect.Object()->ActiveSelf());
    EXPECT_FALSE(effect.Sparks.Get()->IsPlaying());
}

TEST_F(OrlaneLevelEffectTest, UnderTheBoosterTheWavesAppearOnceThenLoop) {
    boosters->ActivateBooster(BoosterType::OrlaneLevel, false);
    auto& effect = MakeEffect();
    effect.Init(starter);
    EXPECT_TRUE(effect.Object()->ActiveSelf());
    EXPECT_TRUE(effect.Sparks.Get()->IsPlaying());
    ASSERT_NE(Track(effect), nullptr);
    EXPECT_EQ(Track(effect)->GetAnimation().name, "appear");
    EXPECT_FALSE(Track(effect)->Loop());
    // 75 frames are 1.25 s, a quarter of a second into the looping animation.
    Step(75);  // past the one-second start animation
    ASSERT_NE(Track(effect), nullptr);
    EXPECT_EQ(Track(effect)->GetAnimation().name, "loop");
    EXPECT_TRUE(Track(effect)->Loop());
}

TEST_F(OrlaneLevelEffectTest, TheKitchensWavesWashInWithTheirSoundAsTheyRiseAndAsTheyRollOn) {
    const std::string wash = Dozered::Kitchen::View::OrlaneLevelEffectAssembler::WavesSound;
    // The sound is listed under its own name before the effect is built and started, so that its
    // playing can be followed through Heard().
    soundInfos.emplace_back(wash, "Common", "sounds_common", wash, 1.0f);
    boosters->ActivateBooster(BoosterType::OrlaneLevel, false);
    auto& kitchen = GetWorld().CreateObject("Kitchen");
    Dozered::Kitchen::View::OrlaneLevelEffectAssembler::Build(kitchen);
    auto* effect = kitchen.GetComponentInChildren<OrlaneLevelEffect>(true);
    ASSERT_NE(effect, nullptr);
    effect->Init(starter);
    Step(2);
    // Each check expects just the sounds started since the one before it: one wash for the rise,
    // one for the roll, then none.
    EXPECT_EQ(Heard(), std::vector<std::string>{wash}) << "as they rise";
    // With the 2 frames before, 62 frames or 1.03 s have passed, so the roll has begun about 0.2 s
    // ago.
    Step(60);  // the 0.8 s rise is over: they roll on
    ASSERT_NE(Track(*effect), nullptr);
    EXPECT_TRUE(Track(*effect)->Loop());
    EXPECT_EQ(Heard(), std::vector<std::string>{wash}) << "as they roll on";
    // Three more seconds let the looping animation repeat. A sound tied to each round, and not to
    // the start of the animation, would be heard again here.
    Step(180);  // the roll goes round without a new start
    EXPECT_TRUE(Heard().empty());
}

}  // namespace
}  // namespace kitchentest
