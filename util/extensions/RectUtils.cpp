/*
 * Reads and moves a rectangle's position in its parent's space. The Image and Transform overloads
 * hand rectangles over to the RectTransform ones. Reading takes the world position through the
 * parent's inverse transform, while writing under a parent changes the anchored position.
 * AddToLocalPosition joins the two, a read followed by a write through the world delta.
 */
#include "util/extensions/RectUtils.h"

#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Image.h"

namespace Dozered::Utils {

engine::Vector2 RectUtils::GetLocalPosition(const engine::RectTransform* rect) {
    if (!rect || !rect->Object()) return {};
    const engine::Transform& transform = rect->Object()->GetTransform();
    const engine::Vector3 world = transform.Position();
    const engine::Transform* parent = transform.Parent();
    const engine::Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    return {local.x, local.y};
}

engine::Vector3 RectUtils::GetLocalPosition(engine::Transform& transform) {
    if (const auto* rect = transform.Object().GetComponent<engine::RectTransform>()) {
        const engine::Vector2 local = GetLocalPosition(rect);
        return {local.x, local.y, 0};
    }
    return transform.LocalPosition();
}

void RectUtils::UpdateLocalPosition(engine::RectTransform* rect, engine::Vector2 position, bool useWorldDelta) {
    if (!rect || !rect->Object()) return;
    engine::Transform& transform = rect->Object()->GetTransform();
    const engine::Transform* parent = transform.Parent();
    // Without a parent, local and world space are the same, so useWorldDelta makes no difference
    // here.
    if (!parent) {
        transform.SetPosition({position.x, position.y, 0});
        return;
    }
    if (!useWorldDelta) {
        rect->SetAnchoredPosition(position);
        return;
    }
    // With an unscaled, unrotated parent at world (100, 50), position (10, 0) gives the target
    // (110, 50); a rectangle now at (105, 50) has 5 added to its anchored x.
    const engine::Vector3 target = parent->TransformPoint({position.x, position.y, 0});
    const engine::Vector3 world = transform.Position();
    rect->SetAnchoredPosition(rect->AnchoredPosition() + engine::Vector2{target.x - world.x, target.y - world.y});
}

void RectUtils::UpdateLocalPosition(engine::ui::Image* image, engine::Vector2 position) {
    if (image) UpdateLocalPosition(image->GetRectTransform(), position, true);
}

void RectUtils::UpdateLocalPosition(engine::Transform& transform, engine::Vector2 position, bool useWorldDelta) {
    if (auto* rect = transform.Object().GetComponent<engine::RectTransform>())
        UpdateLocalPosition(rect, position, useWorldDelta);
    else
        transform.SetLocalPosition({position.x, position.y, 0});
}

void RectUtils::AddToLocalPosition(engine::RectTransform* rect, engine::Vector2 offset) {
    // The world delta is needed because GetLocalPosition does not return an anchored position;
    // passing false would assign the sum as if it were one.
    UpdateLocalPosition(rect, GetLocalPosition(rect) + offset, true);
}

void RectUtils::AddToLocalPosition(engine::ui::Image* image, engine::Vector2 offset) {
    if (image) AddToLocalPosition(image->GetRectTransform(), offset);
}

// A transform without a rectangle ends with z 0, because only x and y are carried over.
void RectUtils::AddToLocalPosition(engine::Transform& transform, engine::Vector2 offset) {
    const engine::Vector3 local = GetLocalPosition(transform);
    UpdateLocalPosition(transform, engine::Vector2{local.x, local.y} + offset, true);
}

}  // namespace Dozered::Utils
