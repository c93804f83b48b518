/*
 * Each renderer here turns its settings into one draw item per camera and submits it through the
 * context. Sprites and quads describe a box in local units and let Place convert it, while meshes
 * transform their own vertices.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/StandIn.h"

namespace engine::render {

void SpriteRenderer::Submit(RenderContext& context) const {
    if (!Object()) return;
    const bool drawable = _sprite && _sprite->Width() > 0 && _sprite->Height() > 0;
    if (!drawable) {
        StandIn::Submit(context, *this, Rect{-_size.x / 2, -_size.y / 2, _size.x, _size.y},
                        _label.empty() ? Name() : _label, GetColor());
        return;
    }
    const float ppu = _sprite->PixelsPerUnit();
    const float w = static_cast<float>(_sprite->Width());
    const float h = static_cast<float>(_sprite->Height());
    DrawItem item = context.ItemFor(*this);
    item.sprite = _sprite;
    item.source = Rect{0, 0, w, h};
    // Set before Place, which toggles them for negative scale: a flipped sprite on a mirrored
    // object ends up unflipped.
    item.flipX = _flipX;
    item.flipY = _flipY;
    if (_mode == SpriteDrawMode::Sliced) {
        item.kind = DrawItem::Kind::SlicedQuad;
        std::copy(_sprite->Border(), _sprite->Border() + 4, item.border);
        // Screen pixels per sprite pixel: a camera at 50 pixels per unit and a sprite at 100 give
        // 0.5, so borders are drawn at half size.
        item.borderScale = context.PixelsPerUnit() / ppu;
        context.Place(item, GetTransform(),
                      Rect{-_sprite->PivotX() * _size.x, -_sprite->PivotY() * _size.y, _size.x, _size.y});
    } else {
        // A 200 by 100 sprite at 100 pixels per unit is 2 by 1 units; a pivot of 0.5 starts its
        // box at -1, -0.5.
        const float uw = w / ppu, uh = h / ppu;
        context.Place(item, GetTransform(), Rect{-_sprite->PivotX() * uw, -_sprite->PivotY() * uh, uw, uh});
    }
    context.Submit(std::move(item));
}

void QuadRenderer::Submit(RenderContext& context) const {
    if (!Object()) return;
    DrawItem item = context.ItemFor(*this);
    item.kind = DrawItem::Kind::FilledQuad;
    context.Place(item, GetTransform(), Rect{-_size.x / 2, -_size.y / 2, _size.x, _size.y});
    item.fill = _fill;
    item.fillOrigin = _origin;
    // Needs the placed rectangle, since the radius is in screen pixels: 200 by 40 with rounding
    // 0.5 gives 20.
    item.cornerRadius = std::min(item.rect.width, item.rect.height) * _rounding;
    context.Submit(std::move(item));
}

void MeshRenderer::Submit(RenderContext& context) const {
    if (!Object() || _indices.empty()) return;
    DrawItem item = context.ItemFor(*this);
    item.kind = DrawItem::Kind::Mesh;
    item.sprite = _sprite;
    const Transform& t = GetTransform();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vertex& v : _vertices) {
        // Vertices go to the screen with the full transform applied, so the item needs no Place;
        // its rectangle is their bounding box.
        const Vector2 s = context.ToScreen(t.TransformPoint({v.position.x, v.position.y, 0}));
        item.vertices.push_back(MeshVertex{s, v.color * GetColor(), v.uv});
        minX = std::min(minX, s.x), minY = std::min(minY, s.y), maxX = std::max(maxX, s.x), maxY = std::max(maxY, s.y);
    }
    for (int index : _indices)
        if (index >= 0 && static_cast<size_t>(index) < _vertices.size()) item.indices.push_back(index);
    // Integer division keeps whole triangles only: 7 indices become 6.
    item.indices.resize(item.indices.size() / 3 * 3);
    item.rect = Rect{minX, minY, maxX - minX, maxY - minY};
    context.Submit(std::move(item));
}

}  // namespace engine::render
