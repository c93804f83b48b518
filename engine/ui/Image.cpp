/*
 * Turns a sprite, a colour and a few settings into draw items for the rectangle the canvas hands
 * over. PopulateDrawItems picks the route: filled and tiled images build one mesh in the object's
 * own units from what ImageGeometry returns, while simple and sliced ones submit one quad. A
 * sprite that is missing or has no pixels gives a flat box instead, except for a filled image,
 * whose mesh then goes out without a sprite. Native size, tiles and borders share one conversion
 * from sprite pixels to units, so they agree on scale.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

using render::DrawItem;

// A flat box of the graphic's colour (pictures missing, blockers).
DrawItem Flat(const GraphicContext& context, const Graphic& graphic, Rect rect) {
    DrawItem item = context.ItemOver(graphic, rect);
    item.kind = DrawItem::Kind::FilledQuad;
    return item;
}

DrawItem Picture(const GraphicContext& context, const Graphic& graphic, Rect rect, const std::shared_ptr<const Sprite>& sprite,
                 Rect source) {
    DrawItem item = context.ItemOver(graphic, rect);
    item.kind = DrawItem::Kind::Quad;
    item.sprite = sprite;
    item.source = source;
    return item;
}

bool Drawable(const std::shared_ptr<const Sprite>& sprite) { return sprite && sprite->Width() > 0 && sprite->Height() > 0; }

}  // namespace

// A sprite of 100 pixels per unit, a reference of 100 and a multiplier of 2 give 2, so 64 sprite
// pixels span 32 units. Without a sprite 100 stands in for its value.
float Image::PixelsPerUnit(float referencePixelsPerUnit) const {
    const float spritePpu = _sprite ? _sprite->PixelsPerUnit() : 100;
    return spritePpu / referencePixelsPerUnit * _ppuMultiplier;
}

Vector2 Image::NativeSize() const {
    if (!Drawable(_sprite)) return {0, 0};
    const Canvas* canvas = GetCanvas();
    // The reference comes from the root canvas, not from the nearest one, and is 100 outside any
    // canvas.
    const float ppu = PixelsPerUnit(canvas ? const_cast<Canvas*>(canvas)->RootCanvas()->ReferencePixelsPerUnit() : 100);
    return {static_cast<float>(_sprite->Width()) / ppu, static_cast<float>(_sprite->Height()) / ppu};
}

void Image::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    if (!rect || !Drawable(_sprite)) return;
    const Vector2 size = NativeSize();
    // The anchors have to meet in one point first: between spread anchors the size delta would add
    // to their span instead of being the whole size.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta(size);
}

float Image::PreferredSize(int axis) const {
    const Vector2 size = NativeSize();
    return axis == 0 ? size.x : size.y;
}

void Image::PopulateDrawItems(GraphicContext& context, Rect rect) const {
    if (rect.width <= 0 || rect.height <= 0) return;
    // Filled goes before the sprite check because it can draw without a sprite. The types below
    // read the sprite's size, so they must stay after the check.
    if (_type == Type::Filled) return SubmitFilled(context, rect);
    if (!Drawable(_sprite)) return context.Submit(Flat(context, *this, rect));
    const float w = static_cast<float>(_sprite->Width()), h = static_cast<float>(_sprite->Height());
    if (_type == Type::Tiled) return SubmitTiled(context, rect);
    if (_type == Type::Sliced) {
        DrawItem item = Picture(context, *this, rect, _sprite, Rect{0, 0, w, h});
        item.kind = DrawItem::Kind::SlicedQuad;
        std::copy(_sprite->Border(), _sprite->Border() + 4, item.border);
        // Borders keep their size in reference pixels; a rectangle too small for them shrinks them.
        float scale = context.PixelsPerUnit() / PixelsPerUnit(context.ReferencePixelsPerUnit());
        // Entries 0 and 2 share the width, 1 and 3 the height. Borders of 20 and 20 sprite pixels
        // in a box 30 screen pixels wide limit the scale to 0.75, where they just meet. The
        // smallest scale applies to all four, so corners keep their proportions.
        const float across = item.border[0] + item.border[2], up = item.border[1] + item.border[3];
        if (across > 0) scale = std::min(scale, item.rect.width / across);
        if (up > 0) scale = std::min(scale, item.rect.height / up);
        item.borderScale = scale;
        return context.Submit(std::move(item));
    }
    const RectTransform* own = GetRectTransform();
    // The pivot decides which side gets the room left over; without a transform the picture is
    // centred.
    const Rect box = _preserveAspect ? ImageGeometry::PreserveAspect(rect, w / h, own ? own->Pivot() : Vector2{0.5f, 0.5f}) : rect;
    context.Submit(Picture(context, *this, box, _sprite, Rect{0, 0, w, h}));
}

void Image::SubmitFilled(GraphicContext& context, Rect rect) const {
    const auto shape = ImageGeometry::FillShape(_fillMethod, _fillOrigin, _fillAmount, _clockwise);
    // An amount of 0 gives an empty shape, and nothing is submitted.
    if (shape.size() < 3) return;
    std::vector<render::MeshVertex> vertices;
    vertices.reserve(shape.size());
    const Color colour = DrawnColor();
    // The same fraction places the vertex and serves as its texture coordinate, so a partial fill
    // uncovers the picture instead of squeezing it.
    for (Vector2 p : shape)
        vertices.push_back(render::MeshVertex{{rect.x + p.x * rect.width, rect.y + p.y * rect.height}, colour, p});
    std::vector<int> indices;
    // Five points give the triangles 0 1 2, 0 2 3 and 0 3 4.
    for (int i = 1; i + 1 < static_cast<int>(shape.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    // The item's box is the whole rectangle, so pointer hits do not shrink with the fill.
    DrawItem item = context.MeshOver(*this, rect, vertices, std::move(indices));
    if (Drawable(_sprite)) item.sprite = _sprite;
    context.Submit(std::move(item));
}

// Needs a drawable sprite, which PopulateDrawItems has checked before calling.
void Image::SubmitTiled(GraphicContext& context, Rect rect) const {
    const float ppu = PixelsPerUnit(context.ReferencePixelsPerUnit());
    const Vector2 tile{static_cast<float>(_sprite->Width()) / ppu, static_cast<float>(_sprite->Height()) / ppu};
    std::vector<render::MeshVertex> vertices;
    std::vector<int> indices;
    const Color colour = DrawnColor();
    for (const auto& t : ImageGeometry::Tiles({rect.width, rect.height}, tile)) {
        // Each tile adds four vertices of its own, and its two triangles count from this base.
        const int base = static_cast<int>(vertices.size());
        const float x0 = rect.x + t.box.x, y0 = rect.y + t.box.y, x1 = x0 + t.box.width, y1 = y0 + t.box.height;
        vertices.push_back({{x0, y0}, colour, {0, 0}});
        // A cut tile stops at the share it shows: with half the width left its coordinates run
        // from 0 to 0.5, which crops the picture at an unchanged scale.
        vertices.push_back({{x1, y0}, colour, {t.share.x, 0}});
        vertices.push_back({{x1, y1}, colour, {t.share.x, t.share.y}});
        vertices.push_back({{x0, y1}, colour, {0, t.share.y}});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    DrawItem item = context.MeshOver(*this, rect, vertices, std::move(indices));
    item.sprite = _sprite;
    context.Submit(std::move(item));
}

void RawImage::PopulateDrawItems(GraphicContext& context, Rect rect) const {
    if (rect.width <= 0 || rect.height <= 0) return;
    if (!Drawable(_texture)) return context.Submit(Flat(context, *this, rect));
    // The window is measured from the lower left, so its top row is found from the other end: y
    // 0.1 and height 0.5 in a picture 100 high start at row 40.
    const float w = static_cast<float>(_texture->Width()), h = static_cast<float>(_texture->Height());
    // Source boxes count rows from the top.
    const Rect source{_uv.x * w, (1 - _uv.y - _uv.height) * h, _uv.width * w, _uv.height * h};
    context.Submit(Picture(context, *this, rect, _texture, source));
}

void InputBlocker::Awake() {
    Graphic::Awake();
    SetColor(Color::Clear());
    RectTransform* rect = GetRectTransform();
    if (!rect && Object()) rect = &Object()->AddComponent<RectTransform>();
    // Anchors on the parent's corners with no size delta and no offset keep the rectangle equal to
    // the parent's, also when the parent is resized.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
}

void InputBlocker::PopulateDrawItems(GraphicContext& context, Rect rect) const {
    DrawItem item = Flat(context, *this, rect);
    // Forced clear again here, so a later SetColor cannot make the blocker visible. The item is
    // still submitted, as it is what pointers hit.
    item.color = Color::Clear();
    context.Submit(std::move(item));
}

}  // namespace engine::ui
