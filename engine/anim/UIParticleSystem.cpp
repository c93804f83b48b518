/*
 * Draws a burst of sparks from the progress of a clock that moves on by the frame's time. Nothing
 * is stored per spark: position, size and opacity are worked out on each draw from the progress
 * and the spark's index. Drawing therefore changes no state and submits nothing while the clock is
 * stopped.
 */
#include "engine/anim/UIParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"

namespace engine::anim {

void UIParticleSystem::Update() {
    Graphic::Update();
    if (const Engine* engine = Engine::TryCurrent()) Advance(engine->Time().deltaTime);
}

void UIParticleSystem::PopulateDrawItems(ui::GraphicContext& context, Rect rect) const {
    if (!IsPlaying() || _count <= 0) return;
    const float progress = Progress();
    // Whole for the first half of the way, then fading out.
    const float fade = std::min(1.0f, 2.0f * (1.0f - progress));
    // At progress 0.75 the fade is 0.5; at 1 it is 0 and no spark needs laying out.
    if (fade <= 0) return;
    // Halfway, the scale is 0.75, so a spark of 12 units is drawn at 9.
    const float scale = 1.0f - 0.5f * progress;
    const Vector2 size{_sparkSize.x * scale, _sparkSize.y * scale};
    const Vector2 middle{rect.x + rect.width / 2, rect.y + rect.height / 2};
    // From the middle to the edge, the spark's own half kept inside.
    const Vector2 reach{std::max(0.0f, rect.width / 2 - size.x / 2), std::max(0.0f, rect.height / 2 - size.y / 2)};
    const bool pictured = _picture && _picture->Width() > 0 && _picture->Height() > 0;
    for (int i = 0; i < _count; ++i) {
        // Evenly round, the first straight up.
        const float angle = std::numbers::pi_v<float> / 2 + 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(_count);
        // Each axis has its own reach, so the sparks spread along an ellipse in an oblong
        // rectangle. Of 8 sparks, index 2 has the angle pi and flies towards smaller x.
        const Vector2 at{middle.x + std::cos(angle) * reach.x * progress, middle.y + std::sin(angle) * reach.y * progress};
        const Rect box{at.x - size.x / 2, at.y - size.y / 2, size.x, size.y};
        render::DrawItem item = pictured ? context.PictureOver(*this, box, _picture) : context.ItemOver(*this, box);
        if (!pictured) item.kind = render::DrawItem::Kind::Quad;
        // Multiplied rather than set, so that the transparency the item already has is kept.
        item.color.a *= fade;
        if (item.color.a <= 0) continue;
        context.Submit(std::move(item));
    }
}

}  // namespace engine::anim
