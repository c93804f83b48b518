#pragma once

#include <memory>

#include "engine/bundles/Asset.h"
#include "engine/render/Renderer.h"

namespace engine::render {

enum class SpriteDrawMode { Simple, Sliced };

// Draws a sprite at its object, placed by the sprite's pivot and sized by its
// pixels-per-unit (Simple), or stretched to Size with its borders kept
// (Sliced). Without a sprite (or one whose size does not read) it draws the
// stand-in: a labelled rectangle of Size in a colour of the object's name.
class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<const Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { _sprite = std::move(sprite); }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }
    SpriteDrawMode DrawMode() const { return _mode; }
    void SetDrawMode(SpriteDrawMode mode) { _mode = mode; }
    // Units: the sliced sprite's size, and the stand-in's.
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }
    // The stand-in's label; the object's name when empty.
    const std::string& StandInLabel() const { return _label; }
    void SetStandInLabel(std::string label) { _label = std::move(label); }

    void Submit(RenderContext& context) const override;
    std::shared_ptr<Component> Clone() const override { return std::make_shared<SpriteRenderer>(*this); }

private:
    std::shared_ptr<const Sprite> _sprite;
    bool _flipX = false;
    bool _flipY = false;
    SpriteDrawMode _mode = SpriteDrawMode::Simple;
    Vector2 _size{1, 1};
    std::string _label;
};

// A flat rectangle of Size units centred on its object, in its colour: fill
// bars (Fill of it shown from FillOrigin), shadows (Rounded, half-transparent).
class QuadRenderer : public Renderer {
public:
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }
    float Fill() const { return _fill; }
    void SetFill(float fill) { _fill = fill < 0 ? 0 : (fill > 1 ? 1 : fill); }
    FillOrigin Origin() const { return _origin; }
    void SetOrigin(FillOrigin origin) { _origin = origin; }
    // Corner radius as a share of the shorter side (0.5: a pill or an ellipse-like shadow).
    float Rounding() const { return _rounding; }
    void SetRounding(float share) { _rounding = share; }

    void Submit(RenderContext& context) const override;
    std::shared_ptr<Component> Clone() const override { return std::make_shared<QuadRenderer>(*this); }

private:
    Vector2 _size{1, 1};
    float _fill = 1;
    FillOrigin _origin = FillOrigin::Left;
    float _rounding = 0;
};

// Triangles in the object's local units, each vertex with its colour.
class MeshRenderer : public Renderer {
public:
    struct Vertex {
        Vector2 position;
        Color color;
        Vector2 uv;
    };
    void SetMesh(std::vector<Vertex> vertices, std::vector<int> indices) {
        _vertices = std::move(vertices);
        _indices = std::move(indices);
    }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { _sprite = std::move(sprite); }

    void Submit(RenderContext& context) const override;
    std::shared_ptr<Component> Clone() const override { return std::make_shared<MeshRenderer>(*this); }

private:
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
    std::shared_ptr<const Sprite> _sprite;
};

}  // namespace engine::render
