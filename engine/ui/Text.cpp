#include "engine/ui/Text.h"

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

void Text::PopulateDrawItems(GraphicContext& context, Rect rect) const {
    if (_label.Text().empty()) return;
    SyncColor();
    _label.SetBox(rect);
    const render::DrawItem prototype = context.ItemOver(*this, rect);
    const Color shade = context.Shade(TintColor());
    for (render::DrawItem& item : _label.DrawItems(prototype, context.Map())) {
        for (auto& v : item.vertices) v.color = v.color * shade;
        context.Submit(std::move(item));
    }
}

float Text::PreferredSize(int axis) const {
    SyncColor();
    const Vector2 size = _label.PreferredSize();
    return axis == 0 ? size.x : size.y;
}

}  // namespace engine::ui
