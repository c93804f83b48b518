#pragma once

#include <memory>
#include <utility>

#include "engine/anim/ParticleClock.h"
#include "engine/bundles/Asset.h"
#include "engine/ui/Graphic.h"

namespace engine::anim {

// A particle effect stand-in drawn inside a canvas, in its rectangle, like any
// other graphic: while playing, Count sparks fly out from the middle to the
// rectangle's edge over each Duration of scaled time, shrinking to half their
// size and fading out over the second half of the way.
// A spark is its Picture (kept in proportion), or without one a square in the
// graphic's colour. One that does not loop stops by itself after Duration and
// raises Stopped.
class UIParticleSystem : public ui::Graphic, public ParticleClock {
public:
    UIParticleSystem() { SetRaycastTarget(false); }
    // A copy keeps the settings, stopped.
    UIParticleSystem(const UIParticleSystem& other)
        : ui::Graphic(other), ParticleClock(other), _count(other._count), _sparkSize(other._sparkSize), _picture(other._picture) {}

    // How many sparks fly out, evenly round the middle.
    int Count() const { return _count; }
    void SetCount(int count) { _count = count < 0 ? 0 : count; }
    // A spark's size in the object's units as it sets out; it ends at half that.
    Vector2 SparkSize() const { return _sparkSize; }
    void SetSparkSize(Vector2 size) { _sparkSize = size; }
    const std::shared_ptr<const Sprite>& Picture() const { return _picture; }
    void SetPicture(std::shared_ptr<const Sprite> picture) { _picture = std::move(picture); }

    void PopulateDrawItems(ui::GraphicContext& context, Rect rect) const override;
    std::shared_ptr<Component> Clone() const override { return std::make_shared<UIParticleSystem>(*this); }

protected:
    void Awake() override {
        Graphic::Awake();
        if (PlayOnAwake()) Play();
    }
    void Update() override;

private:
    int _count = 8;
    Vector2 _sparkSize{12, 12};
    std::shared_ptr<const Sprite> _picture;
};

}  // namespace engine::anim
