#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Transform.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace engine::input {

// Where user-interface rectangles outside canvases sit on the screen: the box
// around their world corners (a rectangle spans its anchors' share of the
// nearest rectangle above it, the whole screen at the top).
class RectHitTest {
public:
    static Rect ScreenRect(const RectTransform& rect);
    // Borders count as inside.
    static bool Contains(const RectTransform& rect, Vector2 screenPoint);
};

}  // namespace engine::input
