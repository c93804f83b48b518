#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "foundation/events/Delegate.h"
#include "util/skeletal/SkeletalAnimationWrapper.h"

namespace Dozered::Common::UI {

// An appear, idle and disappear sequence over one skeletal animation: it
// waits hidden on the appear's first frame, appears, then idles in a loop
// until it is told to disappear.
template <typename Wrapper>
class BasicInOutAnimationEffect : public engine::Component {
public:
    engine::Handle<Wrapper> Animation;
    std::string AnimationAppearName = "appear";
    std::string AnimationIdleName = "idle";
    std::string AnimationDisappearName = "disappear";

    void Init() { ResetAnimation(); }

    void ResetAnimation() {
        Wrapper* animation = Animation.Get();
        if (!animation) return;
        animation->PlayAnimation(AnimationAppearName, false, 0);
        animation->SetTimeScale(0);
        if (animation->Object()) animation->Object()->SetActive(false);
    }

    void PlayAppearAnimation() {
        Wrapper* animation = Animation.Get();
        if (!animation) return;
        if (animation->Object()) animation->Object()->SetActive(true);
        animation->SetTimeScale(1);
        animation->OnCompleteAnimation.Unsubscribe(IdleCallback());
        animation->PlayAnimation(AnimationAppearName, false, 0);
        animation->RewindToStartFrame(0);
        // Detached first, so repeated appears never stack idle restarts.
        animation->OnCompleteAnimation.Subscribe(this, IdleCallback());
    }

    void PlayIdleAnimation() {
        Wrapper* animation = Animation.Get();
        if (!animation) return;
        animation->SetupPause(false);
        animation->PlayAnimation(AnimationIdleName, true, 0);
        animation->OnCompleteAnimation.Unsubscribe(IdleCallback());
    }

    void PlayDisappearAnimation() {
        Wrapper* animation = Animation.Get();
        if (!animation) return;
        animation->SetTimeScale(1);
        animation->RewindToStartFrame(0);
        animation->OnCompleteAnimation.Unsubscribe(IdleCallback());
        animation->PlayAnimation(AnimationDisappearName, false, 0);
    }

protected:
    void OnDestroy() override {
        if (Wrapper* animation = Animation.Get()) animation->OnCompleteAnimation.Unsubscribe(IdleCallback());
    }

private:
    QF::Events::Action<> IdleCallback() { return QF::Events::Action<>::Bind(this, &BasicInOutAnimationEffect::PlayIdleAnimation); }
};

// Over a scene skeletal animation.
class SkeletalAnimationInOutEffect
    : public BasicInOutAnimationEffect<Utils::ComponentWrappers::Skeletal::SkeletalAnimationWrapper> {};

// Over a skeletal animation drawn in a canvas; the engine draws both kinds through the same wrapper.
class SkeletalGraphicsInOutEffect
    : public BasicInOutAnimationEffect<Utils::ComponentWrappers::Skeletal::SkeletalAnimationWrapper> {};

}  // namespace Dozered::Common::UI
