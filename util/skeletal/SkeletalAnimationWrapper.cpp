#include "util/skeletal/SkeletalAnimationWrapper.h"

namespace Dozered::Utils::ComponentWrappers::Skeletal {

bool SkeletalAnimationWrapper::IsAnimationStateActive() { return AnimationState() != nullptr; }

engine::anim::AnimationState* SkeletalAnimationWrapper::AnimationState() {
    auto* animation = Animation();
    return animation ? animation->State() : nullptr;
}

std::weak_ptr<engine::anim::AnimationState> SkeletalAnimationWrapper::StateHandle() {
    auto* animation = Animation();
    return animation ? animation->WeakState() : std::weak_ptr<engine::anim::AnimationState>();
}

float SkeletalAnimationWrapper::TimeScale() {
    auto* animation = Animation();
    return animation ? animation->TimeScale() : 1.0f;
}

void SkeletalAnimationWrapper::SetTimeScale(float scale) {
    if (auto* animation = Animation()) animation->SetTimeScale(scale);
}

engine::anim::Skeleton* SkeletalAnimationWrapper::Skeleton() {
    auto* animation = Animation();
    return animation ? &animation->GetSkeleton() : nullptr;
}

std::shared_ptr<const engine::anim::SkeletonData> SkeletalAnimationWrapper::SkeletalDataAsset() {
    auto* animation = Animation();
    return animation ? animation->Data() : nullptr;
}

void SkeletalAnimationWrapper::SetSkeletalDataAsset(std::shared_ptr<const engine::anim::SkeletonData> data) {
    if (auto* animation = Animation()) animation->SetData(std::move(data));
}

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
    RewindToTime(0.5f, 0);
    SetupPause(true);
}

void SkeletalAnimationWrapper::OnBecameInvisible() {
    auto* animation = Animation();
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
