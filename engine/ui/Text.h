#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

// A text label: what it shows and how opaque it is, drawn as one run of text
// in its rectangle (DejaVu Sans at its size, centred, its colour at its alpha).
class Text : public Graphic {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }

    void PopulateDrawItems(GraphicContext& context, Rect rect) const override {
        if (_text.empty()) return;
        render::DrawItem item = context.ItemOver(*this, rect);
        item.kind = render::DrawItem::Kind::Text;
        item.text = _text;
        item.fontSize = _fontSize * context.PixelsPerUnit();
        item.color = item.color.WithAlpha(item.color.a * _alpha);
        context.Submit(std::move(item));
    }

    std::shared_ptr<Component> Clone() const override { return std::make_shared<Text>(*this); }

private:
    std::string _text;
    float _alpha = 1;
    float _fontSize = 14;
};

}  // namespace engine::ui
