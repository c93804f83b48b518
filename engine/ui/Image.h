#pragma once

#include <memory>

#include "engine/bundles/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageGeometry.h"

namespace engine::ui {

// A sprite in its rectangle: stretched (Simple, optionally keeping its
// aspect), nine-sliced with its borders kept (Sliced), repeated at its own
// size (Tiled), or shown up to a share of it (Filled: a bar from one side or
// a sweep about a corner, an edge's middle or the centre, either way round).
// Without a sprite it is a flat rectangle of its colour.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };

    const std::shared_ptr<const Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { _sprite = std::move(sprite); }
    Type GetType() const { return _type; }
    void SetType(Type type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    // See FillMethod for each method's origins.
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float fill) { _fillAmount = fill < 0 ? 0 : (fill > 1 ? 1 : fill); }
    bool FillClockwise() const { return _clockwise; }
    void SetFillClockwise(bool clockwise) { _clockwise = clockwise; }
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }
    float PixelsPerUnitMultiplier() const { return _ppuMultiplier; }
    void SetPixelsPerUnitMultiplier(float multiplier) { _ppuMultiplier = multiplier > 0.01f ? multiplier : 0.01f; }

    // The sprite's size in the canvas's reference pixels.
    Vector2 NativeSize() const;
    // Sizes the rectangle to the sprite.
    void SetNativeSize();

    void PopulateDrawItems(GraphicContext& context, Rect rect) const override;
    float PreferredSize(int axis) const override;
    std::shared_ptr<Component> Clone() const override { return std::make_shared<Image>(*this); }

private:
    // Sprite pixels per unit of the rectangle.
    float PixelsPerUnit(float referencePixelsPerUnit) const;
    void SubmitFilled(GraphicContext& context, Rect rect) const;
    void SubmitTiled(GraphicContext& context, Rect rect) const;

    std::shared_ptr<const Sprite> _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    float _fillAmount = 1;
    bool _clockwise = true;
    bool _preserveAspect = false;
    float _ppuMultiplier = 1;
};

// A texture (any picture) shown through a window of it: `UvRect` in fractions
// of the picture, from its lower left.
class RawImage : public Graphic {
public:
    const std::shared_ptr<const Sprite>& Texture() const { return _texture; }
    void SetTexture(std::shared_ptr<const Sprite> texture) { _texture = std::move(texture); }
    Rect UvRect() const { return _uv; }
    void SetUvRect(Rect uv) { _uv = uv; }

    void PopulateDrawItems(GraphicContext& context, Rect rect) const override;
    std::shared_ptr<Component> Clone() const override { return std::make_shared<RawImage>(*this); }

private:
    std::shared_ptr<const Sprite> _texture;
    Rect _uv{0, 0, 1, 1};
};

// Stretches over its parent and stops every pointer there (it draws nothing):
// the canvases' raycast finds it before anything below, and it has no handler.
class InputBlocker : public Graphic {
public:
    void PopulateDrawItems(GraphicContext& context, Rect rect) const override;
    std::shared_ptr<Component> Clone() const override { return std::make_shared<InputBlocker>(*this); }

protected:
    void Awake() override;
};

}  // namespace engine::ui
