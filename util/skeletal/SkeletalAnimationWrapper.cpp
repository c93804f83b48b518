/*
 * Drives a skeletal animation in the scene in one of two modes. Normally each play or set-up call
 * passes through Initialize, which readies the component before the base class attaches its
 * completion handler to the state. With EnablePrecisePauseAtTime both steps are skipped, and Start
 * freezes the pose instead.
 */
#include "util/skeletal/SkeletalAnimationWrapper.h"

namespace Dozered::Utils::ComponentWrappers::Skeletal {

bool SkeletalAnimationWrapper::IsAnimationStateActive() { return AnimationState() != nullptr; }

void SkeletalAnimationWrapper::SetupSortingLayer(const std::string& layerName, int order) {
    if (auto* renderer = Renderer()) {
        renderer->SetSortingLayerName(layerName);
        renderer->SetSortingOrder(order);
    }
}

void SkeletalAnimationWrapper::Initialize(bool overwrite) {
    if (EnablePrecisePauseAtTime) return;
    if (auto* animation = Animation()) animation->Initialize(overwrite);
    BaseAnimationWrapper::Initialize(overwrite);
}

void SkeletalAnimationWrapper::Start() {
    if (!EnablePrecisePauseAtTime) return;
    // The rewind clamps to the length of the current entry, so an animation of 0.3 s freezes at
    // 0.3.
    RewindToTime(0.5f, 0);
    SetupPause(true);
}

void SkeletalAnimationWrapper::OnBecameInvisible() {
    auto* animation = Animation();
    // A component that is already off leaves _wasDisabled unset, so becoming visible doesn't
    // switch it on.
    if (!DisableWhenOffscreen || !animation || !animation->Enabled()) return;
    animation->SetEnabled(false);
    _wasDisabled = true;
}

void SkeletalAnimationWrapper::OnBecameVisible() {
    if (!_wasDisabled) return;
    if (auto* animation = Animation()) animation->SetEnabled(true);
    _wasDisabled = false;
}

std::shared_ptr<engine::Component> SkeletalAnimationWrapper::Clone() const {
    auto copy = std::make_shared<SkeletalAnimationWrapper>();
    copy->DisableWhenOffscreen = DisableWhenOffscreen;
    copy->EnablePrecisePauseAtTime = EnablePrecisePauseAtTime;
    return copy;
}

}  // namespace Dozered::Utils::ComponentWrappers::Skeletal
