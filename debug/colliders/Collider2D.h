#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/input/PolygonCollider2D.h"
#include "util/camera/MeshGenerationUtility.h"

namespace engine {
class GameObject;
}


namespace Dozered::DebugOptions {

// A 2D touch collider of the scene: an active object with an enabled pointer
// handler outside the canvases, which the input system hits through what the
// cameras draw of it. Its shape is its own renderer's (a flat quad, a sprite;
// a pill-rounded quad is a capsule), or the box around its children's when it
// draws nothing itself; an object with a polygon zone is its zone.
struct Collider2D {
    enum class Kind { Box, Capsule, Polygon, Other };

    engine::Handle<engine::GameObject> Object;
    Kind Shape = Kind::Box;
    // In the collider object's local units.
    engine::Vector2 Offset;
    engine::Vector2 Size;
    Utils::MeshGenerationUtility::Direction Direction = Utils::MeshGenerationUtility::Direction::Horizontal;
    // A polygon's zone (its paths and offset are the zone's).
    engine::Handle<engine::input::PolygonCollider2D> Polygon;
    // The type of what it is drawn by, for an unsupported shape's message.
    std::string TypeName;

    // Every collider of the loaded scenes, in no particular order.
    static std::vector<Collider2D> InLoadedScenes();
    // The collider of one object, or a collider of kind Other when it has no shape.
    static Collider2D Of(engine::GameObject& object);
};

}  // namespace Dozered::DebugOptions
