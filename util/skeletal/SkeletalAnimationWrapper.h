#pragma once

#include <memory>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "util/skeletal/BaseAnimationWrapper.h"

namespace Dozered::Utils::ComponentWrappers::Skeletal {

// The wrapper of a scene skeletal animation: sorting through its renderer,
// switching it off while no camera sees it, and a mode that shows it frozen
// at 0.5 s (which never re-initialises the component).
class SkeletalAnimationWrapper : public SkeletonPlayerWrapper<engine::anim::SkeletonAnimation> {
public:
    bool DisableWhenOffscreen = false;
    bool EnablePrecisePauseAtTime = false;

    bool IsAnimationStateActive();
    // The animation draws itself.
    engine::render::Renderer* Renderer() { return Animation(); }

    void SetupSortingLayer(const std::string& layerName, int order) override;
    void Initialize(bool overwrite) override;

    // When no camera sees the renderer any more, and when one does again.
    void OnBecameInvisible();
    void OnBecameVisible();

    void Start() override;
    std::shared_ptr<engine::Component> Clone() const override;

private:
    bool _wasDisabled = false;
};

}  // namespace Dozered::Utils::ComponentWrappers::Skeletal
