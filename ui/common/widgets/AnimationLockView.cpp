/*
 * Holds the lock's animation paused at the start of its shake and, on a tap, lets it run for the
 * length of the shake before rewinding it to the same pose. The tap starts playback and a detached
 * task ends it, so nothing else has to stop the animation.
 */
#include "ui/common/widgets/AnimationLockView.h"

#include <chrono>

#include "engine/async/Waits.h"
#include "engine/ui/Button.h"
#include "util/skeletal/SkeletalAnimationWrapper.h"

namespace Dozered::Common::UI {

// Set up once the scene's references are in place.
void AnimationLockView::Start() {
    if (engine::ui::Button* button = LockTapButton.Get()) {
        // Clears whatever listeners the button had, so one tap asks for one shake.
        button->RemoveAllListeners();
        button->AddListener([self = HandleAs<AnimationLockView>()] {
            if (AnimationLockView* view = self.Get()) view->PlayTapAnimation();
        });
    }
    if (auto* animation = Animation.Get()) {
        animation->SetupAnimation(TapAnimationName, false, 0);
        animation->RewindToTime(TapAnimationStart, 0);
        animation->SetupPause(true);
    }
}

bool AnimationLockView::IsAnimStarted() {
    auto* animation = Animation.Get();
    return animation && animation->TimeScale() > 0;
}

void AnimationLockView::PlayTapAnimation() {
    auto* animation = Animation.Get();
    // A tap during a shake is dropped; otherwise the first tap's waiting task would cut the second
    // shake short.
    if (!animation || IsAnimStarted()) return;
    animation->SetupPause(false);
    animation->SetupTimeScale(1);
    StopAfterTap().Forget();
}

engine::Task<> AnimationLockView::StopAfterTap() {
    // Taken before the wait, since the view may be destroyed meanwhile; after it, only the handle
    // is used to get back to the view.
    const engine::Handle<AnimationLockView> self = HandleAs<AnimationLockView>();
    // From 0.1 to 0.415 the shake lasts 0.315 seconds.
    auto wait = engine::Delay(std::chrono::duration<double>(TapAnimationEnd - TapAnimationStart),
                              engine::DelayType::GameTime);
    co_await wait;
    AnimationLockView* view = self.Get();
    auto* animation = view ? view->Animation.Get() : nullptr;
    if (!animation) co_return;
    animation->RewindToTime(TapAnimationStart, 0);
    animation->SetupPause(true);
}

}  // namespace Dozered::Common::UI
