#pragma once

#include "engine/core/Transform.h"

namespace engine {
class RectTransform;
}

namespace Dozered::Utils {

// Positions of user-interface rectangles in their parent's space.
class RectUtils {
public:
    // The world position through the parent's inverse transform (x and y);
    // the world position itself without a parent; (0, 0) for none.
    static engine::Vector2 GetLocalPosition(const engine::RectTransform* rect);
    // A rectangle's local position with z 0; otherwise the ordinary local position.
    static engine::Vector3 GetLocalPosition(engine::Transform& transform);
};

}  // namespace Dozered::Utils
