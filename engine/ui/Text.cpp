/*
 * Turns a laid-out label into draw items and keeps them between frames. Each draw brings the
 * label's colour and box up to date, lays it out, and compares everything the kept items were made
 * from; BuildMesh runs on a difference. The items are kept without textures, so each draw then
 * fetches the font's current atlas pages and puts them on copies before submitting. The label and
 * the cache are mutable because this happens in const methods.
 */
#include "engine/ui/Text.h"

#include <optional>
#include <vector>

namespace engine::ui {

Text::Text() { _label.SetColor(GetColor()); }

// The label keeps its layout when the colour is the one it has.
void Text::SyncColor() const { _label.SetColor(GetColor()); }

text::Label& Text::Label() {
    // The colour is passed on when the label is read, not when it is set, so each way to the label
    // has to sync first.
    SyncColor();
    return _label;
}

const text::Label& Text::Label() const {
    SyncColor();
    return _label;
}

void Text::SetEnableVertexGradient(bool on) {
    _enableGradient = on;
    SyncGradient();
}

void Text::SetColorGradient(const text::VertexGradient& gradient) {
    _gradient = gradient;
    SyncGradient();
}

void Text::SetColorGradientPreset(std::shared_ptr<const text::VertexGradient> preset) {
    _gradientPreset = std::move(preset);
    SyncGradient();
}

void Text::SyncGradient() {
    std::optional<text::VertexGradient> wanted;
    // With the switch off this stays empty, which removes the gradient from the label; the preset
    // and the label's own gradient are remembered for the next time it is on.
    if (_enableGradient) wanted = _gradientPreset ? *_gradientPreset : _gradient;
    // Compared first so that setting the same gradient again does not open the settings for
    // editing.
    if (_label.Settings().gradient != wanted) _label.EditSettings().gradient = wanted;
}

namespace {

// Whether two prototypes of a label's items are alike in all a text item takes from them.
bool SamePrototype(const render::DrawItem& a, const render::DrawItem& b) {
    const render::SortKey &x = a.key, &y = b.key;
    // A field that label items come to take from the prototype has to be compared here too, or a
    // change in it would leave old items on the screen.
    return x.pass == y.pass && x.layer == y.layer && x.order == y.order && x.group == y.group &&
           x.innerLayer == y.innerLayer && x.innerOrder == y.innerOrder && a.rect == b.rect &&
           a.rotation == b.rotation && a.pivot == b.pivot && a.color == b.color && a.clip == b.clip &&
           a.object == b.object && a.name == b.name && a.ui == b.ui && a.raycastTarget == b.raycastTarget;
}

bool SameMap(const ScreenMap& a, const ScreenMap& b) {
    return a.origin == b.origin && a.axisX == b.axisX && a.axisY == b.axisY;
}

}  // namespace

void Text::PopulateDrawItems(GraphicContext& context, Rect rect) const {
    if (_label.Text().empty()) return;
    SyncColor();
    // The box has to be set before the layout, and the layout done before the Rebuilds counter is
    // compared below, or a changed text could pass as the kept one.
    _label.SetBox(rect);
    _label.Info();  // laid out again first when anything of it changed
    render::DrawItem prototype = context.ItemOver(*this, rect);
    const Color shade = context.Shade(TintColor());
    const Color outlineShade = context.Shade(_material.outlineColor * TintColor());
    // The width is in tenths of the font size: 0.5 at size 40 and 2 pixels per unit gives 0.5 *
    // 0.1 * 40 * 2 = 4.
    const float outline = _material.outline ? _material.outlineWidth * 0.1f * _label.Settings().fontSize *
                                                  context.PixelsPerUnit()
                                            : 0;
    text::Font& font = _label.GetFont();
    const bool same = _mesh.valid && _mesh.rebuilds == _label.Rebuilds() && _mesh.edits == _label.Edits() &&
                      _mesh.font == &font && SameMap(_mesh.map, context.Map()) &&
                      SamePrototype(_mesh.prototype, prototype) && _mesh.shade == shade &&
                      _mesh.outlineShade == outlineShade && _mesh.material == _material && _mesh.outline == outline;
    if (!same) BuildMesh(context, std::move(prototype), shade, outlineShade, outline);
    // The pages' textures of now; a page gone (it cannot be, short of a new
    // font) makes the items again.
    std::vector<const text::AtlasPage*> pages(_mesh.pages.size(), nullptr);
    for (size_t i = 0; i < _mesh.pages.size(); ++i) {
        const text::TextItemPage& page = _mesh.pages[i];
        // Such an entry has no atlas page; its pointer stays null and its items go out without a
        // texture.
        if (page.page < 0) continue;
        const auto& facePages = font.Pages(page.key);
        if (static_cast<size_t>(page.page) >= facePages.size()) {
            // Nothing has been submitted yet, so starting over cannot draw an item twice.
            _mesh.valid = false;
            return PopulateDrawItems(context, rect);
        }
        // The pointer holds through the loop: Pages marks each face as drawn in this frame, which
        // keeps later calls from releasing it, and adds no pages.
        pages[i] = &facePages[static_cast<size_t>(page.page)];
    }
    for (size_t i = 0; i < _mesh.items.size(); ++i) {
        // A copy, so the kept item stays without a texture.
        render::DrawItem item = _mesh.items[i];
        if (const text::AtlasPage* page = pages[static_cast<size_t>(_mesh.source[i])]) {
            item.texture = page->texture;
            item.textureRevision = page->revision;
        }
        context.Submit(std::move(item));
    }
}

void Text::BuildMesh(const GraphicContext& context, render::DrawItem prototype, Color shade, Color outlineShade,
                     float outline) const {
    MeshCache& mesh = _mesh;
    // Entry i of the pages belongs to item i, which is why the source list can hold plain item
    // indices.
    std::vector<render::DrawItem> items = _label.DrawItems(prototype, context.Map(), &mesh.pages);
    mesh.items.clear();
    mesh.source.clear();
    // The outline: the glyphs in its colour, pushed out in eight directions, under the face.
    if (outline > 0) {
        // The diagonals use 0.7, about 1 / sqrt(2), to reach as far as the straight ones: an
        // outline of 4 moves a glyph by (2.8, 2.8), a distance of about 3.96.
        constexpr float kDirections[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}, {-0.7f, 0.7f},
                                             {0.7f, -0.7f}, {-0.7f, -0.7f}};
        for (const auto& direction : kDirections)
            for (size_t i = 0; i < items.size(); ++i) {
                if (items[i].vertices.empty()) continue;
                render::DrawItem copy = items[i];
                for (auto& v : copy.vertices) {
                    v.position = v.position + Vector2{direction[0], direction[1]} * outline;
                    // Only the vertex's alpha is kept: a glyph with its own rich-text colour gets
                    // the same outline colour, yet fades with its face.
                    v.color = Color{1, 1, 1, v.color.a} * outlineShade;
                }
                copy.texture = nullptr;
                mesh.items.push_back(std::move(copy));
                // Copies share their original's page. Three items with vertices make 24 outline
                // items, followed by the 3 faces that cover them.
                mesh.source.push_back(static_cast<int>(i));
            }
    }
    const Color face = shade * _material.faceColor;
    for (size_t i = 0; i < items.size(); ++i) {
        for (auto& v : items[i].vertices) v.color = v.color * face;
        items[i].texture = nullptr;
        mesh.items.push_back(std::move(items[i]));
        mesh.source.push_back(static_cast<int>(i));
    }
    // From here on the whole key is recorded; a value compared in PopulateDrawItems but not stored
    // here would force a rebuild in each frame.
    mesh.valid = true;
    mesh.rebuilds = _label.Rebuilds();
    mesh.edits = _label.Edits();
    mesh.font = &_label.GetFont();
    mesh.map = context.Map();
    mesh.prototype = std::move(prototype);
    mesh.shade = shade;
    mesh.outlineShade = outlineShade;
    mesh.material = _material;
    mesh.outline = outline;
    ++mesh.builds;
}

float Text::PreferredSize(int axis) const {
    SyncColor();
    const Vector2 size = _label.PreferredSize();
    return axis == 0 ? size.x : size.y;
}

}  // namespace engine::ui
