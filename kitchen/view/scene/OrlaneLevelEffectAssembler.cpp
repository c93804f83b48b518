#include "kitchen/view/scene/OrlaneLevelEffectAssembler.h"

#include <memory>

#include "core/view/SkeletalAnimationSoundPlayer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "kitchen/play/common/KitchenArt.h"
#include "kitchen/play/effects/OrlaneLevelEffect.h"
#include "kitchen/view/scene/KitchenSceneAssembler.h"
#include "util/skeletal/SkeletalAnimationWrapper.h"

namespace Dozered::Kitchen::View {

namespace {

using KitchenLayout = KitchenSceneAssembler;

// The waves rise in once, then roll on; both drawn by the waves' picture.
std::shared_ptr<engine::anim::SkeletonData> OrlaneWavesData() {
    auto data = std::make_shared<engine::anim::SkeletonData>();
    data->name = "orlane_waves";
    data->skins = {"default"};
    const auto picture = KitchenArt::Find(OrlaneLevelEffectAssembler::WavesPicture);
    data->animations = {{OrlaneLevelEffectAssembler::WavesStartAnimation, 0.8f, {}, picture},
                        {OrlaneLevelEffectAssembler::WavesLoopAnimation, 2.0f, {}, picture}};
    return data;
}

}  // namespace

void OrlaneLevelEffectAssembler::Build(engine::GameObject& kitchen) {
    auto& world = engine::Engine::Current().GetWorld();
    auto& root = world.CreateObject("OrlaneLevelEffect", kitchen.GetScene());
    root.SetParent(&kitchen);
    // Along the floor under the counter, over the wall and counter pictures.
    root.GetTransform().SetLocalPosition({0, -KitchenLayout::BackgroundHeight / 2 + 0.7f, 0});

    auto& waves = world.CreateObject("Waves", kitchen.GetScene());
    waves.SetParent(&root);
    waves.GetTransform().SetLocalPosition({0, 0, 0});
    auto& skeleton = waves.AddComponent<engine::anim::SkeletonAnimation>();
    skeleton.SetData(OrlaneWavesData());
    skeleton.SetSize({KitchenLayout::ShownWidth, 1.4f});
    skeleton.SetSortingOrder(KitchenLayout::BackgroundOrder + 2);
    auto& wrapper = waves.AddComponent<Utils::ComponentWrappers::Skeletal::SkeletalAnimationWrapper>();
    // The waves wash in with their sound as they rise, and once more as they roll on. The player
    // takes its animation when enabled: it is added while the waves wait inactive.
    waves.SetActive(false);
    auto& washing = waves.AddComponent<Common::SkeletalAnimationSoundPlayer>();
    washing.Animation = skeleton.HandleAs<engine::anim::SkeletonAnimation>();
    washing.TriggerType = Common::AnimSoundTriggerType::OnAnimationStarted;
    washing.SequenceType = Common::AnimSoundSequenceType::PlayOnce;
    washing.Sound = WavesSound;
    waves.SetActive(true);

    // The sparks keep the effect's time; their glints are drawn on the waves.
    auto& sparksObject = world.CreateObject("Sparks", kitchen.GetScene());
    sparksObject.SetParent(&root);
    auto& sparks = sparksObject.AddComponent<engine::anim::ParticleSystem>();
    sparks.SetSize({0, 0});
    sparks.SetLoop(true);
    sparks.SetDuration(2.0f);

    auto& effect = root.AddComponent<Place::OrlaneLevelEffect>();
    effect.Waves = wrapper.HandleAs<Utils::ComponentWrappers::Skeletal::SkeletalAnimationWrapper>();
    effect.Sparks = sparks.HandleAs<engine::anim::ParticleSystem>();
    effect.StartAnimation = WavesStartAnimation;
    effect.LoopAnimation = WavesLoopAnimation;
}

}  // namespace Dozered::Kitchen::View
