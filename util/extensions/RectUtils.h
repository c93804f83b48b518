#pragma once

#include "engine/core/Transform.h"

namespace engine {
class RectTransform;
namespace ui {
class Image;
}
}  // namespace engine

namespace Dozered::Utils {

// Positions of user-interface rectangles in their parent's space.
class RectUtils {
public:
    // The world position through the parent's inverse transform (x and y);
    // the world position itself without a parent; (0, 0) for none.
    static engine::Vector2 GetLocalPosition(const engine::RectTransform* rect);
    // A rectangle's local position with z 0; otherwise the ordinary local position.
    static engine::Vector3 GetLocalPosition(engine::Transform& transform);

    // Moves a rectangle to a local position: without a parent its world
    // position becomes (x, y, 0); with `useWorldDelta` the world distance to
    // the parent's point is added to the anchored position as it is (no
    // conversion into the parent's scale); otherwise the anchored position
    // becomes the point. Nothing for none.
    static void UpdateLocalPosition(engine::RectTransform* rect, engine::Vector2 position, bool useWorldDelta);
    static void UpdateLocalPosition(engine::ui::Image* image, engine::Vector2 position);
    // A transform without a rectangle gets the local position (x, y, 0).
    static void UpdateLocalPosition(engine::Transform& transform, engine::Vector2 position, bool useWorldDelta);

    // The current local position plus the offset, through the world delta.
    static void AddToLocalPosition(engine::RectTransform* rect, engine::Vector2 offset);
    static void AddToLocalPosition(engine::ui::Image* image, engine::Vector2 offset);
    static void AddToLocalPosition(engine::Transform& transform, engine::Vector2 offset);
};

}  // namespace Dozered::Utils
