#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine::ui {

// A text label: what it shows, its colour and opacity and the extra spacing
// between its lines. Headless: the values are all there is to read.
class Text : public Component {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    const engine::Color& GetColor() const { return _color; }
    void SetColor(const engine::Color& color) { _color = color; }
    // Added to the font's own line height, in the label's units.
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing) { _lineSpacing = spacing; }

    std::shared_ptr<Component> Clone() const override { return std::make_shared<Text>(*this); }

private:
    std::string _text;
    float _alpha = 1;
    engine::Color _color;
    float _lineSpacing = 0;
};

}  // namespace engine::ui
