#pragma once

#include <memory>
#include <string>

#include "engine/anim/SkeletonPlayer.h"
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

namespace engine::anim {

// A skeletal animation on a scene object. It draws its stand-in: a labelled
// shape of Size units with the current animation's name (track 0) and its progress.
class SkeletonAnimation : public render::Renderer, public SkeletonPlayer {
public:
    // New data: a fresh state and skeleton.
    void SetData(std::shared_ptr<const SkeletonData> data) {
        SetPlayerData(std::move(data));
        Initialize(true);
    }
    void Initialize(bool overwrite) { InitializePlayer(overwrite, weak_from_this()); }

    // Whether the animations it is given in a scene loop.
    bool Loop = false;

    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }
    void Submit(render::RenderContext& context) const override;

    std::shared_ptr<Component> Clone() const override;

protected:
    void Update() override;

private:
    Vector2 _size{1.5f, 1.5f};
};

}  // namespace engine::anim
