#include "engine/ui/Text.h"

#include <optional>
#include <vector>

namespace engine::ui {

Text::Text() { _label.SetColor(GetColor()); }

// The label keeps its layout when the colour is the one it has.
void Text::SyncColor() const { _label.SetColor(GetColor()); }

text::Label& Text::Label() {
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
    if (_enableGradient) wanted = _gradientPreset ? *_gradientPreset : _gradient;
    if (_label.Settings().gradient != wanted) _label.EditSettings().gradient = wanted;
}

void Text::PopulateDrawItems(GraphicContext& context, Rect rect) const {
    if (_label.Text().empty()) return;
    SyncColor();
    _label.SetBox(rect);
    const render::DrawItem prototype = context.ItemOver(*this, rect);
    const Color shade = context.Shade(TintColor());
    std::vector<render::DrawItem> items = _label.DrawItems(prototype, context.Map());
    // The outline: the glyphs in its colour, pushed out in eight directions, under the face.
    const float outline = _material.outline ? _material.outlineWidth * 0.1f * _label.Settings().fontSize *
                                                  context.PixelsPerUnit()
                                            : 0;
    if (outline > 0) {
        const Color outlineShade = context.Shade(_material.outlineColor * TintColor());
        constexpr float kDirections[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}, {-0.7f, 0.7f},
                                             {0.7f, -0.7f}, {-0.7f, -0.7f}};
        for (const auto& direction : kDirections)
            for (const render::DrawItem& item : items) {
                if (item.vertices.empty()) continue;
                render::DrawItem copy = item;
                for (auto& v : copy.vertices) {
                    v.position = v.position + Vector2{direction[0], direction[1]} * outline;
                    v.color = Color{1, 1, 1, v.color.a} * outlineShade;
                }
                context.Submit(std::move(copy));
            }
    }
    const Color face = shade * _material.faceColor;
    for (render::DrawItem& item : items) {
        for (auto& v : item.vertices) v.color = v.color * face;
        context.Submit(std::move(item));
    }
}

float Text::PreferredSize(int axis) const {
    SyncColor();
    const Vector2 size = _label.PreferredSize();
    return axis == 0 ? size.x : size.y;
}

}  // namespace engine::ui
