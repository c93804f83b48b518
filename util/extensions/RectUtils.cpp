#include "util/extensions/RectUtils.h"

#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"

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

}  // namespace Dozered::Utils
