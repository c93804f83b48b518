#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace Dozered::Kitchen::Visitor::Order {

// A rounded, outlined box of the bubble without art: in its own colour, or in
// the stand-in colour of its label when it has one, with the label written on it.
class StandInShape : public engine::ui::Graphic {
public:
    std::string Label;
    bool ColourFromLabel = true;

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<StandInShape>(*this); }

    void PopulateDrawItems(engine::ui::GraphicContext& context, engine::Rect rect) const override;
};

}  // namespace Dozered::Kitchen::Visitor::Order
