#pragma once

#include <memory>
#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "util/skeletal/BaseAnimationWrapper.h"

namespace Dozered::Utils::ComponentWrappers::Skeletal {

// The wrapper of a skeletal animation drawn on a canvas: sorting through the
// nearest canvas above it, and an alpha that follows the alpha group above it
// through the skeleton's own colour (its own group, at alpha 1, ignores the
// parents), so a fading window fades the skeleton once, not twice.
class SkeletalGraphicsWrapper : public SkeletonPlayerWrapper<engine::anim::SkeletonGraphic> {
public:
    bool IgnoreParentAlphaGroupAlpha = false;

    // The nearest canvas above the skeleton, found on first use.
    engine::ui::Canvas* Canvas();
    float Alpha();
    // Keeps red, green and blue.
    void SetAlpha(float alpha);
    // The data's default cross-fade between animations; 0 without data.
    float DefaultMixDuration();
    void SetParentAlphaGroup(engine::ui::CanvasGroup* group);
    engine::ui::CanvasGroup* ParentAlphaGroup() const { return _parentAlphaGroup.Get(); }

    void SetupSortingLayer(const std::string& layerName, int order) override;
    void Initialize(bool overwrite) override;

    void Awake() override;
    void Update() override;
    std::shared_ptr<engine::Component> Clone() const override;

private:
    void PrepareAlphaGroups();
    void UpdateAlpha();
    void PrepareCanvasRenderer();
    bool HasAdditiveSlots();

    engine::Handle<engine::ui::Canvas> _canvas;
    engine::Handle<engine::ui::CanvasGroup> _parentAlphaGroup;
};

}  // namespace Dozered::Utils::ComponentWrappers::Skeletal
