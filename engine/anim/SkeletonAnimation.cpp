/*
 * Advances a skeleton's animation by the frame time and draws it as a flat picture, or as a
 * labelled shape with status and progress when there is no picture to show.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/Engine.h"
#include "engine/render/StandIn.h"

namespace engine::anim {

void SkeletonAnimation::Update() { Advance(Engine::Current().Time().deltaTime); }

void SkeletonAnimation::Submit(render::RenderContext& context) const {
    // An empty picture counts as none, since it has no source area to draw from.
    if (const auto picture = CurrentPicture(); picture && picture->Width() > 0 && picture->Height() > 0) {
        // The animation's drawing stretched over Size.
        render::DrawItem item = context.ItemFor(*this);
        item.sprite = picture;
        item.source = Rect{0, 0, static_cast<float>(picture->Width()), static_cast<float>(picture->Height())};
        context.Place(item, GetTransform(), Rect{-_size.x / 2, -_size.y / 2, _size.x, _size.y});
        return context.Submit(std::move(item));
    }
    float progress = 0;
    // A statement of its own, because progress must be filled in before it is passed on below.
    const std::string status = Status(progress);
    render::StandIn::SubmitAnimated(context, *this, Rect{-_size.x / 2, -_size.y / 2, _size.x, _size.y}, Name(), status,
                                    progress);
}

std::shared_ptr<Component> SkeletonAnimation::Clone() const {
    // A copy shows the same data from its own fresh state.
    auto copy = std::make_shared<SkeletonAnimation>(*this);
    copy->Initialize(true);
    return copy;
}

}  // namespace engine::anim
