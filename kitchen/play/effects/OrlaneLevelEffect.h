#pragma once

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Handle.h"
#include "foundation/events/Delegate.h"
#include "kitchen/play/common/BaseKitchenComponent.h"
#include "util/skeletal/SkeletalAnimationWrapper.h"

namespace Dozered::Kitchen::Place {

// The waves and sparks over the kitchen of an Orlane-mode level: shown only
// while that booster runs, the start animation once, then the loop.
class OrlaneLevelEffect : public BaseKitchenComponent {
public:
    engine::Handle<Utils::ComponentWrappers::Skeletal::SkeletalAnimationWrapper> Waves;
    engine::Handle<engine::anim::ParticleSystem> Sparks;
    std::string StartAnimation;
    std::string LoopAnimation;

    void Init(KitchenStarterBase& starter) override;
    void PostInit(KitchenStarterBase&) override {}

protected:
    void OnDestroy() override;

private:
    void OnStartAnimationComplete();
    void Unsubscribe();

    QF::Events::Action<> _onComplete;
    bool _subscribed = false;
};

}  // namespace Dozered::Kitchen::Place
