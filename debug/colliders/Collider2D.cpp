/*
 * Turns scene objects that take pointer input into plain collider descriptions in the object's own
 * local units. InLoadedScenes walks the world's components, filters them and hands each remaining
 * object to Of, which picks a shape source in order: an enabled polygon zone, the object's own
 * renderer, then the box around its children's renderers. The helpers above Of measure a single
 * renderer and recognise objects that must be left out. Nothing is cached, so a result describes
 * the scene only at the moment of the call.
 */
#include "debug/colliders/Collider2D.h"

#include <algorithm>
#include <optional>
#include <set>

#include "debug/colliders/ColliderView.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/PolygonCollider2D.h"
#include "engine/render/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/util/TypeName.h"

namespace Dozered::DebugOptions {

namespace {

using Direction = Utils::MeshGenerationUtility::Direction;

// Starts at the object itself and climbs its parents, so one canvas-driven rect anywhere above is
// enough to leave the object out.
bool UnderCanvas(const engine::GameObject& object) {
    for (const engine::GameObject* o = &object; o; o = o->Parent())
        if (const auto* rect = o->GetComponent<engine::RectTransform>(); rect && rect->DrivenByCanvas()) return true;
    return false;
}

// The local box (left, bottom, width, height) a renderer draws, when it is a kind with a shape.
std::optional<engine::Rect> LocalBox(const engine::render::Renderer& renderer, float* rounding) {
    if (const auto* quad = dynamic_cast<const engine::render::QuadRenderer*>(&renderer)) {
        *rounding = quad->Rounding();
        return engine::Rect{-quad->Size().x / 2, -quad->Size().y / 2, quad->Size().x, quad->Size().y};
    }
    // With usable art, only the Simple draw mode takes its size from the pixels; other modes keep
    // the renderer's own size. Art of 200 by 100 pixels at 100 pixels per unit measures 2 by 1.
    if (const auto* sprite = dynamic_cast<const engine::render::SpriteRenderer*>(&renderer)) {
        const auto& art = sprite->GetSprite();
        engine::Vector2 size = sprite->Size();
        if (!art || art->Width() <= 0 || art->Height() <= 0)
            return engine::Rect{-size.x / 2, -size.y / 2, size.x, size.y};
        if (sprite->DrawMode() == engine::render::SpriteDrawMode::Simple)
            size = {static_cast<float>(art->Width()) / art->PixelsPerUnit(),
                    static_cast<float>(art->Height()) / art->PixelsPerUnit()};
        // The pivot is a fraction of the size, so a 2 by 1 sprite with pivot (0.5, 0) gives the
        // box -1, 0, 2, 1: centred sideways and standing on its origin.
        return engine::Rect{-art->PivotX() * size.x, -art->PivotY() * size.y, size.x, size.y};
    }
    return std::nullopt;
}

// Views are renderers below the collider's object, so without this test a second measurement would
// take in the view drawn by the first. Climbing the parents also catches the outline, which sits
// under the view.
bool IsOwnView(const engine::GameObject& object) {
    for (const engine::GameObject* o = &object; o; o = o->Parent())
        if (o->GetComponent<ColliderView>()) return true;
    return false;
}

// Moves from a corner and size to a centre and size: the box -1, -2, 4, 2 becomes offset (1, -1)
// and size (4, 2). A rounding of at least 0.5 makes it a capsule along its longer side, and a
// square one counts as horizontal.
Collider2D FromBox(engine::Rect box, float rounding) {
    Collider2D collider;
    collider.Offset = {box.x + box.width / 2, box.y + box.height / 2};
    collider.Size = {box.width, box.height};
    if (rounding >= 0.5f) {
        collider.Shape = Collider2D::Kind::Capsule;
        collider.Direction = box.width >= box.height ? Direction::Horizontal : Direction::Vertical;
    }
    return collider;
}

}  // namespace

Collider2D Collider2D::Of(engine::GameObject& object) {
    float rounding = 0;
    Collider2D collider;
    bool found = false;
    // A disabled zone is passed over here, and the object is then measured by what it draws.
    if (auto* zone = object.GetComponent<engine::input::PolygonCollider2D>(); zone && zone->IsActiveAndEnabled()) {
        collider.Shape = Kind::Polygon;
        collider.Offset = zone->Offset();
        collider.Polygon = zone->HandleAs<engine::input::PolygonCollider2D>();
        collider.TypeName = "PolygonCollider2D";
        found = true;
    } else if (auto* own = object.GetComponent<engine::render::Renderer>()) {
        if (auto box = LocalBox(*own, &rounding)) {
            collider = FromBox(*box, rounding);
            found = true;
        } else {
            // An own renderer of an unmeasured kind ends the search: the children are not
            // consulted, and the type name is kept for the error message of the view.
            collider.Shape = Kind::Other;
            collider.TypeName = QF::Utils::TypeName::Short(typeid(*own));
            found = true;
        }
    } else {
        // Drawn by its children: the box around what they draw, in its own units.
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        const engine::Transform& self = object.GetTransform();
        for (auto* renderer : object.GetComponentsInChildren<engine::render::Renderer>()) {
            if (IsOwnView(*renderer->Object())) continue;
            float ignored = 0;
            const auto box = LocalBox(*renderer, &ignored);
            if (!box) continue;
            const engine::Transform& t = renderer->Object()->GetTransform();
            for (const engine::Vector2 corner : {engine::Vector2{box->x, box->y}, engine::Vector2{box->x + box->width, box->y},
                                                 engine::Vector2{box->x, box->y + box->height},
                                                 engine::Vector2{box->x + box->width, box->y + box->height}}) {
                // All four corners go through the world into this object's space because a child
                // may be turned against it. A unit square turned by 45 degrees needs a box about
                // 1.41 wide, which two opposite corners alone would not give.
                const engine::Vector3 local = self.InverseTransformPoint(t.TransformPoint({corner.x, corner.y, 0}));
                minX = std::min(minX, local.x), minY = std::min(minY, local.y);
                maxX = std::max(maxX, local.x), maxY = std::max(maxY, local.y);
            }
            found = true;
        }
        // Without this check the untouched limits of 1e30 would become a box. Rounding is passed
        // as 0, so a group of children always gives a Box, even when a child is a capsule.
        if (found) collider = FromBox(engine::Rect{minX, minY, maxX - minX, maxY - minY}, 0);
    }
    if (!found) {
        collider.Shape = Kind::Other;
        collider.TypeName = "GameObject";
    }
    // Set last because the FromBox assignments above replace the whole struct, handle included.
    collider.Object = object.GetHandle();
    return collider;
}

std::vector<Collider2D> Collider2D::InLoadedScenes() {
    std::vector<Collider2D> colliders;
    auto* engine = engine::Engine::TryCurrent();
    if (!engine) return colliders;
    // An object can carry several pointer handlers; the set lets it through once, so it gets one
    // collider and not one per handler.
    std::set<engine::GameObject*> seen;
    for (engine::Component* component : engine->GetWorld().FindObjectsOfType<engine::Component>()) {
        if (!dynamic_cast<engine::input::PointerHandler*>(component) || !component->IsActiveAndEnabled()) continue;
        engine::GameObject* object = component->Object();
        if (!object || !seen.insert(object).second || UnderCanvas(*object) || IsOwnView(*object)) continue;
        // What the cameras draw nothing of, they cannot hit, unless it has a zone.
        const auto* zone = object->GetComponent<engine::input::PolygonCollider2D>();
        if (!(zone && zone->IsActiveAndEnabled()) && !object->GetComponentInChildren<engine::render::Renderer>()) continue;
        colliders.push_back(Of(*object));
    }
    return colliders;
}

}  // namespace Dozered::DebugOptions
