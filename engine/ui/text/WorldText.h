#pragma once

#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/text/Label.h"

namespace engine::text {

// A rich-text label drawn in the scene by the cameras, not on a canvas: its
// text is laid out in Box and sorts among the scene's renderers by its
// sorting layer and order. Box and font size are in text units, a hundredth
// of the object's own unit (as a sprite's pixels), so glyphs are drawn from
// pictures about their size on screen. The renderer's colour is the text's
// base colour.
class WorldText : public render::Renderer {
public:
    static constexpr float TextUnitsPerUnit = 100;

    WorldText() { SetColor(Color::White()); }
    WorldText(const WorldText&) = default;

    const std::string& GetText() const { return _label.Text(); }
    void SetText(std::string text) { _label.SetText(std::move(text)); }
    Rect Box() const { return _box; }
    void SetBox(Rect box) { _box = box; }
    // The label with the box and colour the component has now.
    Label& GetLabel();

    // The sorting layer as its place among the project's layers (see SortingLayers);
    // an id of no layer changes nothing.
    int SortingLayerID() const;
    void SetSortingLayerID(int id);

    void Submit(render::RenderContext& context) const override;
    std::shared_ptr<Component> Clone() const override { return std::make_shared<WorldText>(*this); }

private:
    void Sync() const;

    // Laid out again on use when something changed, also while drawing.
    mutable Label _label;
    Rect _box{-200, -50, 400, 100};
};

}  // namespace engine::text
