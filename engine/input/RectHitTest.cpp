/*
 * Reduces a rectangle to the upright box around its world corners and tests screen points against
 * that box, so a rotated rectangle is hit in its whole box.
 */
#include "engine/input/RectHitTest.h"

#include <algorithm>

#include "engine/render/RectTransform.h"

namespace engine::input {

Rect RectHitTest::ScreenRect(const RectTransform& rect) {
    // Outside canvases a rectangle's world is the screen, in pixels.
    const auto corners = rect.GetWorldCorners();
    // Starting from a real corner, not from zero, keeps the origin from stretching the box.
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x), y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

bool RectHitTest::Contains(const RectTransform& rect, Vector2 screenPoint) {
    const Rect r = ScreenRect(rect);
    return screenPoint.x >= r.x && screenPoint.x <= r.x + r.width && screenPoint.y >= r.y &&
           screenPoint.y <= r.y + r.height;
}

}  // namespace engine::input
