#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace Dozered::Kitchen::Visitor::Order {

// A part of the bubble: its Picture (kept in proportion, tinted by its colour)
// when it has one; otherwise a rounded, outlined box in its own colour, or in
// the stand-in colour of its label when it has one, with the label written on it.
class StandInShape : public engine::ui::Graphic {
public:
    std::string Label;
    bool ColourFromLabel = true;
    std::shared_ptr<const engine::Sprite> Picture;

    // Shows the picture in white (untinted); without one the shape keeps its colour.
    void SetPicture(std::shared_ptr<const engine::Sprite> picture);

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<StandInShape>(*this); }

    void PopulateDrawItems(engine::ui::GraphicContext& context, engine::Rect rect) const override;
};

}  // namespace Dozered::Kitchen::Visitor::Order
