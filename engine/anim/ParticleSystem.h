#pragma once

#include <memory>
#include <utility>

#include "engine/anim/ParticleClock.h"
#include "engine/bundles/Asset.h"
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

namespace engine::anim {

// A particle effect stand-in: it keeps time and, while playing, draws a
// labelled shape of Size units with its progress; given a picture, the picture
// instead, rising by half its height and fading out over each Duration. One that does not loop
// stops by itself after Duration of scaled time and raises Stopped.
class ParticleSystem : public render::Renderer, public ParticleClock {
public:
    const std::shared_ptr<const Sprite>& Picture() const { return _picture; }
    void SetPicture(std::shared_ptr<const Sprite> picture) { _picture = std::move(picture); }

    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }
    void Submit(render::RenderContext& context) const override;

    std::shared_ptr<Component> Clone() const override;

protected:
    void Awake() override {
        Renderer::Awake();
        if (PlayOnAwake()) Play();
    }
    void Update() override;

private:
    Vector2 _size{1, 1};
    std::shared_ptr<const Sprite> _picture;
};

}  // namespace engine::anim
