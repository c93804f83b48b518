#pragma once

#include <memory>

#include "engine/anim/SkeletonPlayer.h"
#include "engine/ui/Graphic.h"

namespace engine::anim {

// A skeletal animation drawn inside a canvas, in its rectangle, like any
// other graphic: tinted by its colour and faded by the canvas groups above
// it. It draws its stand-in, the shape of the scene skeleton's, with the
// current animation's name (track 0) and its progress. With
// CullTransparentMesh on, a fully transparent skeleton submits nothing.
class SkeletonGraphic : public ui::Graphic, public SkeletonPlayer {
public:
    SkeletonGraphic() { SetRaycastTarget(false); }
    SkeletonGraphic(const SkeletonGraphic&) = default;

    // New data: a fresh state and skeleton.
    void SetData(std::shared_ptr<const SkeletonData> data) {
        SetPlayerData(std::move(data));
        Initialize(true);
    }
    void Initialize(bool overwrite) { InitializePlayer(overwrite, weak_from_this()); }

    bool CullTransparentMesh() const { return _cullTransparentMesh; }
    void SetCullTransparentMesh(bool cull) { _cullTransparentMesh = cull; }

    void PopulateDrawItems(ui::GraphicContext& context, Rect rect) const override;
    std::shared_ptr<Component> Clone() const override;

protected:
    void Update() override;

private:
    bool _cullTransparentMesh = true;
};

}  // namespace engine::anim
