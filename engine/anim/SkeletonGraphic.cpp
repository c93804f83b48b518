/*
 * Advances a canvas skeleton by the frame's time and turns it into draw items. Drawing only reads
 * the player's state: a usable picture is submitted alone, otherwise a coloured shape, a progress
 * bar and up to two lines of text, all laid out from the shape's box. A clone gets an animation
 * state of its own.
 */
#include "engine/anim/SkeletonGraphic.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/StandIn.h"

namespace engine::anim {

void SkeletonGraphic::Update() {
    Graphic::Update();
    if (const Engine* engine = Engine::TryCurrent()) Advance(engine->Time().deltaTime);
}

void SkeletonGraphic::PopulateDrawItems(ui::GraphicContext& context, Rect rect) const {
    if (const auto picture = CurrentPicture(); picture && picture->Width() > 0 && picture->Height() > 0) {
        render::DrawItem item = context.PictureOver(*this, rect, picture);
        if (_cullTransparentMesh && item.color.a <= 0) return;
        return context.Submit(std::move(item));
    }
    const std::string name = Object() ? Object()->Name() : std::string();
    const Color fill = context.Shade(render::StandIn::ColorFor(name) * DrawnColor());
    if (_cullTransparentMesh && fill.a <= 0) return;
    float progress = 0;
    const std::string status = Status(progress);

    render::DrawItem shape = context.ItemOver(*this, rect);
    render::StandIn::Shape(shape, fill);
    // Copied before the shape is moved away, because the bar and the labels are laid out from it.
    const Rect box = shape.rect;
    context.Submit(std::move(shape));

    // A box 200 wide and 100 high gives an inset of 16 and a bar 168 wide and 8 high. The minimums
    // take over below a width of 50 and a height of 37.5.
    const float inset = std::max(4.0f, box.width * 0.08f);
    const float barHeight = std::max(3.0f, box.height * 0.08f);
    render::DrawItem bar = context.ItemOver(*this, rect);
    bar.kind = render::DrawItem::Kind::FilledQuad;
    bar.rect = Rect{box.x + inset, box.y + 4, box.width - 2 * inset, barHeight};
    bar.pivot = {bar.rect.x, bar.rect.y};
    bar.color = Color::FromBytes(255, 255, 255, 220).WithAlpha(0.86f * fill.a);
    // Status does not limit its ratio, so it is clamped here to keep the bar inside the box.
    bar.fill = std::clamp(progress, 0.0f, 1.0f);
    context.Submit(std::move(bar));

    // Each line is 0.3 of the box high: the status covers 0.2 to 0.5 and the name 0.5 to 0.8, so
    // they do not overlap.
    for (const auto& [text, line] : {std::pair{name, 0.5f}, std::pair{status, 0.2f}}) {
        if (text.empty()) continue;
        render::DrawItem label = context.ItemOver(*this, rect);
        label.kind = render::DrawItem::Kind::Text;
        label.rect = Rect{box.x + inset, box.y + box.height * line, box.width - 2 * inset, box.height * 0.3f};
        label.pivot = {label.rect.x + label.rect.width / 2, label.rect.y + label.rect.height / 2};
        label.text = text;
        label.color = render::StandIn::TextColorOn(fill).WithAlpha(fill.a);
        label.fontSize = std::clamp(box.height * 0.09f, 9.0f, 14.0f);
        label.clip = box;
        context.Submit(std::move(label));
    }
}

std::shared_ptr<Component> SkeletonGraphic::Clone() const {
    // A copy shows the same data from its own fresh state.
    auto copy = std::make_shared<SkeletonGraphic>(*this);
    // Has to follow make_shared: the weak reference to the owner is only usable once a shared
    // pointer holds the copy.
    copy->Initialize(true);
    return copy;
}

}  // namespace engine::anim
