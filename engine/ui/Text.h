#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/text/Label.h"

namespace engine::ui {

// A text label on a canvas: its text laid out by engine/ui/text in its
// rectangle. The graphic's colour is the text's own (rich-text colours
// replace it per character); button tints and canvas groups shade it all.
class Text : public Graphic {
public:
    Text();

    const std::string& GetText() const { return _label.Text(); }
    void SetText(std::string text) { _label.SetText(std::move(text)); }
    float Alpha() const { return GetColor().a; }
    void SetAlpha(float alpha) { SetColor(GetColor().WithAlpha(alpha)); }
    float FontSize() const { return _label.Settings().fontSize; }
    void SetFontSize(float size) { _label.EditSettings().fontSize = size; }
    // Added to the font's own line height, in hundredths of the font size.
    float LineSpacing() const { return _label.Settings().lineSpacing; }
    void SetLineSpacing(float spacing) { _label.EditSettings().lineSpacing = spacing; }
    // The label with the colour the graphic has now.
    text::Label& Label();
    const text::Label& Label() const;

    void PopulateDrawItems(GraphicContext& context, Rect rect) const override;
    float PreferredSize(int axis) const override;

    std::shared_ptr<Component> Clone() const override { return std::make_shared<Text>(*this); }

private:
    void SyncColor() const;

    // Laid out again on use when something changed, also while drawing.
    mutable text::Label _label;
};

}  // namespace engine::ui
