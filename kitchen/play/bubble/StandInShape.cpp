/*
 * Draws a bubble part as its picture or, without a usable one, as a filled box with its label.
 * PopulateDrawItems submits the box before the label, and submits nothing for an empty rectangle
 * or a colour with no opacity.
 */
#include "kitchen/play/bubble/StandInShape.h"

#include <algorithm>

#include "engine/render/StandIn.h"

namespace Dozered::Kitchen::Visitor::Order {

void StandInShape::SetPicture(std::shared_ptr<const engine::Sprite> picture) {
    if (picture) SetColor(engine::Color::White());
    Picture = std::move(picture);
}

void StandInShape::PopulateDrawItems(engine::ui::GraphicContext& context, engine::Rect rect) const {
    if (rect.width <= 0 || rect.height <= 0) return;
    if (Picture && Picture->Width() > 0 && Picture->Height() > 0) {
        engine::render::DrawItem picture = context.PictureOver(*this, rect, Picture);
        if (picture.color.a > 0) context.Submit(std::move(picture));
        return;
    }
    using engine::render::StandIn;
    const engine::Color base = ColourFromLabel && !Label.empty() ? StandIn::ColorFor(Label) * DrawnColor() : DrawnColor();
    const engine::Color fill = context.Shade(base);
    if (fill.a <= 0) return;
    engine::render::DrawItem shape = context.ItemOver(*this, rect);
    StandIn::Shape(shape, fill);
    // The label follows the rectangle that StandIn::Shape leaves in the item, so it is copied
    // before the item is moved away.
    const engine::Rect box = shape.rect;
    context.Submit(std::move(shape));
    if (Label.empty()) return;
    engine::render::DrawItem label = context.ItemOver(*this, rect);
    label.kind = engine::render::DrawItem::Kind::Text;
    label.rect = box;
    label.pivot = {box.x + box.width / 2, box.y + box.height / 2};
    label.text = Label;
    label.color = StandIn::TextColorOn(fill).WithAlpha(fill.a);
    // Text is 30% of the box height, held between 9 and 14: heights of 20, 40 and 60 give 9, 12
    // and 14.
    label.fontSize = std::clamp(box.height * 0.3f, 9.0f, 14.0f);
    label.clip = box;
    context.Submit(std::move(label));
}

}  // namespace Dozered::Kitchen::Visitor::Order
