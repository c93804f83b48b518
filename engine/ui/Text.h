#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/text/Label.h"

namespace engine::ui {

// A label's own material instance: the face colour multiplied into the text
// and an outline drawn behind it. Dilation and softness are kept for whoever
// reads them; the quad renderer draws neither.
struct TextMaterial {
    Color faceColor = Color::White();
    float faceDilate = 0;    // -1 .. 1
    bool outline = false;    // the outline keyword
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;  // in tenths of the font size, 0 .. 1
    float outlineSoftness = 0;
    friend bool operator==(const TextMaterial&, const TextMaterial&) = default;
};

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
    TextMaterial& Material() { return _material; }
    const TextMaterial& Material() const { return _material; }
    // Corner colours over the glyphs while the switch is on: the preset's
    // when one is set, else the label's own.
    bool EnableVertexGradient() const { return _enableGradient; }
    void SetEnableVertexGradient(bool on);
    const text::VertexGradient& ColorGradient() const { return _gradient; }
    void SetColorGradient(const text::VertexGradient& gradient);
    const std::shared_ptr<const text::VertexGradient>& ColorGradientPreset() const { return _gradientPreset; }
    void SetColorGradientPreset(std::shared_ptr<const text::VertexGradient> preset);

    // The label with the colour the graphic has now.
    text::Label& Label();
    const text::Label& Label() const;

    void PopulateDrawItems(GraphicContext& context, Rect rect) const override;
    float PreferredSize(int axis) const override;
    // How many times the label's draw items were made anew; a frame that
    // draws it as the last one did takes the items it kept.
    uint64_t MeshBuilds() const { return _mesh.builds; }

    std::shared_ptr<Component> Clone() const override { return std::make_shared<Text>(*this); }

protected:
    // A hidden label (a closed window the cache keeps) holds no items.
    void OnDisable() override { _mesh.Drop(); }

private:
    // The items of the last draw and everything they were made from. The
    // atlas textures are not kept: a face's pages may be released and drawn
    // again into new ones, so each draw takes the pages' of now (and keeps
    // the face warm, as making the items did). A copy starts empty.
    struct MeshCache {
        MeshCache() = default;
        MeshCache(const MeshCache&) {}
        MeshCache& operator=(const MeshCache&) {
            Drop();
            return *this;
        }
        void Drop() {
            valid = false;
            prototype = {};
            std::vector<render::DrawItem>().swap(items);
            std::vector<int>().swap(source);
            std::vector<text::TextItemPage>().swap(pages);
        }
        bool valid = false;
        uint64_t rebuilds = 0, edits = 0;
        const text::Font* font = nullptr;
        ScreenMap map;
        render::DrawItem prototype;
        Color shade, outlineShade;
        TextMaterial material;
        float outline = 0;
        std::vector<render::DrawItem> items;  // without their textures
        std::vector<int> source;              // each item's entry in pages
        std::vector<text::TextItemPage> pages;
        uint64_t builds = 0;
    };

    void SyncColor() const;
    void SyncGradient();
    void BuildMesh(const GraphicContext& context, render::DrawItem prototype, Color shade, Color outlineShade,
                   float outline) const;

    // Laid out again on use when something changed, also while drawing.
    mutable text::Label _label;
    TextMaterial _material;
    bool _enableGradient = false;
    text::VertexGradient _gradient{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    std::shared_ptr<const text::VertexGradient> _gradientPreset;
    mutable MeshCache _mesh;
};

}  // namespace engine::ui
