/*
 * Turns renderers into draw items for one camera: ItemFor fills in the colour, identity and sort
 * key, and Place then converts a box in local units to screen pixels.
 */
#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"

namespace engine::render {

void Renderer::Awake() { RenderSystem::Current(); }

Vector2 RenderContext::ToScreen(Vector3 world) const {
    const Vector3 s = _camera.WorldToScreenPoint(world);
    return {s.x, s.y};
}

float RenderContext::PixelsPerUnit() const { return _camera.PixelsPerUnit(); }

DrawItem RenderContext::ItemFor(const Renderer& renderer) {
    DrawItem item;
    item.color = renderer.GetColor();
    GameObject* object = renderer.Object();
    if (object) {
        item.object = object->GetHandle();
        item.name = object->Name();
    }
    const SortingGroup* group = object ? object->GetComponentInParent<SortingGroup>() : nullptr;
    // A disabled group counts as none and no other is looked for, so the renderer then sorts by
    // its own layer and order.
    if (group && !group->IsActiveAndEnabled()) group = nullptr;
    const int layer = SortingLayers::Value(renderer.SortingLayerName());
    if (group) {
        item.key.layer = SortingLayers::Value(group->SortingLayerName());
        item.key.order = group->SortingOrder();
        // The first renderer of a group fixes its number; emplace leaves that entry alone for
        // later ones, so they all share one key.group and stay together.
        auto [it, added] = _groups.emplace(group, _list.NextSubmission());
        item.key.group = it->second;
        item.key.innerLayer = layer;
        item.key.innerOrder = renderer.SortingOrder();
    } else {
        item.key.layer = layer;
        item.key.order = renderer.SortingOrder();
        item.key.group = _list.NextSubmission();
    }
    return item;
}

// The box is computed unrotated; the rotation travels separately in the item, with the object's
// screen position as its pivot.
void RenderContext::Place(DrawItem& item, const Transform& transform, Rect local) const {
    const Vector3 scale = transform.LossyScale();
    const float ppu = PixelsPerUnit();
    const Vector2 origin = ToScreen(transform.Position());
    float left = local.x * scale.x, right = (local.x + local.width) * scale.x;
    float bottom = local.y * scale.y, top = (local.y + local.height) * scale.y;
    // Swapping keeps the width positive. A local box from -0.5 to 0.5 at scale -2 gives left 1 and
    // right -1, which become -1 and 1 with the flip toggled.
    if (scale.x < 0) {
        std::swap(left, right);
        item.flipX = !item.flipX;
    }
    if (scale.y < 0) {
        std::swap(bottom, top);
        item.flipY = !item.flipY;
    }
    item.rect = Rect{origin.x + left * ppu, origin.y + bottom * ppu, (right - left) * ppu, (top - bottom) * ppu};
    item.pivot = origin;
    item.rotation = transform.RotationZ();
}

}  // namespace engine::render
