#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/text/Label.h"

namespace engine::ui {

// A text label: its text and look (engine/ui/text lays it out into glyphs).
class Text : public Component {
public:
    const std::string& GetText() const { return _label.Text(); }
    void SetText(std::string text) { _label.SetText(std::move(text)); }
    Color GetColor() const { return _label.GetColor(); }
    void SetColor(Color color) { _label.SetColor(color); }
    float Alpha() const { return _label.GetColor().a; }
    void SetAlpha(float alpha) { _label.SetColor(_label.GetColor().WithAlpha(alpha)); }
    // Added to the font's own line height, in hundredths of the font size.
    float LineSpacing() const { return _label.Settings().lineSpacing; }
    void SetLineSpacing(float spacing) { _label.EditSettings().lineSpacing = spacing; }
    text::Label& Label() { return _label; }
    const text::Label& Label() const { return _label; }

    std::shared_ptr<Component> Clone() const override { return std::make_shared<Text>(*this); }

private:
    text::Label _label;
};

}  // namespace engine::ui
